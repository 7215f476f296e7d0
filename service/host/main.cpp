// HxrTransferService: runs the transfer application in service mode while the service runs.
#include <cstdio>

#include "service/host/service_run.h"

int main(int argc, char**) {
    if (argc > 1) {
        std::fprintf(
            stderr,
            "usage: HxrTransferService\n"
            "Runs HxrTransfer -d from its own folder until SIGTERM; started by systemd.\n");
        return 2;
    }
    return hxr::service::RunService();
}
