// The pitch-correction engine: routines on PluginState and its sub-objects (declared with
// the record) and the engine's own tables and helpers below. Nothing here allocates, locks,
// throws or calls the host; each routine says which thread may call it.
#pragma once

#include <cstdint>

#include "shell/plugin_state.h"

constexpr int scaleCount = 5;

// A pitch estimate is voiced only with a confidence above this.
constexpr float minimumConfidence = 0.4f;
constexpr int pitchClassCount = 12;

// Allowed pitch classes relative to the root (1 = allowed), by scale index in the order
// of the scale names: Chromatic, Major, Minor, Dorian, Pentatonic.
extern const std::int32_t scaleMasks[scaleCount][pitchClassCount];

// The allowed note of root (0..11) and scale (0..4) nearest to an exact MIDI number, of
// two equally near the lower. Any thread; real-time safe; pure.
std::int32_t snapToScale(double midi, std::int32_t root, std::int32_t scale);

// MIDI number rounded half away from zero; NaN gives 0 and values far outside any pitch
// are held at +-noteNumberLimit. Any thread; real-time safe; pure.
constexpr std::int32_t noteNumberLimit = 1 << 24;
std::int32_t roundToNote(double midi);

// What a voiced analysis publishes for an exact MIDI number. Any thread; pure.
struct NoteChoice {
    std::int32_t detectedNote;
    std::int32_t targetNote;
    float centsOff;
};
NoteChoice chooseNote(double midi, std::int32_t root, std::int32_t scale);

// The second half of an analysis: decides voicing from a detector result and sets the
// target ratio, the published notes and the warmth controls. Audio thread; real-time safe.
void applyPitchResult(PluginState& state, PitchResult pitch, std::int32_t root,
                      std::int32_t scale, float humanize, float warmth);

// The shifter's call in the parts its data flow allows (shiftPitch runs them in turn): the
// delay's sweep, sequential and cheap; the angles of the crossfade's cosine and of the two
// warp sines, which whole blocks of samples can then take in vectors; and the rest, given
// those cosine and sines. Audio thread; real-time safe.
struct ShiftStep {
    double ratio;        // clamped
    double delay;        // the first tap's delay after the sweep
    double secondDelay;  // half a window on
    std::int32_t writeIndex;
};
struct ShiftAngles {
    double crossfade;  // cos of it gives the crossfade
    double warp1;      // sin of each gives a tap's warp
    double warp2;
};
ShiftStep advanceShift(PitchShifter& shifter, double ratio);
ShiftAngles shiftAngles(const PitchShifter& shifter, const ShiftStep& step);
// sines holds cos(crossfade), sin(warp1) and sin(warp2).
StereoSample mixShiftTaps(const PitchShifter& shifter, const ShiftStep& step, const ShiftAngles& sines,
                          double warp, double warmth);

// Sets the followers' and the mixes' subnormal values to 0: run after each block, so that
// silence after a voice costs what silence from the start does. Audio thread; real-time safe.
void flushSubnormalState(PluginState& state);

// The detector's search lags at a rate; valid is false when the rate gives no lag at all
// (not finite, or below 65 Hz). Any thread; pure.
struct LagRange {
    bool valid;
    std::int32_t minLag;
    std::int32_t maxLag;
};
LagRange detectorLagRange(float rate);

// The lag chosen from the weighted normalized difference over [minLag, maxLag]: the first
// below the threshold, followed down its slope, else the global minimum; -1 when no value
// qualifies. Any thread; pure.
std::int32_t chooseLag(const float* normalized, std::int32_t minLag, std::int32_t maxLag);
