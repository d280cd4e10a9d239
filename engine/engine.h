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

// The pitch shifter over a run of samples, the form the block routine calls: for each call
// in turn the ratio, the warp control and stereoWriteIndex as they are at that call, and one
// Formant Warmth value for the run. The results, and the delay it leaves, are those of
// shiftPitch called once per call in that order; the run only evaluates the cosine and the
// sines of all its calls together, in vectors. The rings may already hold the run's later
// samples: with a warmth of at most 1 each tap reads more than 240 slots behind its call's
// write index. At most shiftRunCapacity calls. Audio thread; real-time safe.
struct ShiftCall {
    double ratio;
    double warp;
    std::int32_t writeIndex;
};
constexpr std::int32_t shiftRunCapacity = 128;
void shiftPitchRun(PitchShifter& shifter, const ShiftCall* calls, std::int32_t count, double warmth,
                   StereoSample* shifted);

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
