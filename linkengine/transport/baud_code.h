// The baud codes the serial link agrees on and the line speeds they stand for.
#pragma once

#include <cstdint>

// Speed in bit/s of a baud code (0 2400, 1 9600, 2 19200, 3 38400, 4 57600, 5 115200,
// 6 576000, 7 921600, 8 4156250, 9 230400); 0 for any other code.
uint32_t BaudCodeSpeed(int baud_code);
