// Note detection and scale snapping: voicing, the nearest allowed note, the ratio with
// Humanize, and what an unvoiced analysis leaves alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "support/record.h"

namespace {

constexpr int rootA = 9;
constexpr int minor = 2;
constexpr int chromatic = 0;
constexpr int pentatonic = 4;
constexpr float warmth = 0.65f;

TEST(Notes, VoicingNeedsFrequencyAndConfidenceAbove) {
    struct Case {
        float frequency, confidence;
        bool voiced;
    };
    const Case cases[] = {
        {55.0f, 0.9f, false}, {220.0f, 0.4f, false}, {220.0f, 0.41f, true},
        {0.0f, 1.0f, false},  {std::nanf(""), 1.0f, false}, {220.0f, std::nanf(""), false},
    };
    for (const Case& c : cases) {
        auto s = makeRecord();
        applyPitchResult(*s, {c.frequency, c.confidence}, rootA, minor, 0.0f, warmth);
        EXPECT_EQ(s->voiceDetected, c.voiced) << c.frequency << " Hz, confidence " << c.confidence;
        EXPECT_EQ(s->detectedHz, c.voiced ? c.frequency : 0.0f);
    }
}

TEST(Notes, ConcertAInAMinorNeedsNoShift) {
    auto s = makeRecord();
    applyPitchResult(*s, {440.0f, 0.95f}, rootA, minor, 0.4f, warmth);
    EXPECT_EQ(s->detectedNote, 69);
    EXPECT_EQ(s->targetNote, 69);
    EXPECT_EQ(s->centsOff, 0.0f);
    EXPECT_EQ(s->targetRatio, 1.0f);
    const WarmthResult w = s->computeWarmth(440.0, 0.0, static_cast<double>(warmth));
    EXPECT_EQ(s->warmthTarget, static_cast<float>(w.saturationTarget));
    EXPECT_EQ(s->warpControl, static_cast<float>(w.warpControl));
}

TEST(Notes, SnapsToTheNearestAllowedNoteLowerOnTies) {
    EXPECT_EQ(snapToScale(70.0, rootA, minor), 69);  // A and B equally near
    for (int root = 0; root < 12; ++root) EXPECT_EQ(snapToScale(61.5, root, chromatic), 61) << root;
    EXPECT_EQ(snapToScale(65.4, 0, pentatonic), 64);  // E beats G; F is not in C pentatonic
    EXPECT_EQ(snapToScale(123.08, 0, chromatic), 102);  // the window stays at 90..102
    EXPECT_EQ(snapToScale(96.2, 0, 1), 96);
    // n = 91 keeps its own window (85..97): in C# pentatonic F (89) and G# (92) tie, F wins.
    EXPECT_EQ(snapToScale(90.5, 1, pentatonic), 89);
}

// Far outside any pitch. Only a candidate nearer than 999 semitones can replace the window's
// centre, so a pitch that far off (or NaN, near to nothing) keeps the centre: 96 above the
// singing range, the rounded number itself below it.
TEST(Notes, ExtremePitchesSnapWithinTheirWindow) {
    struct Case {
        double midi;
        std::int32_t root, scale, target;
    };
    const Case cases[] = {
        {500.0, 0, 1, 101},     // window 90..102; F# (102) is not in C major, F (101) is
        {500.0, 0, 0, 102},     // the window's top
        {1094.9, 0, 0, 102},    // 992.9 from 102: still nearer than 999
        {1101.5, 0, 0, 96},     // 999.5 from 102: nothing is nearer than 999, the centre stays
        {1e300, 0, 1, 96},
        {-500.0, 0, 1, -500},   // pitch class 4 (E) in C major
        {-500.0, 0, 4, -500},   // E is in C pentatonic too
        {-501.0, 0, 4, -502},   // D# is not; D and E are equally near: the lower wins
        {-1e300, 0, 1, -noteNumberLimit},
        {std::nan(""), 0, 1, roundToNote(std::nan(""))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(snapToScale(c.midi, c.root, c.scale), c.target) << c.midi << ", scale " << c.scale;
}

TEST(Notes, PublishesTheRoundedNoteAndItsCents) {
    const NoteChoice c = chooseNote(61.5, 3, chromatic);
    EXPECT_EQ(c.detectedNote, 62);
    EXPECT_EQ(c.targetNote, 61);
    EXPECT_EQ(c.centsOff, -50.0f);
    EXPECT_EQ(roundToNote(-2.5), -3);  // halves away from zero
    EXPECT_EQ(roundToNote(std::nan("")), 0);
    EXPECT_EQ(roundToNote(1e300), noteNumberLimit);
}

TEST(Notes, FarAboveTheSingingRange) {
    auto s = makeRecord();
    applyPitchResult(*s, {10000.0f, 0.9f}, 0, chromatic, 0.0f, warmth);
    EXPECT_EQ(s->detectedNote, 123);
    EXPECT_EQ(s->targetNote, 102);
    EXPECT_NEAR(s->targetRatio, 2959.955f / 10000.0f, 1e-5f);
}

TEST(Notes, HumanizeKeepsPartOfTheShift) {
    auto ratioWith = [](float humanize) {
        auto s = makeRecord();
        applyPitchResult(*s, {400.0f, 0.9f}, 0, chromatic, humanize, warmth);  // towards G, 392 Hz
        return s->targetRatio;
    };
    const float full = ratioWith(0.0f);
    EXPECT_NEAR(full, 391.9954f / 400.0f, 1e-6f);
    EXPECT_EQ(ratioWith(0.05f), full);
    EXPECT_NEAR(ratioWith(0.06f) - 1.0f, (full - 1.0f) * 0.973f, 1e-6f);  // just above 0.05 it acts
    EXPECT_NEAR(ratioWith(1.0f) - 1.0f, (full - 1.0f) * 0.55f, 1e-6f);
    EXPECT_NEAR(ratioWith(0.4f) - 1.0f, (full - 1.0f) * 0.82f, 1e-6f);
}

TEST(Notes, UnvoicedAnalysisKeepsThePublishedNotes) {
    auto s = makeRecord();
    applyPitchResult(*s, {233.0f, 0.9f}, rootA, minor, 0.4f, warmth);
    const float hz = s->detectedHz;
    const int detected = s->detectedNote, target = s->targetNote;
    const float cents = s->centsOff;
    ASSERT_TRUE(s->voiceDetected);
    ASSERT_NE(s->targetRatio, 1.0f);

    applyPitchResult(*s, {0.0f, 0.0f}, rootA, minor, 0.4f, warmth);
    EXPECT_FALSE(s->voiceDetected);
    EXPECT_EQ(s->targetRatio, 1.0f);
    EXPECT_EQ(s->detectedHz, hz);
    EXPECT_EQ(s->detectedNote, detected);
    EXPECT_EQ(s->targetNote, target);
    EXPECT_EQ(s->centsOff, cents);
    const WarmthResult w = s->computeWarmth(440.0, 0.0, static_cast<double>(warmth));
    EXPECT_EQ(s->warmthTarget, static_cast<float>(w.saturationTarget));
}

// Each row of the table against the scale's list of allowed pitch classes.
TEST(Notes, ScaleMasksRowByRow) {
    const std::vector<int> allowed[scaleCount] = {
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},  // Chromatic
        {0, 2, 4, 5, 7, 9, 11},                  // Major
        {0, 2, 3, 5, 7, 8, 10},                  // Minor
        {0, 2, 3, 5, 7, 9, 10},                  // Dorian
        {0, 2, 4, 7, 9},                         // Pentatonic
    };
    for (int scale = 0; scale < scaleCount; ++scale)
        for (int pc = 0; pc < pitchClassCount; ++pc) {
            const bool in = std::find(allowed[scale].begin(), allowed[scale].end(), pc) != allowed[scale].end();
            EXPECT_EQ(scaleMasks[scale][pc], in ? 1 : 0) << "scale " << scale << ", pitch class " << pc;
        }
}

// Every semitone of an octave sung exactly in tune, in each scale on a root of its own: a
// note of the scale stays; one between two allowed notes goes to the lower (a tie), any other
// to the nearer. In A minor, G stays G and G# goes down to it.
TEST(Notes, EverySemitoneSnapsInEveryScale) {
    struct Case {
        int scale, root;
        int targets[12];  // of the notes 57 (A) to 68 (G#)
    };
    const Case cases[] = {
        {chromatic, 4, {57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68}},
        {1, 7, {57, 57, 59, 60, 60, 62, 62, 64, 64, 66, 67, 67}},         // G major
        {minor, rootA, {57, 57, 59, 60, 60, 62, 62, 64, 65, 65, 67, 67}},  // A minor
        {3, 2, {57, 57, 59, 60, 60, 62, 62, 64, 65, 65, 67, 67}},          // D Dorian
        {3, 0, {57, 58, 58, 60, 60, 62, 63, 63, 65, 65, 67, 67}},          // C Dorian
        {pentatonic, 2, {57, 57, 59, 59, 62, 62, 62, 64, 64, 66, 66, 69}},  // D pentatonic
        {1, 0, {57, 57, 59, 60, 60, 62, 62, 64, 65, 65, 67, 67}},          // C major
        {minor, 0, {56, 58, 58, 60, 60, 62, 63, 63, 65, 65, 67, 68}},      // C minor
        {pentatonic, 9, {57, 57, 59, 59, 61, 61, 64, 64, 64, 66, 66, 69}},  // A pentatonic
    };
    for (const Case& c : cases)
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(snapToScale(static_cast<double>(57 + k), c.root, c.scale), c.targets[k])
                << "note " << 57 + k << ", root " << c.root << ", scale " << c.scale;
}

TEST(Notes, ScaleMasksHoldTheScales) {
    const int sizes[scaleCount] = {12, 7, 7, 7, 5};
    for (int scale = 0; scale < scaleCount; ++scale) {
        int allowed = 0;
        for (int pc = 0; pc < pitchClassCount; ++pc) allowed += scaleMasks[scale][pc];
        EXPECT_EQ(allowed, sizes[scale]) << scale;
        EXPECT_EQ(scaleMasks[scale][0], 1);
    }
    EXPECT_EQ(scaleMasks[3][9], 1);  // Dorian's major sixth
    EXPECT_EQ(scaleMasks[2][9], 0);
}

}  // namespace
