// The value texts under the knobs, each from its parameter's stored value: the editor's own
// wording, not the host's display texts. Editor thread; they allocate, so not real-time safe.
#pragma once

#include <string>

std::wstring retuneSpeedText(float v);  // "9 ms"; below 0.05 "0 ms (ROBOT TRAP)"
std::wstring warmthText(float v);       // "65 % (Kelvaris)"
std::wstring humanizeText(float v);     // "40 %"
std::wstring trimText(float v);         // "+0.0 dB", "-12.0 dB"
