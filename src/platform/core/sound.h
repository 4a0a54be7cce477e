// PlaySoundA as the game calls it: a bare file name, no module, SND_ASYNC.
#pragma once

constexpr unsigned SND_ASYNC = 0x0001;

// Starts the named wave file from the working directory and returns at once. One sound plays
// at a time: a new one stops the one playing. A missing or unreadable file, or no audio
// device, gives silence and never stops or slows the caller. Always returns 1.
int PlaySoundA(const char* name, void* module, unsigned flags);
