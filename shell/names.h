// The note and scale names, in the order the Root Key and Scale Type readings index them.
// Shown by the host's display texts and the editor; constant data, any thread.
#pragma once

constexpr int noteNameCount = 12;
constexpr int scaleNameCount = 5;

extern const char* const noteNames[noteNameCount];
extern const char* const scaleNames[scaleNameCount];
