// The command line's rules: settings apply in the order given (the later wins), "--" ends
// the options so that a file name may begin with "--", and --help says both.
#include <gtest/gtest.h>

#include <filesystem>

#include "case_names.h"
#include "wav_fixture.h"

namespace {

struct OrderCase {
    const char* name;
    std::vector<std::string> settings;
    const char* shown;  // the summary's row for the parameter set twice
};

const OrderCase orders[] = {
    {"key then param", {"--key", "A", "--param", "Root Key=0"}, "Root Key         C "},
    {"param then key", {"--param", "Root Key=0", "--key", "A"}, "Root Key         A "},
    {"scale then index", {"--scale", "major", "--param", "2=0"}, "Scale Type       Chromatic "},
    {"bypass twice", {"--bypass", "on", "--bypass", "off"}, "Bypass           Active "},
};

class RenderOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(RenderOrder, TheLaterSettingWins) {
    fixture::ScratchDir dir;
    fixture::writeFile(dir.file("in.wav"),
                       fixture::wavBytes({1, 16, 2, 48000, false}, std::vector<double>(200, 0.0)));
    std::vector<std::string> args = GetParam().settings;
    args.push_back(dir.file("in.wav"));  // options before the files work as well
    args.push_back(dir.file("out.wav"));
    const fixture::ToolRun run = fixture::runTool(args);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find(GetParam().shown), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Table, RenderOrder, ::testing::ValuesIn(orders),
                         fixture::CaseName());

TEST(RenderDoubleDash, EndsTheOptionsSoFileNamesMayBeginWithDashes) {
    fixture::ScratchDir dir;
    fixture::writeFile(dir.file("--take.wav"),
                       fixture::wavBytes({1, 16, 2, 48000, false}, std::vector<double>(200, 0.0)));
    const fixture::ToolRun refused = fixture::runTool({"--key", "A", "--take.wav", "out.wav"});
    EXPECT_EQ(refused.code, 2);
    EXPECT_EQ(refused.err, "vireska-render: error: unknown option --take.wav\n");

    const fixture::ToolRun run =
        fixture::runTool({"--key", "A", "--", dir.file("--take.wav"), dir.file("--out.wav")});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir.file("--out.wav")));

    // After "--", an option's name is one more file name.
    const fixture::ToolRun late =
        fixture::runTool({"--", dir.file("--take.wav"), dir.file("x.wav"), "--key", "A"});
    EXPECT_EQ(late.code, 2);
    EXPECT_EQ(late.err, "vireska-render: error: expected an input and an output file (see --help)\n");
}

TEST(RenderHelp, StatesTheRulesAndTheExitCodes) {
    const fixture::ToolRun run = fixture::runTool({"--help"});
    ASSERT_EQ(run.code, 0);
    for (const char* text : {"[options] [--] INPUT.wav OUTPUT.wav", "everything after it is a file name",
                             "the later wins: --key A --param \"Root Key=0\" gives C",
                             "0 (robot) or 3 to 60 ms", "Exit codes: 0 done; 1 failed",
                             "3 the WAV was\nwritten", "130 interrupted"})
        EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
}

}  // namespace
