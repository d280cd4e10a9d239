// The voice: a steady note and sung notes repeat at exactly their pitch once a glide has
// settled, peak where the header says, and the sung notes fade in and out without silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "phrase/voice.h"

namespace {

constexpr double rate = 48000.0;

// The largest difference between the signal and itself one period later, over [from, to).
double periodMismatch(const std::vector<float>& x, std::size_t period, std::size_t from, std::size_t to) {
    double worst = 0.0;
    for (std::size_t n = from; n < to; ++n) worst = std::max(worst, double(std::fabs(x[n + period] - x[n])));
    return worst;
}

double peak(const std::vector<float>& x, std::size_t from, std::size_t to) {
    double p = 0.0;
    for (std::size_t n = from; n < to; ++n) p = std::max(p, double(std::fabs(x[n])));
    return p;
}

// Fundamentals with a whole period at 48 kHz, low, middle and high in a singer's range.
struct Note {
    double hz;
    std::size_t period;
};
constexpr Note notes[] = {{150.0, 320}, {200.0, 240}, {300.0, 160}, {480.0, 100}};

TEST(Voice, SteadyNoteRepeatsAtItsPeriodAndPeaksNearItsLevel) {
    for (const Note& note : notes) {
        vocal::Voice v;
        v.frequency = note.hz;
        const std::vector<float> x = vocal::voice(v, rate, 24000);
        ASSERT_EQ(x.size(), 24000u);
        EXPECT_LT(periodMismatch(x, note.period, 0, 12000), 1e-5) << note.hz;
        const double level = peak(x, 0, 12000) / v.amplitude;
        EXPECT_GE(level, 1.2) << note.hz;
        EXPECT_LE(level, 1.5) << note.hz;
    }
}

TEST(Voice, VibratoMovesThePitch) {
    vocal::Voice v;
    v.frequency = 200.0;
    v.vibratoCents = 20.0;
    const std::vector<float> x = vocal::voice(v, rate, 24000);
    EXPECT_GT(periodMismatch(x, 240, 0, 12000), 0.01);
}

TEST(Voice, SungNotesGlideToTheirPitchesAndFadeAtTheEnds) {
    std::vector<vocal::SungNote> sung;
    for (const Note& note : notes) sung.push_back({note.hz, 0.5});
    vocal::Voice style;
    const std::vector<float> x = vocal::sing(sung, style, rate);
    ASSERT_EQ(x.size(), 4 * 24000u);
    for (std::size_t i = 0; i < std::size(notes); ++i) {
        // From 0.3 s on the glide (20 ms time constant) has settled to a few parts in 10^7;
        // the last note's fade begins 40 ms before its end.
        const std::size_t start = i * 24000;
        EXPECT_LT(periodMismatch(x, notes[i].period, start + 14400, start + 21000), 1e-4) << notes[i].hz;
    }
    EXPECT_EQ(x.front(), 0.0f);
    // Within 1 ms of either end the 40 ms fade is under 1/40 of the level: peaks under 1.5/40.
    EXPECT_LT(peak(x, 0, 48), 0.0375 * style.amplitude) << "fades in";
    EXPECT_LT(peak(x, x.size() - 48, x.size()), 0.0375 * style.amplitude) << "fades out";
    EXPECT_GT(peak(x, 48 * 100, 48 * 200), style.amplitude) << "in full voice after the fade";
}

TEST(Voice, NoNotesSingNothing) {
    EXPECT_TRUE(vocal::sing({}, vocal::Voice(), rate).empty());
}

}  // namespace
