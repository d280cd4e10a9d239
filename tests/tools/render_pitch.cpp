// A sung pitch off the key comes out on the key: a 450 Hz tone in A minor with humanize 0
// leaves the tool near 440 Hz once the retune has settled.
#include <gtest/gtest.h>

#include <cmath>

#include "support/pitch_estimate.h"
#include "wav_fixture.h"

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr std::uint32_t rate = 48000;

double estimateHz(const std::vector<float>& x, std::size_t from, std::size_t count) {
    return autocorrelationPitch(x.data() + from, static_cast<int>(count), rate, 200.0, 1000.0);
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
