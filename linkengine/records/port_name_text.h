// Port-name texts: how the proxy names a link on an agent's command line ("_HXCOM3",
// "_HXSOCK192.168.0.5_9004", ...), and the connection point record each one stands for.
#pragma once

#include <hxcomm_records.h>

#include <string>

// Parses text into *info, which is zeroed first. False when the text names no link (too short,
// unknown prefix, missing digits, a number that does not fit, an address of more than 15
// characters); info is then all zero. Kinds 3, 6 and 7 parse although they have no transport.
bool ParsePortName(const char* text, HXCOMM_HTInfo* info);

// The text for info's kind; empty for a kind that has none (8 and anything unknown).
std::string FormatPortName(const HXCOMM_HTInfo& info);
