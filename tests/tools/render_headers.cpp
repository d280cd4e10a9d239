// Headers as writers leave them, in each form: a recorder or stream stopped early leaves the
// sizes at 0xFFFFFFFF or claims more data than the file holds, and the tool reads the whole
// frames that are there with a one-line warning; an extensible header that contradicts itself
// is refused, one that is merely unusual is read.
#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <filesystem>

#include "host/utf8_text.h"
#include "render/wav_reader.h"
#include "case_names.h"
#include "wav_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Form {
    const char* name;
    fixture::WavFormat format;
};

const Form forms[] = {
    {"pcm16 stereo", {1, 16, 2, 48000, false}},
    {"pcm32 mono", {1, 32, 1, 44100, false}},
    {"extensible pcm24 mono", {1, 24, 1, 48000, true}},
    {"extensible float stereo", {3, 32, 2, 48000, true}},
};

constexpr int frames = 1000;
constexpr std::size_t fmtBody = 20;  // the fmt chunk's body in the fixture's files

std::size_t dataHeader(const fixture::WavFormat& f) { return f.extensible ? 60 : 36; }
std::uint32_t frameBytes(const fixture::WavFormat& f) { return f.channels * f.bits / 8u; }

// A ramp of codes (or values) that tells every frame from its neighbours.
std::vector<double> ramp(const fixture::WavFormat& f) {
    std::vector<double> v;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < f.channels; ++c)
            v.push_back(f.tag == 3 ? (i - 500) / 512.0 : double((i * 29 - 14500) * (c + 1)));
    return v;
}

double valueOf(const fixture::WavFormat& f, double stored) {
    return f.tag == 3 ? stored : stored / std::ldexp(1.0, f.bits - 1);
}

// What a header does to the file; `error` empty: the file reads, with `warns` the warning.
struct Kind {
    const char* name;
    bool extensibleOnly;
    void (*edit)(Bytes& b, const fixture::WavFormat& f);
    bool warns;
    const char* error;  // a printf pattern of the container's bits (for the valid-bits cases)
};

const Kind kinds[] = {
    {"streamed sizes", false,
     [](Bytes& b, const fixture::WavFormat& f) {
         fixture::put32(b, 4, 0xFFFFFFFFu);
         fixture::put32(b, dataHeader(f) + 4, 0xFFFFFFFFu);
         b.insert(b.end(), frameBytes(f) - 1, 0x55);  // a last frame the writer did not finish
     },
     true, ""},
    {"data larger than the file", false,
     [](Bytes& b, const fixture::WavFormat& f) {
         fixture::put32(b, dataHeader(f) + 4, 3 * frames * frameBytes(f));
     },
     true, ""},
    {"RIFF size unset", false,
     [](Bytes& b, const fixture::WavFormat&) { fixture::put32(b, 4, 0xFFFFFFFFu); }, false, ""},
    {"fewer valid bits", true,
     [](Bytes& b, const fixture::WavFormat& f) { fixture::put16(b, fmtBody + 18, f.bits - 4); },
     false, ""},
    {"valid bits above the container", true,
     [](Bytes& b, const fixture::WavFormat& f) { fixture::put16(b, fmtBody + 18, f.bits + 8); },
     false, "inconsistent extensible fmt chunk: %d valid bits in %d-bit samples"},
    {"no valid bits", true,
     [](Bytes& b, const fixture::WavFormat&) { fixture::put16(b, fmtBody + 18, 0); }, false,
     "inconsistent extensible fmt chunk: 0 valid bits in %d-bit samples"},
    {"extension size 0", true,
     [](Bytes& b, const fixture::WavFormat&) { fixture::put16(b, fmtBody + 16, 0); }, false,
     "inconsistent extensible fmt chunk: it declares an extension of 0 bytes, the extensible "
     "form has 22"},
};

struct Case {
    std::string name;
    const Form* form;
    const Kind* kind;
};

std::vector<Case> table() {
    std::vector<Case> cases;
    for (const Form& form : forms)
        for (const Kind& kind : kinds)
            if (form.format.extensible || !kind.extensibleOnly)
                cases.push_back({std::string(kind.name) + " " + form.name, &form, &kind});
    return cases;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string expectedError(const Case& c) {
    const fixture::WavFormat& f = c.form->format;
    char text[200];
    if (std::string(c.kind->name) == "valid bits above the container")
        std::snprintf(text, sizeof text, c.kind->error, f.bits + 8, int(f.bits));
    else
        std::snprintf(text, sizeof text, c.kind->error, int(f.bits));
    return text;
}

class RenderHeader : public ::testing::TestWithParam<Case> {};

TEST_P(RenderHeader, ReadsTheWholeFramesThereOrRefusesAContradiction) {
    const Case& c = GetParam();
    const fixture::WavFormat& f = c.form->format;
    fixture::ScratchDir dir;
    const std::vector<double> in = ramp(f);
    Bytes bytes = fixture::wavBytes(f, in);
    c.kind->edit(bytes, f);
    fixture::writeFile(dir.file("in.wav"), bytes);

    const fixture::ToolRun run =
        fixture::runTool({dir.file("in.wav"), dir.file("out.wav"), "--bypass", "on"});
    if (*c.kind->error != 0) {
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.err, "vireska-render: error: " + dir.file("in.wav") + ": " +
                               expectedError(c) + "\n");
        EXPECT_FALSE(std::filesystem::exists(dir.file("out.wav")));
        return;
    }
    ASSERT_EQ(run.code, 0) << run.err;
    if (c.kind->warns) {
        std::uint64_t claimed = 0;
        for (int i = 3; i >= 0; --i) claimed = claimed << 8 | bytes[dataHeader(f) + 4 + i];
        const std::size_t held = bytes.size() - dataHeader(f) - 8;
        EXPECT_EQ(run.err, "vireska-render: warning: " + dir.file("in.wav") +
                               ": the data chunk claims " + std::to_string(claimed) +
                               " bytes, the file holds " + std::to_string(held) +
                               " (a recording stopped early?); reading the 1000 whole frames "
                               "there\n");
    } else {
        EXPECT_EQ(run.err, "");
    }
    fixture::FloatStereo out;
    ASSERT_TRUE(fixture::readFloatStereo(dir.file("out.wav"), out));
    ASSERT_EQ(out.left.size(), std::size_t(frames));
    for (int i : {0, 1, frames - 1}) {
        const double stored = in[std::size_t(i) * f.channels];
        EXPECT_EQ(out.left[std::size_t(i)], float(valueOf(f, stored))) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(HeadersByForms, RenderHeader, ::testing::ValuesIn(table()),
                         fixture::CaseName());

}  // namespace

namespace {

// A file that truly holds more frames than a float stereo WAV can (sparse: no disk is used)
// is refused at once, without reading its audio.
TEST(RenderHeader, AFileHoldingMoreThanTheOutputCanIsRefused) {
    fixture::ScratchDir dir;
    Bytes header = fixture::wavBytes({1, 16, 2, 48000, false}, {});
    fixture::put32(header, 40, 0xFFFFFFF0u);
    const std::string input = dir.file("in.wav");
    HANDLE file = CreateFileW(host::widened(input).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0,
                              nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, header.data(), DWORD(header.size()), &written, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = LONGLONG(header.size()) + 0xFFFFFFF0ll;
    EXPECT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file));
    CloseHandle(file);

    const fixture::ToolRun run = fixture::runTool({input, dir.file("out.wav")});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "vireska-render: error: " + input +
                           ": data chunk is too large: 1073741820 frames, the output holds at "
                           "most 536870904\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.wav")));
}

}  // namespace

namespace {

// Chunk headers are read through a window: a hundred thousand small chunks before the audio
// (a megabyte) cost a few dozen system reads, not one each.
TEST(RenderHeader, ManySmallChunksCostFewSystemReads) {
    fixture::ScratchDir dir;
    const Bytes plain = fixture::wavBytes({1, 16, 2, 48000, false}, std::vector<double>(200, 5.0));
    Bytes bytes(plain.begin(), plain.begin() + 12);
    constexpr int chunks = 100000;
    for (int i = 0; i < chunks; ++i) {
        const std::uint8_t chunk[10] = {'j', 'u', 'n', 'k', 2, 0, 0, 0, std::uint8_t(i), 0};
        bytes.insert(bytes.end(), chunk, chunk + sizeof chunk);
    }
    bytes.insert(bytes.end(), plain.begin() + 12, plain.end());
    fixture::put32(bytes, 4, std::uint32_t(bytes.size() - 8));
    fixture::writeFile(dir.file("in.wav"), bytes);

    render::WavReader reader;
    std::string error, warning;
    ASSERT_TRUE(reader.open(dir.file("in.wav"), "in.wav", 1000000, error, warning)) << error;
    EXPECT_EQ(reader.source().frames, 100u);
    EXPECT_EQ(reader.source().dataOffset, 12u + 10u * chunks + 8u + 16u + 8u);
    EXPECT_LT(reader.file().systemReads(), 100u);
    EXPECT_EQ(warning, "");
}

}  // namespace
