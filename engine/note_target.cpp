// Note detection and scale snapping: from a detector result to the target ratio and the
// published notes.
#include <cmath>

#include "engine.h"
#include "shell/rounding.h"
#include "maths/maths.h"

// Each row marks with 1 the pitch classes, counted up from the root, that snapToScale may pick;
// row 0 keeps all twelve.
const std::int32_t scaleMasks[scaleCount][pitchClassCount] = {
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // Chromatic
    {1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 1},  // Major
    {1, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 0},  // Minor
    {1, 0, 1, 1, 0, 1, 0, 1, 0, 1, 1, 0},  // Dorian
    {1, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 0},  // Pentatonic
};

namespace {

constexpr float lowestVoice = 55.0f;
constexpr float humanizeFloor = 0.05f;

void setWarmth(PluginState& s, double frequency, double cents, float warmth) {
    const WarmthResult r = s.computeWarmth(frequency, cents, static_cast<double>(warmth));
    s.warmthTarget = static_cast<float>(r.saturationTarget);
    s.warpControl = static_cast<float>(r.warpControl);
}

}  // namespace

// NaN gives note 0, and values beyond noteNumberLimit either way clamp to it before the integer
// cast.
std::int32_t roundToNote(double midi) {
    if (std::isnan(midi)) return 0;
    if (midi >= noteNumberLimit) return noteNumberLimit;
    if (midi <= -noteNumberLimit) return -noteNumberLimit;
    return static_cast<std::int32_t>(roundHalfAway(midi));
}

std::int32_t snapToScale(double midi, std::int32_t root, std::int32_t scale) {
    const std::int32_t n = roundToNote(midi);
    // Above note 95 the 13 candidates stay at 90..102.
    const std::int32_t centre = n > 95 ? 96 : n;
    std::int32_t result = centre;
    // If no allowed candidate lies within 999 semitones, the centre note stands.
    double best = 999.0;
    for (std::int32_t j = centre - 6; j <= centre + 6; ++j) {
        // The double modulo keeps the class in 0..11 below the root: j 58, root 60 gives -2, then
        // 10.
        const std::int32_t pc = ((j - root) % pitchClassCount + pitchClassCount) % pitchClassCount;
        if (scaleMasks[scale][pc] == 0) continue;
        const double d = std::fabs(midi - static_cast<double>(j));
        // Strict less-than keeps the lower of two equally near notes: midi 61 in C major picks 60
        // over 62.
        if (d < best) {
            result = j;
            best = d;
        }
    }
    return result;
}

NoteChoice chooseNote(double midi, std::int32_t root, std::int32_t scale) {
    const std::int32_t n = roundToNote(midi);
    const std::int32_t target = snapToScale(midi, root, scale);
    // Cents from the nearest note, e.g. midi 69.3 gives 30.
    return {n, target, static_cast<float>((midi - static_cast<double>(n)) * 100.0)};
}

void applyPitchResult(PluginState& s, PitchResult pitch, std::int32_t root, std::int32_t scale,
                      float humanize, float warmth) {
    const float f = pitch.frequency;
    // Written negated so that a NaN frequency or confidence also counts as no voice.
    if (!(f > lowestVoice && pitch.confidence > minimumConfidence)) {
        s.voiceDetected = false;
        s.targetRatio = 1.0f;
        setWarmth(s, 440.0, 0.0, warmth);
        return;
    }
    s.voiceDetected = true;
    s.detectedHz = f;
    const double hz = static_cast<double>(f);
    // 440 Hz gives 69 and 880 Hz gives 81.
    const double midi = 12.0 * maths::log2(hz / 440.0) + 69.0;
    const NoteChoice note = chooseNote(midi, root, scale);
    s.targetNote = note.targetNote;
    s.detectedNote = note.detectedNote;
    s.centsOff = note.centsOff;
    const float targetHz =
        static_cast<float>(maths::pow(2.0, static_cast<double>(note.targetNote - 69) / 12.0) * 440.0);
    float ratio = targetHz / f;
    // Shrinks the correction towards 1: humanize 1 keeps 55%, so a ratio of 1.1 becomes 1.055.
    if (humanize > humanizeFloor) ratio = (ratio - 1.0f) * (1.0f - humanize * 0.45f) + 1.0f;
    s.targetRatio = ratio;
    setWarmth(s, hz, static_cast<double>(s.centsOff), warmth);
}

void PluginState::updatePitchTarget(float rms, std::int32_t root, std::int32_t scale,
                                    float humanize, float warmth) {
    applyPitchResult(*this, detector.detectPitch(rms), root, scale, humanize, warmth);
}
