// Every input format through the tool with bypass on gives the input back, exactly or to the
// format's precision, as 32-bit float stereo at the input's rate.
#include <gtest/gtest.h>

#include <cmath>

#include "case_names.h"
#include "wav_fixture.h"

namespace {

struct Case {
    const char* name;
    fixture::WavFormat format;
    const char* block;
    double tolerance;  // beyond the exact conversion of each code
};

const Case cases[] = {
    {"pcm16 stereo", {1, 16, 2, 48000, false}, "512", 0.0},
    {"pcm24 stereo", {1, 24, 2, 44100, false}, "512", 0.0},
    {"pcm32 stereo", {1, 32, 2, 96000, false}, "700", 6e-8},
    {"float stereo", {3, 32, 2, 48000, false}, "512", 0.0},
    {"pcm16 mono", {1, 16, 1, 22050, false}, "64", 0.0},
    {"float mono", {3, 32, 1, 48000, false}, "512", 0.0},
    {"extensible pcm24", {1, 24, 2, 48000, true}, "512", 0.0},
    {"extensible float mono", {3, 32, 1, 48000, true}, "1", 0.0},
};

constexpr int frames = 3001;  // not a whole number of blocks

// The value a sample of the file stands for: codes scaled by full scale, floats as they are.
double valueOf(const fixture::WavFormat& format, double stored) {
    return format.tag == 3 ? stored : stored / std::ldexp(1.0, format.bits - 1);
}

// Extremes first (sign and scale faults show there), then a different tone per channel;
// float files go beyond full scale, which must pass unclipped.
std::vector<double> samples(const fixture::WavFormat& format) {
    const double full = std::ldexp(1.0, format.bits - 1);
    const std::vector<double> edges =
        format.tag == 3 ? std::vector<double>{-2.0, 1.5, -1e-30, 0.0, 1.0}
                      : std::vector<double>{-full, full - 1, -1, 0, 1};
    std::vector<double> out;
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < format.channels; ++c) {
            const double tone = 0.8 * std::sin(0.01 * i * (c + 1) + c);
            if (i < int(edges.size())) out.push_back(edges[(i + c) % edges.size()]);
            else out.push_back(format.tag == 3 ? tone : std::round(tone * full));
        }
    }
    return out;
}

// Test names and failure lines show the case's name rather than its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class RenderRoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(RenderRoundTrip, BypassGivesTheInputBack) {
    const Case& c = GetParam();
    fixture::ScratchDir dir;
    const std::vector<double> in = samples(c.format);
    fixture::writeFile(dir.file("in.wav"), fixture::wavBytes(c.format, in));

    const fixture::ToolRun run = fixture::runTool(
        {dir.file("in.wav"), dir.file("out.wav"), "--bypass", "on", "--block", c.block});
    ASSERT_EQ(run.code, 0) << run.err;

    fixture::FloatStereo out;
    ASSERT_TRUE(fixture::readFloatStereo(dir.file("out.wav"), out));
    EXPECT_EQ(out.rate, c.format.rate);
    ASSERT_EQ(out.left.size(), std::size_t(frames));
    const int channels = c.format.channels;
    int wrong = 0;
    for (int i = 0; i < frames && wrong < 5; ++i) {
        const float l = float(valueOf(c.format, in[std::size_t(i * channels)]));
        const float r = float(valueOf(c.format, in[std::size_t(i * channels + channels - 1)]));
        const bool same = std::fabs(out.left[i] - l) <= c.tolerance &&
                          std::fabs(out.right[i] - r) <= c.tolerance;
        if (!same) {
            ++wrong;
            ADD_FAILURE() << "frame " << i << ": got " << out.left[i] << ", " << out.right[i]
                          << " for " << l << ", " << r;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, RenderRoundTrip, ::testing::ValuesIn(cases),
                         fixture::CaseName());

}  // namespace
