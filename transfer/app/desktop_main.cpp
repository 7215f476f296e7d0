// HxrTransferDesktop: the data transfer application with its main window. HxrTransfer hands
// interactive starts to it; started on its own it behaves the same.
#include "transfer/app/app_main.h"
#include "transfer/app/desktop_host.h"

int main(int argc, char** argv) {
    return hxr::transfer::app::RunApplication(argc, argv, hxr::transfer::app::RunDesktopHost);
}
