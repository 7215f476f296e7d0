// Placeholder addresses of named wireless destinations: until the name has been looked up, each
// such worker gets its own address of 240.x.y.z, which no terminal ever has.
#pragma once

#include <QString>

namespace hxr::transfer {

// The next placeholder: 240, the process id modulo 255, then two process-wide counters (the
// last runs 1...254 and wraps to 1; the third advances on each wrap and runs 0...254).
QString NextWirelessPlaceholder();
// As above for a given process id and counter state (tests). third and fourth are updated.
QString NextWirelessPlaceholder(int pid, int& third, int& fourth);

// True for 240.a.b.c with a, b != 255 and c in 1...254 (dotted decimal, nothing else).
bool IsWirelessPlaceholder(const QString& address);

}  // namespace hxr::transfer
