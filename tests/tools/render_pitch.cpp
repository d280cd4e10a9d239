// A sung pitch off the key comes out on the key: a 450 Hz tone in A minor with humanize 0
// leaves the tool near 440 Hz once the retune has settled.
#include <gtest/gtest.h>

#include <cmath>

#include "wav_fixture.h"

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr std::uint32_t rate = 48000;

// The test's own estimator: the normalised autocorrelation's highest peak over the lags of
// 200 to 1000 Hz, refined by a parabola through its neighbours.
double estimateHz(const std::vector<float>& x, std::size_t from, std::size_t count) {
    const int minLag = int(rate / 1000), maxLag = int(rate / 200);
    std::vector<double> r(std::size_t(maxLag) + 2, 0.0);
    for (int lag = minLag - 1; lag <= maxLag + 1; ++lag) {
        double sum = 0.0, e0 = 0.0, e1 = 0.0;
        for (std::size_t i = from; i + std::size_t(lag) < from + count; ++i) {
            sum += double(x[i]) * x[i + std::size_t(lag)];
            e0 += double(x[i]) * x[i];
            e1 += double(x[i + std::size_t(lag)]) * x[i + std::size_t(lag)];
        }
        r[std::size_t(lag)] = sum / std::sqrt(e0 * e1 + 1e-30);
    }
    int best = minLag;
    for (int lag = minLag; lag <= maxLag; ++lag)
        if (r[std::size_t(lag)] > r[std::size_t(best)]) best = lag;
    const double a = r[std::size_t(best) - 1], b = r[std::size_t(best)], c = r[std::size_t(best) + 1];
    const double denominator = a - 2.0 * b + c;
    const double shift = denominator != 0.0 ? 0.5 * (a - c) / denominator : 0.0;
    return rate / (best + shift);
}

std::vector<double> stereoTone(double hz, double seconds) {
    std::vector<double> out;
    for (int i = 0; i < int(seconds * rate); ++i) {
        const double v = 0.5 * std::sin(2.0 * pi * hz * i / rate);
        out.push_back(v);
        out.push_back(v);
    }
    return out;
}

TEST(RenderPitch, The450HzToneInAMinorComesOutAt440Hz) {
    fixture::ScratchDir dir;
    const std::vector<double> in = stereoTone(450.0, 3.0);
    fixture::writeFile(dir.file("in.wav"), fixture::wavBytes({3, 32, 2, rate, false}, in));
    const fixture::ToolRun run = fixture::runTool({dir.file("in.wav"), dir.file("out.wav"), "--key",
                                                   "A", "--scale", "minor", "--humanize", "0"});
    ASSERT_EQ(run.code, 0) << run.err;
    fixture::FloatStereo out;
    ASSERT_TRUE(fixture::readFloatStereo(dir.file("out.wav"), out));
    ASSERT_EQ(out.left.size(), in.size() / 2);

    // The estimator itself reads the input right before it is trusted on the output.
    std::vector<float> input;
    for (std::size_t i = 0; i < in.size(); i += 2) input.push_back(float(in[i]));
    EXPECT_NEAR(estimateHz(input, 2 * rate, rate), 450.0, 0.5);

    EXPECT_NEAR(estimateHz(out.left, 2 * rate, rate), 440.0, 5.0);
    EXPECT_NEAR(estimateHz(out.right, 2 * rate, rate), 440.0, 5.0);
}

}  // namespace
