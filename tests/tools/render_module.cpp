// The render tool with --module: a module anywhere the file system can name it, and one
// precise message for each module that cannot serve.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/vst_host.h"
#include "case_names.h"
#include "wav_fixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> shortStereo() {
    return fixture::wavBytes({1, 16, 2, 48000, false}, std::vector<double>(2000, 100.0));
}

TEST(RenderModule, RendersThroughAModuleInAFolderWithLettersBeyondAscii) {
    fixture::ScratchDir dir;
    const fs::path folder = fs::u8path(dir.file("")) / fs::u8path("modül 日本 ü");
    fs::create_directories(folder);
    fs::copy_file(fs::u8path(host::defaultModulePath()), folder / "TolvexVireska.dll");
    fixture::writeFile(folder / "täke.wav", shortStereo());

    const fixture::ToolRun run =
        fixture::runTool({(folder / "täke.wav").u8string(), (folder / "tüned.wav").u8string(),
                          "--module", (folder / "TolvexVireska.dll").u8string()});
    ASSERT_EQ(run.code, 0) << run.err;
    fixture::FloatStereo out;
    ASSERT_TRUE(fixture::readFloatStereo(folder / "tüned.wav", out));
    EXPECT_EQ(out.left.size(), 1000u);
}

// A module that cannot serve: each says why, and nothing is written.
struct ModuleFault {
    const char* name;
    const char* module;  // beside the program, or (not_a_module) a text file in the scratch folder
    const char* error;   // after "vireska-render: error: " and the module's name
};

const ModuleFault moduleFaults[] = {
    {"no entry point", "fake_no_entry.dll",
     "' is not a VST 2.4 plug-in: it has no VSTPluginMain entry point"},
    {"no VST magic", "fake_no_magic.dll",
     "' is not a VST 2.4 plug-in: its descriptor lacks the VST magic ('VstP')"},
    {"not a module", "not_a_module.dll", "': "},
    {"missing", "no_such_module.dll", "': "},
};

void PrintTo(const ModuleFault& c, std::ostream* os) { *os << c.name; }

class RenderModuleFault : public ::testing::TestWithParam<ModuleFault> {};

TEST_P(RenderModuleFault, SaysWhyAndWritesNothing) {
    const ModuleFault& c = GetParam();
    fixture::ScratchDir dir;
    fixture::writeFile(dir.file("in.wav"), shortStereo());
    const bool loads = std::string(c.error) != "': ";
    const std::string module = loads ? host::besideProgram(c.module) : dir.file(c.module);
    if (std::string(c.module) == "not_a_module.dll") fixture::writeFile(module, {'M', 'Z', '?'});

    const fixture::ToolRun run =
        fixture::runTool({dir.file("in.wav"), dir.file("out.wav"), "--module", module});
    EXPECT_EQ(run.code, 1);
    const std::string expected = std::string("vireska-render: error: ") +
                                 (loads ? "module '" : "cannot load module '") + module + c.error;
    EXPECT_EQ(run.err.rfind(expected, 0), 0u) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    if (!loads) {
        EXPECT_GT(run.err.size(), expected.size() + 1) << "the system's reason";
    }
    EXPECT_FALSE(fs::exists(dir.file("out.wav")));
}

INSTANTIATE_TEST_SUITE_P(Table, RenderModuleFault, ::testing::ValuesIn(moduleFaults),
                         fixture::CaseName());

// A plug-in that writes no text for its names and values: the summary shows them empty.
TEST(RenderModule, APlugInThatWritesNoTextShowsEmptyTexts) {
    fixture::ScratchDir dir;
    fixture::writeFile(dir.file("in.wav"), shortStereo());
    const fixture::ToolRun run = fixture::runTool(
        {dir.file("in.wav"), dir.file("out.wav"), "--module", host::besideProgram("fake_plugin.dll")});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("\n    0                                      0.0000\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find('\x7F'), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("follows pitches"), std::string::npos) << "that is this effect's figure";
}

}  // namespace
