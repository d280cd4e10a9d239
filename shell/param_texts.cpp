#include "param_texts.h"

const char* const noteNames[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                   "F#", "G",  "G#", "A",  "A#", "B"};
const char* const scaleNames[5] = {"Chromatic", "Major", "Minor", "Dorian", "Pentatonic"};

VstIntPtr writeParamName(VstInt32, char*) { return 0; }
VstIntPtr writeParamLabel(VstInt32, char*) { return 0; }
VstIntPtr writeParamDisplay(const PluginState*, VstInt32, char*) { return 0; }
