// The block routine: bypass, the per-block values, the hop schedule, the voicing mix
// running out, and in-place processing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <xmmintrin.h>

#include "engine/engine.h"
#include "support/signals.h"
#include "support/record.h"

namespace {

// Every field the engine keeps between blocks, as bytes.
std::vector<unsigned char> engineState(const PluginState& s) {
    std::vector<unsigned char> bytes;
    auto add = [&](const auto& field) {
        const auto* p = reinterpret_cast<const unsigned char*>(&field);
        bytes.insert(bytes.end(), p, p + sizeof field);
    };
    add(s.detector.monoRing), add(s.detector.monoWriteIndex), add(s.detector.yinDifference);
    add(s.detector.yinNormalized), add(s.shifter.leftRing), add(s.shifter.rightRing);
    add(s.shifter.stereoWriteIndex), add(s.shifter.shiftDelay), add(s.hopCounter), add(s.detectedHz);
    add(s.currentRatio), add(s.targetRatio), add(s.voicedMix), add(s.warmthTarget), add(s.warmthDrive);
    add(s.warpControl), add(s.inputLevel), add(s.transientLevel), add(s.peakEnvelope), add(s.fastPeak);
    add(s.transientNorm), add(s.transient), add(s.fastPeakHistory), add(s.decimationCounter);
    add(s.detectedNote), add(s.targetNote), add(s.centsOff), add(s.voiceDetected);
    return bytes;
}

struct Buffers {
    std::vector<float> inL, inR, outL, outR;
    explicit Buffers(std::vector<float> left, float rightScale = 0.8f) : inL(std::move(left)) {
        for (float x : inL) inR.push_back(x * rightScale);
        outL.assign(inL.size(), -9.0f);
        outR.assign(inL.size(), -9.0f);
    }
    // Runs frames samples from offset through the record into the output buffers.
    void run(PluginState& s, std::size_t offset, int frames) {
        float* in[2] = {inL.data() + offset, inR.data() + offset};
        float* out[2] = {outL.data() + offset, outR.data() + offset};
        s.processBlock(in, out, frames);
    }
};

std::vector<float> voiceAt(double hz, double seconds) {
    return signals::voice({hz, 20.0}, 48000.0, static_cast<std::int64_t>(48000.0 * seconds));
}

TEST(Block, BypassCopiesAndFreezesEverything) {
    auto s = makeRecord();
    Buffers warmup(voiceAt(233.0, 0.1));
    warmup.run(*s, 0, 4800);
    ASSERT_TRUE(s->voiceDetected);
    s->params[paramBypass] = 1.0f;
    const auto before = engineState(*s);

    Buffers b(voiceAt(180.0, 0.01));
    b.run(*s, 0, 480);
    EXPECT_EQ(b.outL, b.inL);
    EXPECT_EQ(b.outR, b.inR);
    float* inPlace[2] = {b.outL.data(), b.outR.data()};
    s->processBlock(inPlace, inPlace, 480);
    EXPECT_EQ(b.outL, b.inL);
    EXPECT_TRUE(engineState(*s) == before);

    s->params[paramBypass] = 0.5f;  // not above one half: the chain runs
    b.run(*s, 0, 480);
    EXPECT_FALSE(engineState(*s) == before);
}

// The retune coefficient shows as the first step of the applied ratio towards 2.
TEST(Block, RetuneCoefficientBySpeed) {
    struct Case {
        float speed, coefficient;
    };
    const Case cases[] = {{0.029f, 0.25f}, {0.03f, 1.0f / 80.0f}, {0.15f, 1.0f / 368.0f}, {1.0f, 1.0f / 2408.0f}};
    for (const Case& c : cases) {
        auto s = makeRecord();
        s->params[paramRetuneSpeed] = c.speed;
        s->targetRatio = 2.0f;
        Buffers b(std::vector<float>(1, 0.0f));
        b.run(*s, 0, 1);
        EXPECT_EQ(s->currentRatio, (2.0f - 1.0f) * c.coefficient + 1.0f) << c.speed;
    }
}

TEST(Block, OutputGain) {
    struct Case {
        float param;
        float gain;
    };
    const Case cases[] = {{0.5f, 1.0f}, {1.0f, 3.981072f}, {0.0f, 0.2511886f}};
    for (const Case& c : cases) {
        auto s = makeRecord();
        s->params[paramOutputGain] = c.param;
        s->params[paramFormantWarmth] = 0.0f;  // no saturation: the gain alone
        Buffers b(std::vector<float>(4, 0.25f));
        b.run(*s, 0, 4);
        if (c.gain == 1.0f) {
            EXPECT_EQ(b.outL[3], 0.25f);
        } else {
            EXPECT_NEAR(b.outL[3], 0.25f * c.gain, 2e-6f) << c.param;
        }
        EXPECT_EQ(b.outR[3], b.outL[3] * 0.8f) << c.param;
    }
}

// Root Key and Scale Type round halves away from zero: 11 x 0.5 selects F# (6), not F,
// and 4 x 0.625 selects Dorian (3), not Minor. Each case sings a note that only the right
// selection keeps as its own target.
TEST(Block, KeyAndScaleRoundHalvesUp) {
    struct Case {
        float rootParam, scaleParam;
        double hz;
        int target;
    };
    const Case cases[] = {
        {0.5f, 0.25f, 311.127, 63},        // D#4 in F# major (F major would give D)
        {9.0f / 11.0f, 0.625f, 369.994, 66},  // F#4 in A Dorian (A minor would give F)
    };
    for (const Case& c : cases) {
        auto s = makeRecord();
        s->params[paramRootKey] = c.rootParam;
        s->params[paramScaleType] = c.scaleParam;
        std::vector<float> tone(4096);
        for (int n = 0; n < 4096; ++n) tone[n] = signals::sineAt(c.hz, 48000.0, n, 0.5f);
        Buffers b(tone);
        b.run(*s, 0, 4096);
        ASSERT_TRUE(s->voiceDetected) << c.hz;
        EXPECT_EQ(s->detectedNote, c.target) << c.hz;
        EXPECT_EQ(s->targetNote, c.target) << c.hz;
    }
}

// Analyses fall every 128 samples across block boundaries: blocks of 100 put them on the
// 28th sample of the second block, the 56th of the third and the 84th of the fourth.
TEST(Block, HopScheduleAcrossBlocks) {
    auto s = makeRecord();
    Buffers b(std::vector<float>(400, 0.0f));
    const int counterAfter[] = {100, 72, 44, 16};
    for (int block = 0; block < 4; ++block) {
        b.run(*s, block * 100, 100);
        EXPECT_EQ(s->hopCounter, counterAfter[block]) << block;
        // The first analysis sets the warmth target.
        EXPECT_EQ(s->warmthTarget != 0.0f, block > 0) << block;
    }
}

TEST(Block, SilenceAfterAVoiceEndsInExactZeros) {
    auto s = makeRecord();
    std::vector<float> signal = voiceAt(233.0, 0.5);
    signal.resize(signal.size() + 48000, 0.0f);
    Buffers b(signal);
    float mixAfterVoice = 0.0f;
    for (std::size_t at = 0; at + 512 <= signal.size(); at += 512) {
        b.run(*s, at, 512);
        if (at + 512 == 24064) mixAfterVoice = s->voicedMix;
    }
    ASSERT_GT(mixAfterVoice, 0.5f);  // a voice was there, and was shifted
    EXPECT_LT(s->voicedMix, 0.001f);
    EXPECT_LT(std::fabs(s->currentRatio - 1.0f), 0.002f);
    const std::size_t end = signal.size() / 512 * 512;
    bool tail = false;
    for (std::size_t i = 24000; i < 24000 + 1500; ++i) tail = tail || b.outL[i] != 0.0f;
    EXPECT_TRUE(tail) << "the shifted signal outlasts the voice while the mix decays";
    for (std::size_t i = end - 12000; i < end; ++i) ASSERT_EQ(b.outL[i], 0.0f) << i;
}

// Every value that decays through the silence after a voice, as doubles.
std::vector<double> decayingState(const PluginState& s) {
    return {s.inputLevel, s.fastPeak, s.fastPeakHistory[0], s.fastPeakHistory[1], s.fastPeakHistory[2],
            s.fastPeakHistory[3], s.transient, s.transientLevel};
}

TEST(Block, VoiceThenTenSecondsOfSilenceLeavesNoSubnormalState) {
    struct Case {
        double rate;
        float warmth;  // 0 lets the warmth drive decay too
    };
    for (const Case c : {Case{48000.0, 0.65f}, Case{44100.0, 0.0f}, Case{96000.0, 0.0f}}) {
        auto s = makeRecord();
        s->sampleRate = c.rate;
        s->updateRateCoefficients();
        s->params[paramFormantWarmth] = c.warmth;
        std::vector<float> signal = signals::voice({233.0, 20.0}, c.rate, static_cast<std::int64_t>(c.rate * 0.5));
        signal.resize(signal.size() + static_cast<std::size_t>(c.rate * 10.0), 0.0f);
        Buffers b(signal);
        for (std::size_t at = 0; at + 512 <= signal.size(); at += 512) {
            b.run(*s, at, 512);
            for (double v : decayingState(*s)) ASSERT_NE(std::fpclassify(v), FP_SUBNORMAL) << c.rate << " Hz, " << at;
            ASSERT_NE(std::fpclassify(s->voicedMix), FP_SUBNORMAL) << c.rate << " Hz, " << at;
            ASSERT_NE(std::fpclassify(s->warmthDrive), FP_SUBNORMAL) << c.rate << " Hz, " << at;
        }
        EXPECT_EQ(s->voicedMix, 0.0f) << c.rate;
        EXPECT_EQ(s->fastPeak, 0.0) << c.rate;
        if (c.warmth == 0.0f) {
            EXPECT_EQ(s->warmthDrive, 0.0f) << c.rate;
        }
    }
}

// A host that runs its audio thread with flush-to-zero and denormals-are-zero gets the
// same bits as one that does not, and its setting back.
TEST(Block, RunsInTheStandardFloatModeAndGivesTheHostsBack) {
    std::vector<float> signal = voiceAt(233.0, 0.3);
    for (std::size_t i = 0; i < signal.size(); i += 3) signal[i] *= 1e-38f;  // subnormal samples and products
    Buffers standard(signal), flushing(signal);
    auto a = makeRecord();
    auto b = makeRecord();
    const unsigned int host = _mm_getcsr();
    for (std::size_t at = 0; at + 512 <= signal.size(); at += 512) {
        standard.run(*a, at, 512);
        const unsigned int hostFlushing = (host | 0x8040u) & ~0x3Fu;  // FTZ, DAZ; no flags
        _mm_setcsr(hostFlushing);
        flushing.run(*b, at, 512);
        const unsigned int after = _mm_getcsr();
        _mm_setcsr(host);
        ASSERT_EQ(after, hostFlushing);
    }
    ASSERT_EQ(0, std::memcmp(standard.outL.data(), flushing.outL.data(), signal.size() * sizeof(float)));
    ASSERT_EQ(0, std::memcmp(standard.outR.data(), flushing.outR.data(), signal.size() * sizeof(float)));
}

// The block routine evaluates a block in passes over chunks of samples. With a signal whose
// every sample passes the silence gate (a voice on a direct-current offset), the split
// cannot change what the analyses see, so one sample per call, where every pass has one
// sample, must give the bits that long and ragged blocks give.
TEST(Block, PassesOverChunksEqualOneSampleAtATime) {
    std::vector<float> signal = signals::voice({203.0, 40.0, 5.5, 0.2f}, 48000.0, 48000);
    for (float& x : signal) x += 0.5f;
    const int splits[] = {1, 4096, 300, 127, 129, 1000};
    std::vector<float> first;
    for (int split : splits) {
        auto s = makeRecord();
        s->params[paramRetuneSpeed] = 0.02f;
        Buffers b(signal);
        for (std::size_t at = 0; at < signal.size(); at += split)
            b.run(*s, at, static_cast<int>(std::min<std::size_t>(split, signal.size() - at)));
        ASSERT_TRUE(s->voiceDetected) << split;
        if (first.empty()) {
            first = b.outL;
            first.insert(first.end(), b.outR.begin(), b.outR.end());
            continue;
        }
        ASSERT_EQ(0, std::memcmp(first.data(), b.outL.data(), signal.size() * sizeof(float))) << split;
        ASSERT_EQ(0, std::memcmp(first.data() + signal.size(), b.outR.data(), signal.size() * sizeof(float)))
            << split;
    }
}

TEST(Block, InPlaceEqualsSeparateBuffers) {
    auto separate = makeRecord();
    auto inPlace = makeRecord();
    Buffers a(voiceAt(247.0, 0.2));
    Buffers b(voiceAt(247.0, 0.2));
    b.outL = b.inL;
    b.outR = b.inR;
    for (std::size_t at = 0; at + 480 <= a.inL.size(); at += 480) {
        a.run(*separate, at, 480);
        float* io[2] = {b.outL.data() + at, b.outR.data() + at};
        inPlace->processBlock(io, io, 480);
    }
    EXPECT_EQ(a.outL, b.outL);
    EXPECT_EQ(a.outR, b.outR);
    EXPECT_TRUE(engineState(*separate) == engineState(*inPlace));
}

TEST(Block, NonFiniteInputPassesThroughWithoutHarm) {
    auto s = makeRecord();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> signal = voiceAt(200.0, 0.1);
    signal[1000] = nan;
    signal[2000] = inf;
    signal[3000] = 1e30f;
    Buffers b(signal);
    for (std::size_t at = 0; at + 480 <= signal.size(); at += 480) b.run(*s, at, 480);
    EXPECT_TRUE(std::isnan(b.outL[1000]));
    for (double v : {s->inputLevel, s->transientLevel, s->peakEnvelope,
                     static_cast<double>(s->currentRatio), s->shifter.shiftDelay})
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_LE(s->inputLevel, 1.0);
}

// The detector's ring takes the mean of the two inputs, the shifter's rings each input as it
// came, at the slots the write indices point to, wrapping at their ends.
TEST(Block, RingsTakeTheMonoMixAndTheRawInputs) {
    auto s = makeRecord();
    s->detector.monoWriteIndex = monoRingSize - 2;
    s->shifter.stereoWriteIndex = stereoRingSize - 1;
    std::vector<float> inL = {0.5f, -1.0f, 0.75f, 0.125f}, inR = {0.25f, 1.0f, 0.0f, -0.625f};
    const float mono[] = {0.375f, 0.0f, 0.375f, -0.25f};
    std::vector<float> outL(4), outR(4);
    float* in[2] = {inL.data(), inR.data()};
    float* out[2] = {outL.data(), outR.data()};
    s->processBlock(in, out, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s->detector.monoRing[(monoRingSize - 2 + i) & (monoRingSize - 1)], mono[i]) << i;
        EXPECT_EQ(s->shifter.leftRing[(stereoRingSize - 1 + i) & (stereoRingSize - 1)], inL[i]) << i;
        EXPECT_EQ(s->shifter.rightRing[(stereoRingSize - 1 + i) & (stereoRingSize - 1)], inR[i]) << i;
    }
    EXPECT_EQ(s->detector.monoWriteIndex, 2);
    EXPECT_EQ(s->shifter.stereoWriteIndex, 3);
}

TEST(Block, NoFramesNoChange) {
    auto s = makeRecord();
    const auto before = engineState(*s);
    float x = 0.5f;
    float* io[2] = {&x, &x};
    s->processBlock(io, io, 0);
    s->processBlock(io, io, -5);
    EXPECT_TRUE(engineState(*s) == before);
    EXPECT_EQ(x, 0.5f);
}

}  // namespace
