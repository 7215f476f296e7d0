// Waiting on a 32-bit word in memory shared between processes (Linux futexes). A writer changes
// the word after its data and wakes the waiters; a waiter reads the word before it looks at the
// data and sleeps only while the word still holds what it read, so no change goes unnoticed.
#pragma once

#include <cstdint>

namespace plat::ipc {

// Sleeps while *word == expected, at most ms milliseconds (a wake-up, a change or a signal may
// end it sooner; callers look again). The word must be 4-byte aligned.
void FutexWait(uint32_t* word, uint32_t expected, int ms);
// Adds one to the word and wakes every waiter on it.
void FutexBumpAndWake(uint32_t* word);
// The word's current value.
uint32_t FutexLoad(uint32_t* word);

}  // namespace plat::ipc
