// The render tool with a user's files: it never writes over its input, however the output
// is named; a render stopped by Ctrl-C, Ctrl-Break or a console close removes its partial
// file and leaves an earlier output as it was; partial names are new each run and a partial
// left by a killed run changes nothing; a picture that fails after the WAV says so.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "host/utf8_text.h"
#include "host/vst_host.h"
#include "render/interrupt.h"
#include "render/pending_file.h"
#include "case_names.h"
#include "wav_fixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes shortInput() {
    return fixture::wavBytes({1, 16, 2, 48000, false}, std::vector<double>(4000, 700.0));
}

Bytes contents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::set<std::string> listing(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        names.insert(fs::relative(entry.path(), dir).generic_string());
    return names;
}

// Another name for the file `target` (UTF-8 both).
bool hardLink(const std::string& link, const std::string& target) {
    return CreateHardLinkW(host::widened(link).c_str(), host::widened(target).c_str(), nullptr);
}

// The process's working folder for one test.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& dir) : before_(fs::current_path()) {
        fs::current_path(dir);
    }
    ~WorkingFolder() { fs::current_path(before_); }

private:
    fs::path before_;
};

// Another name for in.wav inside the scratch folder (whose working folder the test is in).
struct OtherName {
    const char* name;
    std::string (*make)(const fixture::ScratchDir& dir);
};

const OtherName otherNames[] = {
    {"same name", [](const fixture::ScratchDir& d) { return d.file("in.wav"); }},
    {"hard link",
     [](const fixture::ScratchDir& d) {
         const std::string link = d.file("link.wav");
         EXPECT_TRUE(hardLink(link, d.file("in.wav")));
         return link;
     }},
    {"relative path", [](const fixture::ScratchDir&) { return std::string("in.wav"); }},
    {"dot segments",
     [](const fixture::ScratchDir& d) {
         fs::create_directory(d.file("sub"));
         return d.file("sub\\..\\.\\in.wav");
     }},
    {"forward slashes",
     [](const fixture::ScratchDir& d) {
         std::string path = d.file("in.wav");
         for (char& ch : path)
             if (ch == '\\') ch = '/';
         return path;
     }},
};

void PrintTo(const OtherName& c, std::ostream* os) { *os << c.name; }

class RenderOutputIsInput : public ::testing::TestWithParam<OtherName> {};

TEST_P(RenderOutputIsInput, IsRefusedAndTheInputStaysAsItWas) {
    fixture::ScratchDir dir;
    fixture::writeFile(dir.file("in.wav"), shortInput());
    const WorkingFolder here(dir.file(""));
    const std::string output = GetParam().make(dir);
    const std::set<std::string> before = listing(dir.file(""));

    const fixture::ToolRun run = fixture::runTool({dir.file("in.wav"), output});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, "vireska-render: error: the output '" + output + "' is the input file '" +
                           dir.file("in.wav") + "'; name another output file\n");
    EXPECT_EQ(contents(dir.file("in.wav")), shortInput());
    EXPECT_EQ(listing(dir.file("")), before);
}

INSTANTIATE_TEST_SUITE_P(Table, RenderOutputIsInput, ::testing::ValuesIn(otherNames),
                         fixture::CaseName());

TEST(RenderOutputIsInput, AnInputGivenRelativelyIsFoundToo) {
    fixture::ScratchDir dir;
    fixture::writeFile(dir.file("in.wav"), shortInput());
    const WorkingFolder here(dir.file(""));
    EXPECT_EQ(fixture::runTool({"in.wav", dir.file("in.wav")}).code, 2);
    EXPECT_EQ(contents(dir.file("in.wav")), shortInput());
}

TEST(RenderPictureName, MayBeNeitherTheInputNorTheOutput) {
    fixture::ScratchDir dir;
    fixture::writeFile(dir.file("in.wav"), shortInput());
    ASSERT_TRUE(hardLink(dir.file("link.png"), dir.file("in.wav")));
    for (const std::string& picture : {dir.file("link.png"), dir.file("OUT.wav")}) {
        const fixture::ToolRun run =
            fixture::runTool({dir.file("in.wav"), dir.file("out.wav"), "--editor-png", picture});
        EXPECT_EQ(run.code, 2) << picture;
        EXPECT_NE(run.err.find("--editor-png must name a file other than the input and the output"),
                  std::string::npos)
            << run.err;
        EXPECT_FALSE(fs::exists(dir.file("out.wav")));
    }
    EXPECT_EQ(contents(dir.file("in.wav")), shortInput());
}

TEST(RenderPartialFiles, AreNamedAnewForEachRunAndNeverReused) {
    fixture::ScratchDir dir;
    std::string first, second;
    {
        render::PendingFile a(dir.file("out.wav"), "output file 'out.wav'");
        render::PendingFile b(dir.file("out.wav"), "output file 'out.wav'");
        std::string error;
        ASSERT_TRUE(a.create(error)) << error;
        ASSERT_TRUE(b.create(error)) << error;
        first = a.temporary();
        second = b.temporary();
        EXPECT_NE(first, second);
        EXPECT_EQ(first.rfind(dir.file("out.wav."), 0), 0u) << first;
        EXPECT_TRUE(fs::exists(first) && fs::exists(second));
    }
    EXPECT_FALSE(fs::exists(first) || fs::exists(second)) << "uncommitted partials are removed";
}

TEST(RenderPartialFiles, LeftByAKilledRunChangeNothing) {
    fixture::ScratchDir dir;
    fixture::writeFile(dir.file("in.wav"), shortInput());
    // Names an earlier tool gave (target.pid.partial) and names of today's form.
    const std::vector<std::string> stale = {"out.wav.32.partial", "out.wav.20-5f3a1c-0.partial",
                                            "out.wav.partial"};
    for (const std::string& name : stale) fixture::writeFile(dir.file(name), {'s', 't', 'a', 'l', 'e'});

    const fixture::ToolRun run = fixture::runTool({dir.file("in.wav"), dir.file("out.wav")});
    ASSERT_EQ(run.code, 0) << run.err;
    fixture::FloatStereo out;
    ASSERT_TRUE(fixture::readFloatStereo(dir.file("out.wav"), out));
    EXPECT_EQ(out.left.size(), 2000u);
    for (const std::string& name : stale)
        EXPECT_EQ(contents(dir.file(name)), (Bytes{'s', 't', 'a', 'l', 'e'})) << name;
    EXPECT_EQ(listing(dir.file("")).size(), stale.size() + 2);
}

// Output and input names against what the file system holds. Under Wine a name reaches an
// existing file whatever its letter case (and without its trailing dots), which on a
// case-sensitive file system is another file: such an output is refused and the other file
// stays; such an input "does not exist". Output faults known before rendering (a folder, a
// missing folder) are refused before any audio is processed: nothing is printed on the
// standard output, whose first line comes just before the render.
struct NameCase {
    const char* name;
    std::vector<std::string> present;  // files made first (with "other" in them); "x/": a folder
    std::string input;                 // empty: in.wav, a valid WAV
    std::string output;
    std::string picture;  // empty: none
    int code;
    const char* error;  // the message after "vireska-render: error: ", with NAME and REACHED
                        // standing for the name given and the Unix file reached
};

const NameCase nameCases[] = {
    {"output differs in case from a file", {"take-out.wav"}, "", "TAKE-OUT.wav", "", 2,
     "cannot write output file 'NAME' under that exact name: through Wine it reaches "
     "'REACHED/take-out.wav', another file on this file system (Wine ignores letter case and "
     "trailing dots and spaces); name another file"},
    {"output is the input in another case", {}, "", "IN.WAV", "", 2,
     "cannot write output file 'NAME' under that exact name: through Wine it reaches "
     "'REACHED/in.wav', another file on this file system (Wine ignores letter case and "
     "trailing dots and spaces); name another file"},
    {"output folder in another case", {"takes/"}, "", "Takes\\out.wav", "", 2,
     "cannot write output file 'NAME' under that exact name: through Wine it reaches "
     "'REACHED/takes/out.wav', another file on this file system (Wine ignores letter case and "
     "trailing dots and spaces); name another file"},
    {"output with a trailing dot", {"out.wav"}, "", "out.wav.", "", 2,
     "cannot write output file 'NAME' under that exact name: through Wine it reaches "
     "'REACHED/out.wav', another file on this file system (Wine ignores letter case and "
     "trailing dots and spaces); name another file"},
    {"picture differs in case from a file", {"editor.png"}, "", "out.wav", "EDITOR.png", 2,
     "cannot write picture 'NAME' under that exact name: through Wine it reaches "
     "'REACHED/editor.png', another file on this file system (Wine ignores letter case and "
     "trailing dots and spaces); name another file"},
    {"input differs in case from a file", {"take.wav"}, "TAKE.wav", "out.wav", "", 1,
     "input file 'NAME' does not exist (through Wine the name reaches 'REACHED/take.wav', "
     "another file on this file system)"},
    {"output is a folder", {"out.wav/"}, "", "out.wav", "", 2,
     "cannot write output file 'NAME': it is a folder; name a file"},
    {"output in a missing folder", {}, "", "no\\such\\out.wav", "", 1,
     "cannot create output file 'NAME': "},
    {"picture is a folder", {"editor.png/"}, "", "out.wav", "editor.png", 2,
     "cannot write picture 'NAME': it is a folder; name a file"},
    {"picture in a missing folder", {}, "", "out.wav", "no\\such\\editor.png", 1,
     "cannot create picture 'NAME': "},
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

// The scratch folder's Unix name, as Wine shows it.
std::string unixFolder(const fixture::ScratchDir& dir) {
    using ToUnix = char*(CDECL*)(const WCHAR*);
    const auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (toUnix == nullptr) return std::string();
    char* name = toUnix(fs::path(dir.file("")).wstring().c_str());
    std::string folder = name != nullptr ? name : "";
    HeapFree(GetProcessHeap(), 0, name);
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string replaced(std::string text, const std::string& word, const std::string& by) {
    const std::size_t at = text.find(word);
    if (at != std::string::npos) text.replace(at, word.size(), by);
    return text;
}

class RenderNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(RenderNames, NeverReachAnotherFileAndFailBeforeTheRender) {
    const NameCase& c = GetParam();
    fixture::ScratchDir dir;
    fixture::writeFile(dir.file("in.wav"), shortInput());
    for (const std::string& name : c.present) {
        if (name.back() == '/') fs::create_directory(dir.file(name.substr(0, name.size() - 1)));
        else fixture::writeFile(dir.file(name), {'o', 't', 'h', 'e', 'r'});
    }
    const std::set<std::string> before = listing(dir.file(""));
    const std::string input = dir.file(c.input.empty() ? "in.wav" : c.input);
    const std::string output = dir.file(c.output);
    std::vector<std::string> args = {input, output};
    if (!c.picture.empty()) args.insert(args.end(), {"--editor-png", dir.file(c.picture)});

    const fixture::ToolRun run = fixture::runTool(args);
    EXPECT_EQ(run.code, c.code);
    // The message names the file at fault: a named input, else the picture, else the output.
    const std::string shown = !c.input.empty()     ? input
                              : !c.picture.empty() ? dir.file(c.picture)
                                                   : output;
    const std::string expected =
        replaced(replaced(c.error, "NAME", shown), "REACHED", unixFolder(dir));
    EXPECT_EQ(run.err.rfind("vireska-render: error: " + expected, 0), 0u) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_EQ(run.out, "") << "refused before the render";
    EXPECT_EQ(listing(dir.file("")), before) << "nothing written, nothing left behind";
    for (const std::string& name : c.present) {
        if (name.back() != '/') {
            EXPECT_EQ(contents(dir.file(name)), (Bytes{'o', 't', 'h', 'e', 'r'})) << name;
        }
    }
    EXPECT_EQ(contents(dir.file("in.wav")), shortInput());
}

INSTANTIATE_TEST_SUITE_P(FileSystemCases, RenderNames, ::testing::ValuesIn(nameCases),
                         fixture::CaseName());

// A name as long as the file system takes (255 bytes, in letters of two bytes each too) is
// written: the partial file's name is cut to fit beside it.
TEST(RenderNames, AsLongAsTheFileSystemTakesAreWritten) {
    fixture::ScratchDir dir;
    fixture::writeFile(dir.file("in.wav"), shortInput());
    std::string twoByteLetters;
    for (int i = 0; i < 125; ++i) twoByteLetters += "\xC3\xA9";  // é
    for (const std::string& name : {std::string(251, 'x') + ".wav", twoByteLetters + ".wav"}) {
        const std::string output = (fs::u8path(dir.file("")) / fs::u8path(name)).u8string();
        const fixture::ToolRun run = fixture::runTool({dir.file("in.wav"), output});
        ASSERT_EQ(run.code, 0) << run.err;
        fixture::FloatStereo out;
        ASSERT_TRUE(fixture::readFloatStereo(fs::u8path(output), out));
        EXPECT_EQ(out.left.size(), 2000u);
    }
    EXPECT_EQ(listing(dir.file("")).size(), 3u) << "no partial file left";
}

// The console's events that end a render, sent as the console sends them: to the handler on
// a thread of its own, while the command renders on this one.
struct StopEvent {
    const char* name;
    DWORD event;
};

const StopEvent stopEvents[] = {
    {"ctrl_c", CTRL_C_EVENT},
    {"ctrl_break", CTRL_BREAK_EVENT},
    {"console_close", CTRL_CLOSE_EVENT},
};

void PrintTo(const StopEvent& c, std::ostream* os) { *os << c.name; }

bool partialWithAudio(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".partial" && entry.file_size() > 1000000) return true;
    return false;
}

class RenderStopped : public ::testing::TestWithParam<StopEvent> {};

TEST_P(RenderStopped, RemovesThePartialFileAndLeavesTheOutputAsItWas) {
    fixture::ScratchDir dir;
    fixture::writeLongTone(dir.file("in.wav"), 60.0);
    fixture::writeFile(dir.file("out.wav"), {'o', 'l', 'd'});
    std::atomic<int> answer{-1};
    std::thread console([&] {
        for (int waited = 0; waited < 30000 && !partialWithAudio(dir.file("")); waited += 5)
            Sleep(5);
        answer = int(render::answerConsoleEvent(GetParam().event));
    });
    const fixture::ToolRun run = fixture::runTool({dir.file("in.wav"), dir.file("out.wav")});
    console.join();

    EXPECT_EQ(answer, int(render::ConsoleAnswer::Taken))
        << "the handler waited for the clean-up and took the event";
    EXPECT_EQ(run.code, 130) << run.err;
    EXPECT_EQ(run.err, "vireska-render: error: interrupted; nothing was written to '" +
                           dir.file("out.wav") + "' and the partial file was removed\n");
    EXPECT_EQ(contents(dir.file("out.wav")), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(listing(dir.file("")), (std::set<std::string>{"in.wav", "out.wav"}));
}

INSTANTIATE_TEST_SUITE_P(Events, RenderStopped, ::testing::ValuesIn(stopEvents),
                         fixture::CaseName());

// Outside a command nothing needs cleaning up, but the system's default would end the process
// with 0 under Wine: the handler ends it with 130 itself. Other events keep the default.
TEST(RenderStopped, OutsideARenderTheProcessEndsAsInterrupted) {
    for (DWORD event : {DWORD(CTRL_C_EVENT), DWORD(CTRL_BREAK_EVENT), DWORD(CTRL_CLOSE_EVENT)})
        EXPECT_EQ(render::answerConsoleEvent(event), render::ConsoleAnswer::EndProcess) << event;
    for (DWORD event : {DWORD(CTRL_LOGOFF_EVENT), DWORD(CTRL_SHUTDOWN_EVENT)})
        EXPECT_EQ(render::answerConsoleEvent(event), render::ConsoleAnswer::PassOn) << event;
}

// A picture that cannot be made after the WAV was written: the WAV stays, the message says
// so, and the exit code (3) tells it from a failed render.
struct PictureFault {
    const char* name;
    bool standInModule;  // the stand-in effect has no editor
    const char* picture;
    const char* reason;
};

const PictureFault pictureFaults[] = {
    {"no editor", true, "editor.png", "the effect has no editor"},
};

void PrintTo(const PictureFault& c, std::ostream* os) { *os << c.name; }

class RenderPictureFails : public ::testing::TestWithParam<PictureFault> {};

TEST_P(RenderPictureFails, AfterTheWavSaysTheWavIsThere) {
    const PictureFault& c = GetParam();
    fixture::ScratchDir dir;
    fixture::writeFile(dir.file("in.wav"), shortInput());
    std::vector<std::string> args = {dir.file("in.wav"), dir.file("out.wav"), "--editor-png",
                                     dir.file(c.picture)};
    if (c.standInModule) {
        args.push_back("--module");
        args.push_back(host::besideProgram("fake_plugin.dll"));
    }
    const fixture::ToolRun run = fixture::runTool(args);
    EXPECT_EQ(run.code, 3);
    EXPECT_EQ(run.err.rfind("vireska-render: error: " + std::string(c.reason), 0), 0u) << run.err;
    const std::string tail = "; the WAV '" + dir.file("out.wav") + "' was written\n";
    EXPECT_EQ(run.err.find(tail), run.err.size() - tail.size()) << run.err;
    fixture::FloatStereo out;
    ASSERT_TRUE(fixture::readFloatStereo(dir.file("out.wav"), out));
    EXPECT_EQ(out.left.size(), 2000u);
    EXPECT_NE(run.out.find("rendered    2000 frames"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("  editor"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Table, RenderPictureFails, ::testing::ValuesIn(pictureFaults),
                         fixture::CaseName());

// The file's identity (volume and index), which a rename keeps.
std::uint64_t fileIndex(const std::string& path) {
    const HANDLE file = CreateFileW(fs::path(path).wstring().c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    BY_HANDLE_FILE_INFORMATION info = {};
    const bool known = file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &info);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return known ? (std::uint64_t(info.nFileIndexHigh) << 32 | info.nFileIndexLow) : 0;
}

// A script's own pending file (made with the mode the result must have) becomes the output
// itself: the very file, renamed.
TEST(RenderGivenPendingFile, BecomesTheOutput) {
    fixture::ScratchDir dir;
    fixture::writeFile(dir.file("in.wav"), shortInput());
    fixture::writeFile(dir.file("out.wav"), {'o', 'l', 'd'});
    const std::string pending = dir.file("out.wav.script.partial");
    fixture::writeFile(pending, {});
    const std::uint64_t index = fileIndex(pending);
    ASSERT_NE(index, 0u);
    const fixture::ToolRun run = fixture::runTool(
        {"--output-pending", pending, dir.file("in.wav"), dir.file("out.wav")});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_FALSE(fs::exists(pending));
    EXPECT_EQ(fileIndex(dir.file("out.wav")), index);
    fixture::FloatStereo out;
    ASSERT_TRUE(fixture::readFloatStereo(dir.file("out.wav"), out));
    EXPECT_EQ(out.left.size(), 2000u);
}

// A command refused before the render removes the script's pending files too, so that none is
// left when the script itself was killed.
struct RefusedCommand {
    const char* name;
    int code;
    bool inputThere;
    const char* output;
};
const RefusedCommand refusedCommands[] = {
    {"MissingInput", 1, false, "out.wav"},
    {"OutputIsAFolder", 2, true, "folder"},
    {"OutputIsTheInput", 2, true, "in.wav"},
};
void PrintTo(const RefusedCommand& c, std::ostream* os) { *os << c.name; }

class RenderGivenPendingFiles : public ::testing::TestWithParam<RefusedCommand> {};

TEST_P(RenderGivenPendingFiles, AreRemovedByARefusedCommand) {
    const RefusedCommand& c = GetParam();
    fixture::ScratchDir dir;
    if (c.inputThere) fixture::writeFile(dir.file("in.wav"), shortInput());
    fs::create_directory(dir.file("folder"));
    const std::string wav = dir.file("out.wav.script.partial");
    const std::string png = dir.file("out.png.script.partial");
    fixture::writeFile(wav, {});
    fixture::writeFile(png, {});
    const fixture::ToolRun run =
        fixture::runTool({"--output-pending", wav, "--picture-pending", png, dir.file("in.wav"),
                          dir.file(c.output), "--editor-png", dir.file("out.png")});
    EXPECT_EQ(run.code, c.code) << run.err;
    EXPECT_FALSE(fs::exists(wav));
    EXPECT_FALSE(fs::exists(png));
}

INSTANTIATE_TEST_SUITE_P(Table, RenderGivenPendingFiles, ::testing::ValuesIn(refusedCommands),
                         fixture::CaseName());

}  // namespace
