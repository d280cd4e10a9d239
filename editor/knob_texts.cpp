// The value texts under the knobs.
#include "knob_texts.h"

#include "text_format.h"
#include "shell/param_readings.h"

namespace {

// Rounds through wholePercent and appends the suffix as given, so each caller supplies its own
// leading space.
std::wstring percentText(float v, const wchar_t* suffix) {
    return std::to_wstring(wholePercent(v)) + suffix;
}

}  // namespace

std::wstring retuneSpeedText(float v) {
    // At robot speed the text names the trap rather than a time in milliseconds.
    if (isRobotSpeed(v)) return L"0 ms (ROBOT TRAP)";
    return std::to_wstring(retuneSpeedMs(v)) + L" ms";
}

std::wstring warmthText(float v) { return percentText(v, L" % (Kelvaris)"); }
std::wstring humanizeText(float v) { return percentText(v, L" %"); }

std::wstring trimText(float v) {
    const float trim = outputGainDb(v);
    // Only zero and positive trims get an explicit plus sign here.
    std::wstring text = trim >= 0.0f ? L"+" : L"";
    appendFixed1(text, trim);
    text += L" dB";
    return text;
}
