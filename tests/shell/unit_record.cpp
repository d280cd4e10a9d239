// The instance record: start values, rate-dependent coefficients, prime flags, GDI+ count.
#include <gtest/gtest.h>

#include <cmath>
#include "support/expected_defaults.h"
#include "support/record.h"

#include "shell/gdiplus_users.h"
#include "shell/plugin_state.h"

namespace {

// Expected rate-dependent values for one sample rate, compared field by field by expectColumn.
struct RateColumn {
    double rate;
    float detectorRate;
    double peakDecay, attack, release, fast, transientDecay, transientSmooth;
    int decimation;
};

// Exponentials to ten decimals.
const RateColumn rateColumns[] = {
    {48000.0, 48000.0f, 0.9999861112, 0.9793821813, 0.9996528381, 0.0041579982, 0.9999583342,
     0.0051947935, 96},
    {44100.0, 44100.0f, 0.9999848830, 0.9775794253, 0.9996221425, 0.0045248791, 0.9999546496,
     0.0056528962, 88},
};

// The tolerance 5e-11 is half of the tenth decimal, the precision the table is written to, so only
// a real change to a coefficient fails.
void expectColumn(const PluginState& s, const RateColumn& c) {
    EXPECT_EQ(s.detector.detectorRate, c.detectorRate);
    EXPECT_NEAR(s.peakDecayCoeff, c.peakDecay, 5e-11);
    EXPECT_NEAR(s.attackCoeff, c.attack, 5e-11);
    EXPECT_NEAR(s.releaseCoeff, c.release, 5e-11);
    EXPECT_NEAR(s.fastCoeff, c.fast, 5e-11);
    EXPECT_NEAR(s.transientDecayCoeff, c.transientDecay, 5e-11);
    EXPECT_NEAR(s.transientSmoothCoeff, c.transientSmooth, 5e-11);
    EXPECT_EQ(s.decimation, c.decimation);
}

TEST(Record, StartValues) {
    auto s = makeRecord();
    EXPECT_EQ(s->sampleRate, 48000.0);
    for (int i = 0; i < paramCount; ++i) EXPECT_EQ(s->params[i], expectedDefaults[i]) << i;
    for (float v : s->detector.monoRing) ASSERT_EQ(v, 0.0f);
    for (float v : s->shifter.leftRing) ASSERT_EQ(v, 0.0f);
    EXPECT_EQ(s->shifter.shiftWindow, 1024);
    EXPECT_EQ(s->shifter.shiftBaseDelay, 256.0);
    EXPECT_EQ(s->currentRatio, 1.0f);
    EXPECT_EQ(s->targetRatio, 1.0f);
    EXPECT_EQ(s->warpControl, 0.5f);
    EXPECT_EQ(s->peakEnvelope, 0.001);
    EXPECT_EQ(s->transientNorm, 0.02);
    EXPECT_EQ(s->detectedNote, 60);
    EXPECT_EQ(s->targetNote, 60);
    EXPECT_FALSE(s->voiceDetected);
    EXPECT_EQ(s->editorWindow, nullptr);
    EXPECT_EQ(s->editorRect.top, 0);
    EXPECT_EQ(s->editorRect.left, 0);
    EXPECT_EQ(s->editorRect.bottom, 520);
    EXPECT_EQ(s->editorRect.right, 840);
    EXPECT_EQ(s->dragKnob, -1);
    EXPECT_EQ(s->dragStartY, 0);
    EXPECT_EQ(s->dragStartValue, 0.0f);
    // A new record runs at 48000, so every rate-dependent field must match the first column before
    // any rate is set.
    expectColumn(*s, rateColumns[0]);
    // The engine's running state starts at rest: no shifted signal, no warmth, no level.
    const double zeros[] = {s->detectedHz,   s->voicedMix,      s->warmthTarget,
                            s->warmthDrive,  s->inputLevel,     s->transientLevel,
                            s->fastPeak,     s->transient,      s->centsOff,
                            s->shifter.shiftDelay};
    for (double v : zeros) EXPECT_EQ(v, 0.0);
    for (double v : s->fastPeakHistory) EXPECT_EQ(v, 0.0);
    const int counters[] = {s->hopCounter, s->decimationCounter, s->detector.monoWriteIndex,
                            s->shifter.stereoWriteIndex};
    for (int v : counters) EXPECT_EQ(v, 0);
    for (float v : s->shifter.rightRing) ASSERT_EQ(v, 0.0f);
    for (float v : s->detector.yinDifference) ASSERT_EQ(v, 0.0f);
    for (float v : s->detector.yinNormalized) ASSERT_EQ(v, 0.0f);
}

TEST(Record, RateCoefficientsFollowTheRateAndResetNothing) {
    auto s = makeRecord();
    s->detector.monoRing[5] = 0.5f;
    s->shifter.rightRing[7] = -0.25f;
    s->inputLevel = 0.3;
    s->detectedHz = 220.0f;
    s->sampleRate = 44100.0;
    // Only the rate changes before the recomputation. The ring samples, level and pitch set above
    // must come out unchanged, which shows the update rewrites coefficients alone.
    s->updateRateCoefficients();
    expectColumn(*s, rateColumns[1]);
    EXPECT_EQ(s->detector.monoRing[5], 0.5f);
    EXPECT_EQ(s->shifter.rightRing[7], -0.25f);
    EXPECT_EQ(s->inputLevel, 0.3);
    EXPECT_EQ(s->detectedHz, 220.0f);

    // Decimation 44 fits 22050 / 500 = 44.1 truncated, and the detector takes the same rate as a
    // float.
    s->sampleRate = 22050.0;
    s->updateRateCoefficients();
    EXPECT_EQ(s->decimation, 44);
    EXPECT_EQ(s->detector.detectorRate, 22050.0f);
}

// Rates with no finite int counterpart (infinity, 1e300 and NaN) must each leave decimation at 1.
TEST(Record, DecimationOfExtremeRatesStaysDefined) {
    auto s = makeRecord();
    for (double rate : {double(INFINITY), 1e300, std::nan("")}) {
        s->sampleRate = rate;
        s->updateRateCoefficients();
        EXPECT_EQ(s->decimation, 1) << rate;
    }
}

// The 513 flags cover 0 through 512, and 97 of them are set, which is the count of primes up to
// 512. The spot checks cover 0, 1, squares, 511 = 7 × 73, 512 and the largest prime 509.
TEST(Record, PrimeFlags) {
    auto s = makeRecord();
    ASSERT_EQ(s->primeFlags.size(), 513u);
    int set = 0;
    for (bool f : s->primeFlags) set += f ? 1 : 0;
    EXPECT_EQ(set, 97);
    for (int n : {0, 1, 4, 9, 25, 511, 512}) EXPECT_FALSE(s->primeFlags[n]) << n;
    for (int n : {2, 3, 23, 509}) EXPECT_TRUE(s->primeFlags[n]) << n;
}

// The shared count must be 0 on entry. The first record starts GDI+ and stores a token, the second
// only raises the count, and only the last release returns the token and clears it.
TEST(Record, GdiplusStartsOnceForTwoRecords) {
    ASSERT_EQ(gdiplusUsers, 0);
    auto a = makeRecord();
    const std::uintptr_t token = gdiplusToken;
    EXPECT_NE(token, 0u);
    auto b = makeRecord();
    EXPECT_EQ(gdiplusUsers, 2);
    EXPECT_EQ(gdiplusToken, token);
    a.reset();
    EXPECT_EQ(gdiplusUsers, 1);
    EXPECT_EQ(gdiplusToken, token);
    b.reset();
    EXPECT_EQ(gdiplusUsers, 0);
    EXPECT_EQ(gdiplusToken, 0u);
}

}  // namespace
