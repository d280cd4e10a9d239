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

// A module that cannot serve: each says why in words about the file, and nothing is written.
enum class ModuleFile { BesideProgram, Scratch, ScratchFolder };

struct ModuleFault {
    const char* name;
    const char* module;  // beside the program, or a file (or folder) made in the scratch folder
    ModuleFile where;
    std::vector<std::uint8_t> bytes;  // of the file made in the scratch folder
    const char* error;                // after "vireska-render: error: " and the module's name
};

const std::vector<std::uint8_t> elfStart = {0x7F, 'E', 'L', 'F', 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};

const ModuleFault moduleFaults[] = {
    {"no entry point", "fake_no_entry.dll", ModuleFile::BesideProgram, {},
     "' is not a VST 2.4 plug-in: it has no VSTPluginMain entry point"},
    {"no VST magic", "fake_no_magic.dll", ModuleFile::BesideProgram, {},
     "' is not a VST 2.4 plug-in: its descriptor lacks the VST magic ('VstP')"},
    {"damaged module", "not_a_module.dll", ModuleFile::Scratch, {'M', 'Z', '?'},
     "': it is not a 64-bit Windows DLL (a 32-bit one, or damaged)"},
    {"a WAV file", "take.wav", ModuleFile::Scratch, fixture::wavBytes({}, {0, 0}),
     "': it is not a Windows DLL"},
    {"a Linux program", "vireska-render", ModuleFile::Scratch, elfStart,
     "': it is a Linux program or library, not a Windows DLL"},
    {"a folder", "modules", ModuleFile::ScratchFolder, {}, "': it is a folder, not a DLL"},
    {"missing", "no_such_module.dll", ModuleFile::Scratch, {}, "': it does not exist"},
};

void PrintTo(const ModuleFault& c, std::ostream* os) { *os << c.name; }

class RenderModuleFault : public ::testing::TestWithParam<ModuleFault> {};

TEST_P(RenderModuleFault, SaysWhyAndWritesNothing) {
    const ModuleFault& c = GetParam();
    fixture::ScratchDir dir;
    fixture::writeFile(dir.file("in.wav"), shortStereo());
    const bool loads = c.where == ModuleFile::BesideProgram;
    const std::string module = loads ? host::besideProgram(c.module) : dir.file(c.module);
    if (c.where == ModuleFile::ScratchFolder) fs::create_directory(module);
    if (!c.bytes.empty()) fixture::writeFile(module, c.bytes);

    const fixture::ToolRun run =
        fixture::runTool({dir.file("in.wav"), dir.file("out.wav"), "--module", module});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, std::string("vireska-render: error: ") +
                           (loads ? "module '" : "cannot load module '") + module + c.error + "\n");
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
