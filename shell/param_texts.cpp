/*
 * Turns a parameter index and its stored value into the texts a host shows. parameterTable pairs
 * each parameter with its name, unit label, default and display function. The three write
 * functions choose a text and copy it, terminator included, into the host's buffer.
 */
#include "param_texts.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "names.h"
#include "param_readings.h"
#include "plugin_state.h"

namespace {

// Values below 0.05 read as zero speed. Otherwise 0.15 gives 0.15 * 60 = 9, shown as "9 ms".
void showRetuneSpeed(float v, char* text) {
    if (isRobotSpeed(v)) {
        std::snprintf(text, paramDisplayBytes, "0 ms (Robot)");
        return;
    }
    std::snprintf(text, paramDisplayBytes, "%d ms", static_cast<int>(retuneSpeedMs(v)));
}

// rootKeyIndex clamps to 0..11, so every value, NaN included, picks a name. The default 9/11
// rounds to index 9, "A".
void showRootKey(float v, char* text) {
    std::snprintf(text, paramDisplayBytes, "%s", noteNames[rootKeyIndex(v)]);
}

void showScale(float v, char* text) {
    std::snprintf(text, paramDisplayBytes, "%s", scaleNames[scaleIndex(v)]);
}

void showPercent(float v, char* text) {
    std::snprintf(text, paramDisplayBytes, "%d %%", static_cast<int>(wholePercent(v)));
}

// The process's numeric locale decides the decimal separator.
void showGain(float v, char* text) {
    std::snprintf(text, paramDisplayBytes, "%.1f dB", static_cast<double>(outputGainDb(v)));
}

void showBypass(float v, char* text) {
    std::snprintf(text, paramDisplayBytes, "%s", isBypassed(v) ? "Bypassed" : "Active");
}

// Copies strlen(source) + 1 bytes, so the host's buffer must hold the whole source with its
// terminator.
VstIntPtr writeText(const char* source, char* text) {
    std::memcpy(text, source, std::strlen(source) + 1);
    return 1;
}

}  // namespace

// Rows follow ParamIndex order, so a parameter index selects its row directly.
const ParameterInfo parameterTable[paramCount] = {
    {"Retune Speed", "ms", 0.15f, showRetuneSpeed},
    {"Root Key", "", 9.0f / 11.0f, showRootKey},
    {"Scale Type", "", 0.5f, showScale},
    {"Humanize", "%", 0.4f, showPercent},
    {"Formant Warmth", "%", 0.65f, showPercent},
    {"Output Gain", "dB", 0.5f, showGain},
    {"Bypass", "", 0.0f, showBypass},
};

VstIntPtr writeParamName(VstInt32 index, char* text) {
    if (text == nullptr) return 0;
    // A negative or too-large index writes the name "Param" instead of failing.
    return writeText(isParamIndex(index) ? parameterTable[index].name : "Param", text);
}

VstIntPtr writeParamLabel(VstInt32 index, char* text) {
    if (text == nullptr) return 0;
    return writeText(isParamIndex(index) ? parameterTable[index].label : "", text);
}

VstIntPtr writeParamDisplay(const PluginState* state, VstInt32 index, char* text) {
    if (state == nullptr || text == nullptr) return 0;
    // Zero-filled so that an index outside 0..6, which skips the display call, writes the empty
    // text.
    char shown[paramDisplayBytes] = {};
    if (isParamIndex(index)) parameterTable[index].display(state->params[index], shown);
    return writeText(shown, text);
}
