// The effect end to end through the module: a voice sung sharp comes out on the note.
#include <cmath>
#include <vector>

#include "support/module_fixture.h"
#include "support/pitch_estimate.h"
#include "support/signals.h"

namespace {

constexpr double rate = 48000.0;

// The test's own estimator over lags of 300 to 600 Hz.
double outputPitch(const float* x, int length) {
    return autocorrelationPitch(x, length, rate, 300.0, 600.0);
}

using Correction = ModuleTest;

TEST_F(Correction, SharpVoiceComesOutOnTheNote) {
    host::Instance p = plugin();
    p.setSampleRate(static_cast<float>(rate));
    p.setParameter(3, 0.0f);  // Humanize off; the defaults select A minor
    const double sung = 440.0 * std::pow(2.0, 40.0 / 1200.0);
    signals::Voice v;
    v.frequency = sung;
    const int frames = static_cast<int>(rate * 1.5);
    const std::vector<float> left = signals::voice(v, rate, frames);
    std::vector<float> right, outL(frames), outR(frames);
    for (float x : left) right.push_back(x * 0.7f);
    for (int at = 0; at + 512 <= frames; at += 512) {
        float* in[2] = {const_cast<float*>(left.data()) + at, right.data() + at};
        float* out[2] = {outL.data() + at, outR.data() + at};
        p.processReplacing(in, out, 512);
    }
    ASSERT_NEAR(cents(outputPitch(left.data() + 36000, 8192), 440.0), 40.0, 1.0)
        << "the estimator reads the input";
    for (int start : {36000, 48000, 60000}) {
        EXPECT_NEAR(cents(outputPitch(outL.data() + start, 8192), 440.0), 0.0, 10.0) << start;
        EXPECT_NEAR(cents(outputPitch(outR.data() + start, 8192), 440.0), 0.0, 10.0) << start;
    }
}

}  // namespace
