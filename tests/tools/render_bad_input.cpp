// Bad input files and options: each gives its one-line error, a non-zero exit and no output
// file (not even a partial one beside it).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <filesystem>

#include "host/utf8_text.h"
#include "case_names.h"
#include "wav_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using fixture::put16;
using fixture::put32;

const fixture::WavFormat base{1, 16, 2, 48000, false};
// Offsets in `base`: the fmt chunk's header at 12 and body at 20, the data chunk's header.
constexpr std::size_t data = 36;

// A well-formed 16-bit stereo file of 200 samples, so 100 frames of 4 bytes and a 400-byte data
// chunk; most cases below corrupt one field of it in place.
Bytes valid() { return fixture::wavBytes(base, std::vector<double>(200, 1000.0)); }
// Zero samples in the given format, for the cases where the format itself is what gets refused
// rather than a field patched afterwards.
Bytes withFormat(const fixture::WavFormat& format) {
    return fixture::wavBytes(format, std::vector<double>(200, 0.0));
}

// A valid file under the identifier of a form with 64-bit sizes, its 32-bit size field unused
// as that form leaves it.
Bytes wideForm(const char* id) {
    // The size field at 4 gets all ones, while the fmt and data chunks stay those of a valid file,
    // so only the identifier decides the refusal.
    Bytes b = valid();
    std::memcpy(b.data(), id, 4);
    put32(b, 4, 0xFFFFFFFFu);
    return b;
}

// One refused run: `input` builds the bytes written as in.wav, `options` follow the input and
// output paths, and `error` only has to appear somewhere in the message.
struct Case {
    const char* name;
    Bytes (*input)();
    std::vector<std::string> options;
    const char* error;
};

// Patched offsets follow `base`: 11 is the last byte of the WAVE identifier, 16 the fmt size, 20
// the format code, 32 the block align. Partial frame: 398 bytes is not a multiple of the 4-byte
// frame. Past the end: resizing to data + 11 leaves 3 audio bytes, under one frame.
const Case cases[] = {
    {"empty file", [] { return Bytes(); }, {}, "not a RIFF/WAVE file"},
    {"text file", [] { Bytes b(64, 'x'); return b; }, {}, "not a RIFF/WAVE file"},
    {"RF64", [] { return wideForm("RF64"); }, {}, "RF64 file (a WAV with 64-bit sizes) is not supported: convert it to a plain RIFF/WAVE file, which holds up to 4 GiB"},
    {"BW64", [] { return wideForm("BW64"); }, {}, "BW64 file (a WAV with 64-bit sizes) is not supported: convert it"},
    {"RIFF but not WAVE", [] { Bytes b = valid(); b[11] = 'X'; return b; }, {}, "not a RIFF/WAVE file"},
    {"ADPCM", [] { Bytes b = valid(); put16(b, 20, 2); return b; }, {}, "ADPCM WAV is not supported (this tool reads PCM 16, 24, 32 bit and 32-bit float)"},
    {"MP3", [] { Bytes b = valid(); put16(b, 20, 0x55); return b; }, {}, "MP3 WAV is not supported"},
    {"unknown format code", [] { Bytes b = valid(); put16(b, 20, 0x1234); return b; }, {}, "WAV with format code 0x1234 is not supported"},
    {"8-bit PCM", [] { return withFormat({1, 8, 2, 48000, false}); }, {}, "8-bit PCM WAV is not supported"},
    {"64-bit float", [] { return withFormat({3, 64, 2, 48000, false}); }, {}, "64-bit float WAV is not supported"},
    {"unknown subformat", [] { Bytes b = withFormat({1, 16, 2, 48000, true}); b[50] ^= 1; return b; }, {}, "extensible WAV with an unknown subformat is not supported"},
    {"short extensible", [] { Bytes b = withFormat({1, 16, 2, 48000, false}); put16(b, 20, 0xFFFE); return b; }, {}, "extensible fmt chunk is too short (16 bytes, 40 needed)"},
    {"three channels", [] { return withFormat({1, 16, 3, 48000, false}); }, {}, "unsupported channel count 3"},
    {"8 kHz", [] { return withFormat({1, 16, 2, 8000, false}); }, {}, "unsupported sample rate 8000 Hz"},
    {"short fmt", [] { Bytes b = valid(); put32(b, 16, 14); return b; }, {}, "fmt chunk is too short (14 bytes)"},
    {"wrong block align", [] { Bytes b = valid(); put16(b, 32, 6); return b; }, {}, "inconsistent fmt chunk: block align 6"},
    {"no fmt", [] { Bytes b = valid(); b[12] = 'X'; return b; }, {}, "no fmt chunk"},
    {"no data", [] { Bytes b = valid(); b.resize(data); return b; }, {}, "no data chunk"},
    {"data claimed past the end, under a frame there", [] { Bytes b = valid(); put32(b, data + 4, 0xFFFFFFFFu); b.resize(data + 11); return b; }, {}, "data chunk holds no audio"},
    {"partial frame", [] { Bytes b = valid(); put32(b, data + 4, 398); return b; }, {}, "not a whole number of 4-byte frames"},
    {"empty data", [] { Bytes b = valid(); put32(b, data + 4, 0); b.resize(data + 8); return b; }, {}, "data chunk holds no audio"},
    {"chunk past the end", [] { Bytes b = valid(); b[12] = 'L'; put32(b, 16, 0x7FFFFFF0u); return b; }, {}, "chunk 'Lmt ' runs past the end of the file"},
    {"unknown parameter name", valid, {"--param", "Retune Sped=0.2"}, "unknown parameter 'Retune Sped'"},
    {"parameter index too high", valid, {"--param", "7=0.5"}, "unknown parameter '7'"},
    {"parameter value above 1", valid, {"--param", "0=1.5"}, "--param 0=1.5: value out of range (0 to 1)"},
    {"parameter without value", valid, {"--param", "Humanize"}, "--param needs NAME=VALUE"},
    {"parameter with an empty value", valid, {"--param", "0= "}, "--param needs NAME=VALUE"},
    {"parameter not a number", valid, {"--param", "0=0.2abc"}, "--param 0=0.2abc: the value '0.2abc' is not a number"},
    {"parameter NaN", valid, {"--param", "Humanize=nan"}, "the value 'nan' is not a number"},
    {"parameter infinite", valid, {"--param", "0=inf"}, "--param 0=inf: value out of range (0 to 1)"},
    {"retune above 60 ms", valid, {"--retune-ms", "75"}, "--retune-ms 75 is out of range (0 to 60)"},
    {"gain above 12 dB", valid, {"--gain-db", "12.5"}, "--gain-db 12.5 is out of range (-12 to 12)"},
    {"humanize not a number", valid, {"--humanize", "lots"}, "--humanize needs a number, not 'lots'"},
    {"warmth NaN", valid, {"--warmth", "nan"}, "--warmth needs a number, not 'nan'"},
    {"humanize infinite", valid, {"--humanize", "-inf"}, "--humanize -inf is out of range (0 to 100)"},
    {"retune 2 ms", valid, {"--retune-ms", "2"}, "--retune-ms 2: the effect shows every speed below 3 ms as \"0 ms (Robot)\""},
    {"unknown key", valid, {"--key", "H"}, "--key needs a note name"},
    {"unknown scale", valid, {"--scale", "lydian"}, "--scale needs chromatic, major, minor"},
    {"bypass maybe", valid, {"--bypass", "maybe"}, "--bypass needs on or off"},
    {"block zero", valid, {"--block", "0"}, "--block 0 is out of range (1 to 16384)"},
    {"block fraction", valid, {"--block", "2.5"}, "--block needs a whole number"},
    {"block not a number", valid, {"--block", "many"}, "--block needs a number of frames, not 'many'"},
    {"block huge", valid, {"--block", "1e20"}, "--block 1e20 is out of range"},
    {"unknown option", valid, {"--speed", "3"}, "unknown option --speed"},
    {"option without value", valid, {"--key"}, "--key needs a value"},
    {"picture over the input", valid, {"--editor-png", "in.wav"}, "--editor-png must name a file other"},
};

// Test names and failure lines show the case's name rather than its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Each case in `cases` becomes one test, named by fixture::CaseName from its `name`.
class RenderBadInput : public ::testing::TestWithParam<Case> {};

// Every run gets its own scratch folder, so the only file expected there afterwards is the input
// itself.
TEST_P(RenderBadInput, FailsWithItsMessageAndWritesNothing) {
    const Case& c = GetParam();
    fixture::ScratchDir dir;
    fixture::writeFile(dir.file("in.wav"), c.input());
    std::vector<std::string> args = {dir.file("in.wav"), dir.file("out.wav")};
    // The option value "in.wav" is replaced by the input's full path, so --editor-png names the
    // same file as the input.
    for (const std::string& option : c.options)
        args.push_back(option == "in.wav" ? dir.file(option) : option);

    const fixture::ToolRun run = fixture::runTool(args);
    EXPECT_NE(run.code, 0);
    // Matching a part of the message keeps the expected texts short where the tool goes on with
    // more detail.
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    // The first newline must be the last character, so the message is one line ending in exactly
    // one newline.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    // rfind from position 0 matches only at the start, so this checks the prefix.
    EXPECT_EQ(run.err.rfind("vireska-render: error: ", 0), 0u) << run.err;
    // Any other entry, such as out.wav or a temporary file beside it, fails with "left behind".
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("")))
        EXPECT_EQ(entry.path().filename(), "in.wav") << "left behind";
}

// A folder that does not exist under the scratch folder makes creating the output fail; the
// message must name the path as given.
TEST(RenderBadOutput, AnOutputInAMissingFolderFailsCleanly) {
    fixture::ScratchDir dir;
    fixture::writeFile(dir.file("in.wav"), valid());
    const fixture::ToolRun run = fixture::runTool({dir.file("in.wav"), dir.file("no/such/out.wav")});
    EXPECT_NE(run.code, 0);
    EXPECT_NE(run.err.find("cannot create output file '" + dir.file("no/such/out.wav") + "'"),
              std::string::npos)
        << run.err;
}

// An 8-bit input is refused after an older out.wav of 3 bytes exists, and that file must keep its
// size.
TEST(RenderBadOutput, AFailedRenderLeavesAnEarlierOutputAlone) {
    fixture::ScratchDir dir;
    fixture::writeFile(dir.file("in.wav"), withFormat({1, 8, 2, 48000, false}));
    fixture::writeFile(dir.file("out.wav"), Bytes{'o', 'l', 'd'});
    EXPECT_NE(fixture::runTool({dir.file("in.wav"), dir.file("out.wav")}).code, 0);
    EXPECT_EQ(std::filesystem::file_size(dir.file("out.wav")), 3u);
}

// Faults of the input file itself, each in its own words: missing, a folder, or held by a
// program that lets no one else open it (the system's reason is passed on).
enum class InputFault { Missing, Folder, Held };

// The expected message is built from the actual scratch path, so the table holds only the text
// around it.
struct FaultCase {
    const char* name;
    InputFault fault;
    const char* before;  // the message is before + the path as given + after
    const char* after;   // for Held, followed by the system's reason
};

const FaultCase faults[] = {
    {"missing", InputFault::Missing, "input file '", "' does not exist"},
    {"folder", InputFault::Folder, "input '", "' is a folder, not a file"},
    {"held", InputFault::Held, "cannot read input file '", "': "},
};

class RenderInputFile : public ::testing::TestWithParam<FaultCase> {};

// Missing writes nothing; Folder creates a directory at the input path; Held writes a valid file
// and keeps it open.
TEST_P(RenderInputFile, SaysWhatIsWrongWithIt) {
    const FaultCase& c = GetParam();
    fixture::ScratchDir dir;
    const std::string input = dir.file("in.wav");
    HANDLE held = INVALID_HANDLE_VALUE;
    if (c.fault == InputFault::Folder) std::filesystem::create_directory(input);
    if (c.fault == InputFault::Held) {
        fixture::writeFile(input, valid());
        // Share mode 0 lets no other handle open the file while `held` is open, so the tool's own
        // open fails and the system's reason is reported.
        held = CreateFileW(host::widened(input).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                           nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
    }
    const fixture::ToolRun run = fixture::runTool({input, dir.file("out.wav")});
    // The handle is closed right after the run, before any check can fail, so the scratch folder
    // can still be removed.
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    // Every input fault must exit with 1 exactly, not just any non-zero code.
    EXPECT_EQ(run.code, 1);
    const std::string expected = std::string("vireska-render: error: ") + c.before + input + c.after;
    if (c.fault == InputFault::Held) {
        // For Held, only the start is fixed, since the system's wording after ": " varies.
        EXPECT_EQ(run.err.rfind(expected, 0), 0u) << run.err;
        // More than the prefix plus the newline means some reason text followed the colon.
        EXPECT_GT(run.err.size(), expected.size() + 1) << "the system's reason: " << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    } else {
        // Missing and folder messages are compared whole, newline included.
        EXPECT_EQ(run.err, expected + "\n");
    }
    // No output file may appear whatever the fault.
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.wav")));
}

// CaseName turns "missing", "folder" and "held" into the test name suffixes; names with spaces,
// such as "RIFF but not WAVE", become RIFF_but_not_WAVE.
INSTANTIATE_TEST_SUITE_P(Table, RenderInputFile, ::testing::ValuesIn(faults),
                         fixture::CaseName());

INSTANTIATE_TEST_SUITE_P(Table, RenderBadInput, ::testing::ValuesIn(cases),
                         fixture::CaseName());

}  // namespace
