// The command line's rules: settings apply in the order given (the later wins), "--" ends
// the options so that a file name may begin with "-", a value follows its option or an '=',
// and --help says all of it.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/vst_host.h"
#include "case_names.h"
#include "wav_fixture.h"

namespace {

// Each case sets one parameter twice, by two routes, in `settings`; `shown` is a piece of the
// summary's row for it, with its padding and trailing space, so it matches only that row and only
// the later value.
struct OrderCase {
    const char* name;
    std::vector<std::string> settings;
    const char* shown;  // the summary's row for the parameter set twice
};

// Root Key 0 shows as C, so "key then param" shows C and "param then key" shows A. In the third
// case the parameter numbered 2 is expected to be Scale Type, so `--param 2=0` overrides the
// earlier `--scale major`.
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

// The refused run passes the bare name "--take.wav", so the parser takes it as an option and fails
// with exit code 2 before any file is looked at.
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
    // Several of these texts hold a '\n', so the help text's line wrapping is part of what this
    // test checks.
    for (const char* text : {"[options] [--] INPUT.wav OUTPUT.wav", "everything after it is a file name",
                             "the later wins: --key A --param \"Root Key=0\" gives C",
                             "0 (robot) or 3 to 60 ms", "Exit codes: 0 done; 1 failed",
                             "3 the WAV was\nwritten", "130 interrupted",
                             "The code is the same whatever becomes of the\nstandard output and error",
                             "reads its parameters and its silence gate once per block",
                             "--key F# or --key=F#"})
        EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
}

}  // namespace

namespace {

// Every option that takes a value takes it after an '=' too, and means the same.
struct EqualsCase {
    // `spaced` is the option and its value as two arguments, and `joined` is the same thing as one
    // argument with '='.
    const char* name;
    std::vector<std::string> spaced;
    std::string joined;
};

// Only the first '=' splits option from value, so the joined param case carries the value
// "Humanize=0.25". In the spaced gain case, "-3.5" follows its option and is taken as a value, not
// as an option.
const EqualsCase equalsCases[] = {
    {"key", {"--key", "F#"}, "--key=F#"},
    {"scale", {"--scale", "dorian"}, "--scale=dorian"},
    {"retune", {"--retune-ms", "20"}, "--retune-ms=20"},
    {"humanize", {"--humanize", "30"}, "--humanize=30"},
    {"warmth", {"--warmth", "45"}, "--warmth=45"},
    {"negative gain", {"--gain-db", "-3.5"}, "--gain-db=-3.5"},
    {"bypass", {"--bypass", "on"}, "--bypass=on"},
    {"param with its own equals", {"--param", "Humanize=0.25"}, "--param=Humanize=0.25"},
    {"block", {"--block", "100"}, "--block=100"},
    {"module", {"--module", "TolvexVireska.dll"}, "--module=TolvexVireska.dll"},
};

void PrintTo(const EqualsCase& c, std::ostream* os) { *os << c.name; }

class RenderOptionEquals : public ::testing::TestWithParam<EqualsCase> {};

// The summary without the lines of the file names and the time taken.
std::string settingsShown(const std::string& summary) {
    // Each line is kept unless it begins with "  rendered " or "  output " or holds " -> ". Those
    // lines name the different output files and the time taken, so they differ between the two
    // runs even when the settings agree.
    std::string kept;
    std::size_t at = 0;
    while (at < summary.size()) {
        const std::size_t end = summary.find('\n', at);
        const std::string line = summary.substr(at, end - at);
        if (line.find("  rendered ") != 0 && line.find("  output ") != 0 &&
            line.find(" -> ") == std::string::npos)
            kept += line + "\n";
        // When no newline is left, `end` is npos, so the substr above took the rest of the text
        // and the loop stops. For example, "a\nb" gives "a\nb\n".
        at = end == std::string::npos ? summary.size() : end + 1;
    }
    return kept;
}

TEST_P(RenderOptionEquals, MeansTheSameAsTheSpacedForm) {
    const EqualsCase& c = GetParam();
    fixture::ScratchDir dir;
    fixture::writeFile(dir.file("in.wav"),
                       fixture::wavBytes({1, 16, 2, 48000, false}, std::vector<double>(400, 300.0)));
    // Everything from the bare module name to the end is replaced by the default module's full
    // path. Both forms then name the same real file, and the '=' prefix of the joined form is
    // kept.
    const auto withModule = [](std::string arg) {
        const std::size_t at = arg.find("TolvexVireska.dll");
        if (at != std::string::npos) arg.replace(at, std::string::npos, host::defaultModulePath());
        return arg;
    };
    std::vector<std::string> spaced = {dir.file("in.wav"), dir.file("spaced.wav")};
    for (const std::string& arg : c.spaced) spaced.push_back(withModule(arg));
    const fixture::ToolRun first = fixture::runTool(spaced);
    const fixture::ToolRun second =
        fixture::runTool({dir.file("in.wav"), dir.file("joined.wav"), withModule(c.joined)});
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_EQ(second.code, 0) << second.err;
    // Equal settings rows show that both forms were parsed to the same values.
    EXPECT_EQ(settingsShown(second.out), settingsShown(first.out));
}

INSTANTIATE_TEST_SUITE_P(Table, RenderOptionEquals, ::testing::ValuesIn(equalsCases),
                         fixture::CaseName());

// Words that look like options are options, and each fault names the option.
struct OptionFault {
    const char* name;
    std::vector<std::string> args;
    const char* error;
};

// When an unknown option has an '=', the message names only the part before it, as in "--speed".
const OptionFault optionFaults[] = {
    {"short unknown option", {"-k", "A"}, "unknown option -k"},
    {"unknown option with a value", {"--speed=3"}, "unknown option --speed"},
    {"help with a value", {"--help=yes"}, "--help takes no value"},
    {"empty value after equals", {"--key="}, "--key needs a note name such as A, F# or Bb, not ''"},
    {"picture without a name", {"--editor-png="}, "--editor-png needs a file name"},
};

void PrintTo(const OptionFault& c, std::ostream* os) { *os << c.name; }

class RenderOptionFault : public ::testing::TestWithParam<OptionFault> {};

TEST_P(RenderOptionFault, IsNamed) {
    // These options come after two input and output names that do not exist, yet the expected code
    // is 2 with the option's message, so options are checked before any file is opened.
    std::vector<std::string> args = {"in.wav", "out.wav"};
    for (const std::string& arg : GetParam().args) args.push_back(arg);
    const fixture::ToolRun run = fixture::runTool(args);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, "vireska-render: error: " + std::string(GetParam().error) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Table, RenderOptionFault, ::testing::ValuesIn(optionFaults),
                         fixture::CaseName());

// A lone "-" is not an option. It fails as a missing input file with exit code 1, not as a
// command-line fault with code 2.
TEST(RenderOptionFault, ALoneDashIsAFileName) {
    const fixture::ToolRun run = fixture::runTool({"-", "out.wav"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "vireska-render: error: input file '-' does not exist\n");
}

}  // namespace
