// The block routine's steps one at a time: the shifter's skip test, the voicing mix and the
// warmth drive, the blend, the saturation and the gain, on a fresh record whose fields the
// fixture sets and on blocks shorter than the first analysis (so nothing but the per-sample
// steps moves them). The expected values are worked from the behaviour's own formulas by
// steps/make_reference.py (steps/block.inc), not from the engine's code.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/engine.h"
#include "support/record.h"
#include "support/ulps.h"

namespace {

struct ChainCase {
    const char* name;
    float retune, warmth, gain;  // parameter values
    bool voiceDetected;          // the record's fields before the block
    float voicedMix, targetRatio, currentRatio, warmthTarget, warmthDrive, warpControl;
    double shiftDelay;
    int frames;  // at most 8: no analysis runs
    float inL[8], inR[8];
    float outL[8], outR[8];  // expected
    float mixAfter, driveAfter, ratioAfter;
    double delayAfter;
    int ulps;  // allowed distance of the outputs where the mathematics functions enter
};

struct HeldSample {
    int at;
    float value;
};

#include "steps/block.inc"

// The fixtures' rings, as in make_reference.py.
float leftPattern(int i) { return static_cast<float>((i * 37) % 101 - 50) / 64.0f; }
float rightPattern(int i) { return static_cast<float>((i * 53) % 97 - 48) / 128.0f; }
constexpr std::int32_t chainWriteIndex = 3000;

void runCase(const ChainCase& c) {
    SCOPED_TRACE(c.name);
    auto s = makeRecord();
    s->params[paramRetuneSpeed] = c.retune;
    s->params[paramFormantWarmth] = c.warmth;
    s->params[paramOutputGain] = c.gain;
    s->voiceDetected = c.voiceDetected;
    s->voicedMix = c.voicedMix;
    s->targetRatio = c.targetRatio;
    s->currentRatio = c.currentRatio;
    s->warmthTarget = c.warmthTarget;
    s->warmthDrive = c.warmthDrive;
    s->warpControl = c.warpControl;
    s->shifter.shiftDelay = c.shiftDelay;
    s->shifter.stereoWriteIndex = chainWriteIndex;
    for (int i = 0; i < stereoRingSize; ++i) {
        s->shifter.leftRing[i] = leftPattern(i);
        s->shifter.rightRing[i] = rightPattern(i);
    }
    std::vector<float> inL(c.inL, c.inL + c.frames), inR(c.inR, c.inR + c.frames);
    std::vector<float> outL(c.frames, -9.0f), outR(c.frames, -9.0f);
    float* in[2] = {inL.data(), inR.data()};
    float* out[2] = {outL.data(), outR.data()};
    s->processBlock(in, out, c.frames);

    ASSERT_EQ(s->hopCounter, c.frames) << "an analysis ran";
    EXPECT_EQ(s->voicedMix, c.mixAfter);
    EXPECT_EQ(s->warmthDrive, c.driveAfter);
    EXPECT_EQ(s->currentRatio, c.ratioAfter);
    EXPECT_EQ(s->shifter.shiftDelay, c.delayAfter);
    for (int i = 0; i < c.frames; ++i) {
        EXPECT_LE(ulpsBetween(outL[i], c.outL[i]), c.ulps) << "left " << i << ": " << outL[i];
        EXPECT_LE(ulpsBetween(outR[i], c.outR[i]), c.ulps) << "right " << i << ": " << outR[i];
    }
}

// Skipped only while the mix is below 0.001 and the ratio within 0.002 of 1, both after
// this sample's steps: an in-tune voice is still shifted, and a ratio away from 1 moves the
// delay even with no mix.
TEST(Chain, ShifterSkippedOnlyWithNoMixAndTheRatioNearOne) {
    for (const ChainCase& c : skipCases) runCase(c);
}

// The mix rises by 0.02 and falls by 0.004 of its gap each sample, the drive moves by 0.01,
// and every sample blends at the mix it has reached.
TEST(Chain, MixAndDriveMoveByTheirRates) {
    for (const ChainCase& c : smoothingCases) runCase(c);
}

// The saturation at its gate, its cubic and linear terms and its mix, and the gain after it.
TEST(Chain, SaturationAndGain) {
    for (const ChainCase& c : saturationCases) runCase(c);
}

// Every step in one block: what the shifter is handed (the ratio after its step, the warp
// control, the warmth) and the order of blend, saturation and gain.
TEST(Chain, EveryStepOfABlock) {
    for (const ChainCase& c : wholeChainCases) runCase(c);
}

// A held in-tune voice (ratio 1, mix 1) and then near silence: the output stays the blend
// with the shifted signal for as long as the mix lasts, with no switch to the dry signal in
// between, and is dry from the sample where the mix falls below 0.001. The input is an
// impulse every 100 samples; a fresh shifter at ratio 1 with no warp returns each one 768
// samples later.
TEST(Chain, InTuneVoiceStaysShiftedWhileTheMixLasts) {
    auto s = makeRecord();
    s->params[paramFormantWarmth] = 0.0f;
    s->voiceDetected = true;
    s->voicedMix = 1.0f;
    std::vector<float> in(heldFrames, 0.0f), outL(heldFrames, -9.0f), outR(heldFrames, -9.0f);
    for (int i = 0; i < heldFrames; i += heldSpacing) in[i] = heldHeight;
    float* inputs[2] = {in.data(), in.data()};
    float* outputs[2] = {outL.data(), outR.data()};
    s->processBlock(inputs, outputs, heldFrames);

    ASSERT_FALSE(s->voiceDetected) << "the analyses must find silence";
    std::vector<float> expected(heldFrames, 0.0f);
    for (const HeldSample& h : heldOutput) expected[h.at] = h.value;
    for (int i = 0; i < heldFrames; ++i) {
        ASSERT_EQ(outL[i], expected[i]) << "sample " << i << " (the mix lasts until " << heldLastShifted << ")";
        ASSERT_EQ(outR[i], expected[i]) << "sample " << i;
    }
}

}  // namespace
