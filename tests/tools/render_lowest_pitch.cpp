// Before rendering, the tool says from which pitch up the effect follows the voice at the
// file's rate (its detector looks back at most 1023 samples), and warns when a low voice
// would pass uncorrected (above 80 Hz).
#include <gtest/gtest.h>

#include "wav_fixture.h"

namespace {

struct RateCase {
    std::uint32_t rate;
    const char* lowest;  // rate / min(1023, rate / 65 whole), to one decimal
    bool warned;
};

const RateCase rates[] = {
    {22050, "65.0", false},  {44100, "65.0", false},  {48000, "65.0", false},
    {66495, "65.0", false},  {81840, "80.0", false},  {81850, "80.0", true},
    {88200, "86.2", true},   {96000, "93.8", true},   {192000, "187.7", true},
    {384000, "375.4", true}, {768000, "750.7", true},
};

class RenderLowestPitch : public ::testing::TestWithParam<RateCase> {};

TEST_P(RenderLowestPitch, IsToldBeforeTheRender) {
    const RateCase& c = GetParam();
    fixture::ScratchDir dir;
    fixture::writeFile(dir.file("in.wav"),
                       fixture::wavBytes({1, 16, 2, c.rate, false}, std::vector<double>(2000, 0.0)));
    const fixture::ToolRun run = fixture::runTool({dir.file("in.wav"), dir.file("out.wav")});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string told = "vireska-render: at " + std::to_string(c.rate) +
                             " Hz the effect follows pitches from " + c.lowest + " Hz up\n";
    EXPECT_EQ(run.out.rfind(told, 0), 0u) << run.out;
    const std::string warning = "vireska-render: warning: at " + std::to_string(c.rate) +
                                " Hz pitches below " + c.lowest +
                                " Hz pass uncorrected (low voices); at 48000 Hz the effect "
                                "follows from 65.0 Hz\n";
    EXPECT_EQ(run.err, c.warned ? warning : std::string());
}

INSTANTIATE_TEST_SUITE_P(Rates, RenderLowestPitch, ::testing::ValuesIn(rates),
                         [](const ::testing::TestParamInfo<RateCase>& info) {
                             return std::to_string(info.param.rate) + "Hz";
                         });

}  // namespace
