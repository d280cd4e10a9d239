// The dispatcher's effect on the record behind the descriptor, checked from inside: what a
// host cannot see through the module's interface.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shell/plugin_state.h"
#include "shell/shell.h"

namespace {

// Host callback that answers 0 to every request the instance makes.
VstIntPtr hostCallback(AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float) { return 0; }

// Each test gets a fresh instance from the entry point and closes it through the dispatcher in
// TearDown. state() reads the record straight through the descriptor's user pointer, so a test
// must not use it after effClose.
class DispatcherRecord : public ::testing::Test {
protected:
    void SetUp() override {
        effect_ = VSTPluginMain(hostCallback);
        ASSERT_NE(effect_, nullptr);
    }
    void TearDown() override { dispatch(effClose); }
    VstIntPtr dispatch(VstInt32 opcode, float opt = 0.0f) {
        return effect_->dispatcher(effect_, opcode, 0, 0, nullptr, opt);
    }
    PluginState& state() { return *static_cast<PluginState*>(effect_->user); }

private:
    AEffect* effect_ = nullptr;
};

// 48000 and decimation 96 are the values a new record starts with, and a repeated effOpen must
// leave them as they are.
TEST_F(DispatcherRecord, OpenTwiceKeepsTheDefaultRate) {
    EXPECT_EQ(dispatch(effOpen), 0);
    EXPECT_EQ(dispatch(effOpen), 0);
    EXPECT_EQ(state().sampleRate, 48000.0);
    EXPECT_EQ(state().decimation, 96);
}

TEST_F(DispatcherRecord, SampleRateIsFlooredAndResetsNoRunningState) {
    PluginState& s = state();
    s.detector.monoRing[17] = 0.25f;
    s.shifter.leftRing[99] = -0.5f;
    s.inputLevel = 0.4;
    s.transientLevel = -0.2;
    s.hopCounter = 55;
    struct Case {
        float rate;
        double stored;
        int decimation;
    };
    // Every rate below 22050 is stored as 22050, including 0, negative rates and NaN, while
    // 22050.5 stays as given. The decimations in this table are the stored rate over 500,
    // truncated: 44100 gives 88 and 96000 gives 192.
    const Case cases[] = {
        {44100.0f, 44100.0, 88},
        {22050.5f, 22050.5, 44},
        {22050.0f, 22050.0, 44},
        {8000.0f, 22050.0, 44},
        {0.0f, 22050.0, 44},
        {-44100.0f, 22050.0, 44},
        {std::numeric_limits<float>::quiet_NaN(), 22050.0, 44},
        {96000.0f, 96000.0, 192},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dispatch(effSetSampleRate, c.rate), 0);
        EXPECT_EQ(s.sampleRate, c.stored) << c.rate;
        EXPECT_EQ(s.decimation, c.decimation) << c.rate;
        EXPECT_EQ(s.detector.detectorRate, static_cast<float>(c.stored)) << c.rate;
        // This is a 1 ms time constant: at 44100 the expected coefficient is exp(-1/44.1), about
        // 0.97758.
        EXPECT_NEAR(s.attackCoeff, std::exp(-1.0 / (0.001 * c.stored)), 1e-15) << c.rate;
    }
    EXPECT_EQ(s.detector.monoRing[17], 0.25f);
    EXPECT_EQ(s.shifter.leftRing[99], -0.5f);
    EXPECT_EQ(s.inputLevel, 0.4);
    EXPECT_EQ(s.transientLevel, -0.2);
    EXPECT_EQ(s.hopCounter, 55);
}

}  // namespace
