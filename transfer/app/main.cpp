// HxrTransfer: the data transfer application. Serves "-d" itself and hands an interactive start
// to the desktop program.
#include "transfer/app/app_main.h"

int main(int argc, char** argv) {
    return hxr::transfer::app::RunApplication(argc, argv, nullptr);
}
