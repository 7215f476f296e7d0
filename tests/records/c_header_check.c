/* Compiled as C: the public header must stand alone in a C program. */
#include <hxcomm.h>

int hxcomm_c_header_check(void) {
    HXCOMM_HTInfo info = {0};
    HXCOMM_RESULT r = HXCOMM_OK;
    return (int)sizeof info + r;
}
