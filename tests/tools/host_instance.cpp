// The host library drives a module as a real host does: the call sequence from the entry point
// to effClose (once, on every path), the refusal of modules that are not plug-ins with the
// reason, and texts as the module wrote them (nothing written reads as empty).
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "host/owned_instance.h"
#include "case_names.h"
#include "wav_fixture.h"

namespace {

using Calls = std::vector<std::pair<VstInt32, VstInt32>>;
constexpr VstInt32 entryMark = -1, processMark = -2;  // as the stand-in module records them

host::Module& recordingModule() {
    static host::Module module(host::besideProgram("fake_plugin.dll"));
    return module;
}

// Everything the stand-in module saw since the program started.
Calls recordedCalls() {
    using Reader = int (*)(const VstInt32**);
    auto read = reinterpret_cast<Reader>(
        reinterpret_cast<void*>(GetProcAddress(recordingModule().handle(), "fakeCalls")));
    const VstInt32* list = nullptr;
    const int n = read != nullptr ? read(&list) : 0;
    Calls calls;
    for (int i = 0; i + 1 < n; i += 2) calls.emplace_back(list[i], list[i + 1]);
    return calls;
}

Calls callsSince(std::size_t first) {
    const Calls all = recordedCalls();
    return Calls(all.begin() + std::ptrdiff_t(std::min(first, all.size())), all.end());
}

host::OwnedInstance openStandIn() {
    std::string error;
    host::OwnedInstance plugin = host::OwnedInstance::open(recordingModule(), error);
    EXPECT_TRUE(plugin) << recordingModule().loadError() << error;
    return plugin;
}

TEST(HostInstance, DrivesTheModuleInAHostsOrder) {
    const std::size_t before = recordedCalls().size();
    {
        host::OwnedInstance plugin = openStandIn();
        ASSERT_TRUE(plugin);
        plugin.resume(44100.0f, 256);
        float in[256] = {}, out[256] = {};
        float* inputs[2] = {in, in};
        float* outputs[2] = {out, out};
        plugin.processReplacing(inputs, outputs, 256);
        host::OwnedInstance moved = std::move(plugin);  // the new owner closes, once
        EXPECT_FALSE(plugin);
    }
    const Calls expected = {{entryMark, 0},      {effOpen, 0},         {effSetSampleRate, 0},
                            {effSetBlockSize, 256}, {effMainsChanged, 1}, {processMark, 0},
                            {effMainsChanged, 0}, {effClose, 0}};
    EXPECT_EQ(callsSince(before), expected);
}

TEST(HostInstance, CloseIsSentOnceAndEndsTheOwnership) {
    const std::size_t before = recordedCalls().size();
    {
        host::OwnedInstance plugin = openStandIn();
        ASSERT_TRUE(plugin);
        plugin.close();
        plugin.close();
        EXPECT_FALSE(plugin);
        EXPECT_NE(plugin.effect(), nullptr);  // still there to look at
    }
    const Calls expected = {{entryMark, 0}, {effOpen, 0}, {effClose, 0}};
    EXPECT_EQ(callsSince(before), expected);
}

TEST(HostInstance, TextsAreWhatTheModuleWrote) {
    const host::OwnedInstance plugin = openStandIn();
    ASSERT_TRUE(plugin);
    // The stand-in answers 1 and writes nothing.
    EXPECT_EQ(plugin.paramName(0), "");
    EXPECT_EQ(plugin.paramDisplay(0), "");
    EXPECT_EQ(plugin.effectName(), "");
}

enum class Kind { StandIn, Text, Missing };

struct NotAPlugin {
    const char* name;
    const char* file;
    Kind kind;  // a stand-in module beside the program, or a file in a scratch folder
    const char* openError;  // for the stand-ins, which load
};

const NotAPlugin notPlugins[] = {
    {"no entry point", "fake_no_entry.dll", Kind::StandIn, "no VSTPluginMain entry point"},
    {"no magic", "fake_no_magic.dll", Kind::StandIn, "lacks the VST magic"},
    {"text file", "not_a_module.dll", Kind::Text, ""},
    {"missing file", "no_such_module.dll", Kind::Missing, ""},
};

void PrintTo(const NotAPlugin& c, std::ostream* os) { *os << c.name; }

class HostRefuses : public ::testing::TestWithParam<NotAPlugin> {};

TEST_P(HostRefuses, WithTheReason) {
    const NotAPlugin& c = GetParam();
    fixture::ScratchDir dir;
    const std::string path = c.kind == Kind::StandIn ? host::besideProgram(c.file) : dir.file(c.file);
    if (c.kind == Kind::Text) fixture::writeFile(path, {'M', 'Z', 'n', 'o'});
    host::Module module(path);
    if (c.kind != Kind::StandIn) {
        EXPECT_FALSE(module.loaded());
        EXPECT_FALSE(module.loadError().empty());  // the system's words, whatever they are
        return;
    }
    ASSERT_TRUE(module.loaded()) << module.loadError();
    std::string error;
    EXPECT_FALSE(host::OwnedInstance::open(module, error));
    EXPECT_NE(error.find(c.openError), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Table, HostRefuses, ::testing::ValuesIn(notPlugins),
                         fixture::CaseName());

TEST(HostModule, LoadsFromAPathWithLettersBeyondAscii) {
    fixture::ScratchDir dir;
    const std::filesystem::path folder =
        std::filesystem::u8path(dir.file("")) / std::filesystem::u8path("modül 日本");
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::filesystem::u8path(host::defaultModulePath()),
                               folder / "TolvexVireska.dll");
    {
        host::Module module((folder / "TolvexVireska.dll").u8string());
        ASSERT_TRUE(module.loaded()) << module.loadError();
        std::string error;
        const host::OwnedInstance plugin = host::OwnedInstance::open(module, error);
        ASSERT_TRUE(plugin) << error;
        EXPECT_EQ(plugin.effectName(), "Tolvex Vireska");
    }
}

}  // namespace
