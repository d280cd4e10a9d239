/*
 * Defines the names that rootKeyIndex (0..11) and scaleIndex (0..4) pick by index.
 */
#include "names.h"

const char* const noteNames[noteNameCount] = {"C",  "C#", "D",  "D#", "E",  "F",
                                              "F#", "G",  "G#", "A",  "A#", "B"};
const char* const scaleNames[scaleNameCount] = {"Chromatic", "Major", "Minor", "Dorian",
                                                "Pentatonic"};
