// The effect end to end through the module: a voice sung sharp comes out on the note.
#include <cmath>
#include <vector>

#include "support/signals.h"
#include "support/module_fixture.h"

namespace {

constexpr double rate = 48000.0;

// Frequency of a periodic signal by normalized autocorrelation over lags of 300 to 600 Hz
// with parabolic interpolation of the peak: an estimator of this test's own.
double autocorrelationPitch(const float* x, int length) {
    const int minLag = static_cast<int>(rate / 600.0), maxLag = static_cast<int>(rate / 300.0) + 1;
    std::vector<double> r(maxLag + 2);
    for (int lag = minLag - 1; lag <= maxLag + 1; ++lag) {
        double xy = 0.0, xx = 0.0, yy = 0.0;
        for (int i = 0; i + lag < length; ++i) {
            xy += static_cast<double>(x[i]) * x[i + lag];
            xx += static_cast<double>(x[i]) * x[i];
            yy += static_cast<double>(x[i + lag]) * x[i + lag];
        }
        r[lag] = xy / std::sqrt(xx * yy);
    }
    int best = minLag;
    for (int lag = minLag; lag <= maxLag; ++lag)
        if (r[lag] > r[best]) best = lag;
    const double a = r[best - 1], b = r[best], c = r[best + 1];
    const double shift = 0.5 * (a - c) / (a - 2.0 * b + c);
    return rate / (best + shift);
}

double cents(double hz, double reference) { return 1200.0 * std::log2(hz / reference); }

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
    ASSERT_NEAR(cents(autocorrelationPitch(left.data() + 36000, 8192), 440.0), 40.0, 1.0)
        << "the estimator reads the input";
    for (int start : {36000, 48000, 60000}) {
        EXPECT_NEAR(cents(autocorrelationPitch(outL.data() + start, 8192), 440.0), 0.0, 10.0) << start;
        EXPECT_NEAR(cents(autocorrelationPitch(outR.data() + start, 8192), 440.0), 0.0, 10.0) << start;
    }
}

}  // namespace
