#include "linkengine/transport/baud_code.h"

uint32_t BaudCodeSpeed(int baud_code) {
    switch (baud_code) {
        case 0:
            return 2400;
        case 1:
            return 9600;
        case 2:
            return 19200;
        case 3:
            return 38400;
        case 4:
            return 57600;
        case 5:
            return 115200;
        case 6:
            return 576000;
        case 7:
            return 921600;
        case 8:
            return 4156250;
        case 9:
            return 230400;
        default:
            return 0;
    }
}
