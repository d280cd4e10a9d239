// Float inputs holding NaN or infinite samples: the render still runs, and the summary says how
// many there were and where the first one was; a file without any says nothing of them.
#include <gtest/gtest.h>

#include <limits>

#include "case_names.h"
#include "wav_fixture.h"

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr int frames = 2400;  // 50 ms at 48 kHz

struct Sample {
    int frame;
    int channel;
    double value;
};

struct Case {
    const char* name;
    std::uint16_t channels;
    std::vector<Sample> samples;  // put into a quiet tone
    const char* line;             // empty: none expected
};

const Case cases[] = {
    {"NaN and infinity in stereo", 2, {{1200, 1, nan}, {1800, 0, inf}, {2399, 1, -inf}},
     "  not finite  3 input samples (NaN or infinite), the first at frame 1200 (0.025 s) in the "
     "right channel\n"},
    {"one in mono", 1, {{480, 0, -inf}},
     "  not finite  1 input sample (NaN or infinite), the first at frame 480 (0.010 s)\n"},
    // The largest finite float and a subnormal are numbers like any other.
    {"finite extremes", 2, {{10, 0, 3.4028234663852886e38}, {11, 1, 1e-45}}, ""},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class RenderNonFinite : public ::testing::TestWithParam<Case> {};

TEST_P(RenderNonFinite, TheSummarySaysHowManyAndWhere) {
    const Case& c = GetParam();
    fixture::ScratchDir dir;
    std::vector<double> in(std::size_t(frames) * c.channels, 0.01);
    for (const Sample& s : c.samples) in[std::size_t(s.frame) * c.channels + s.channel] = s.value;
    fixture::writeFile(dir.file("in.wav"), fixture::wavBytes({3, 32, c.channels, 48000, false}, in));

    const fixture::ToolRun run = fixture::runTool({dir.file("in.wav"), dir.file("out.wav")});
    ASSERT_EQ(run.code, 0) << run.err;
    fixture::FloatStereo out;
    ASSERT_TRUE(fixture::readFloatStereo(dir.file("out.wav"), out));
    EXPECT_EQ(out.left.size(), std::size_t(frames));
    if (*c.line == '\0')
        EXPECT_EQ(run.out.find("not finite"), std::string::npos) << run.out;
    else
        EXPECT_NE(run.out.find(c.line), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Table, RenderNonFinite, ::testing::ValuesIn(cases), fixture::CaseName());

}  // namespace
