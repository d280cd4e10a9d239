/*
 * Builds WAV files byte by byte for the render tool's tests, reads the tool's float output back,
 * and runs the tool in this process. The helpers write every multi-byte field little-endian.
 * wavBytes writes a RIFF size of 0 first and patches it with put32 once the file's length is
 * known. writeLongTone reuses an empty wavBytes header, patches both size fields, and then streams
 * the samples. ScratchDir gives each test its own temporary directory, and runTool captures the
 * command's two output streams as strings.
 */
#include "wav_fixture.h"

#include <windows.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "render/render_command.h"

namespace fixture {

namespace {

// Writes the low `size` bytes of value, lowest first: 0x1234 with size 2 gives 0x34, 0x12. A
// negative PCM code cast through int64 keeps its two's-complement low bytes, so -1 with size 2
// gives 0xFF, 0xFF.
void append(std::vector<std::uint8_t>& bytes, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(std::uint8_t(value >> (8 * i)));
}
void appendId(std::vector<std::uint8_t>& bytes, const char* id) {
    for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(id[i]));
}

std::uint32_t get32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

// The tail of the extensible subformat GUID after its tag.
const std::uint8_t guidTail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                   0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

void appendFormat(std::vector<std::uint8_t>& b, const WavFormat& s) {
    // Bytes per frame: 2 channels of 16 bits give 4, which is also the factor for the byte rate.
    const std::uint16_t align = std::uint16_t(s.channels * s.bits / 8);
    appendId(b, "fmt ");
    // 16 bytes for the plain format, or 40 for the extensible one (16, plus a 2-byte extension
    // size, plus 22 bytes of extension).
    append(b, s.extensible ? 40 : 16, 4);
    append(b, s.extensible ? 0xFFFE : s.tag, 2);
    append(b, s.channels, 2);
    append(b, s.rate, 4);
    append(b, std::uint64_t(s.rate) * align, 4);
    append(b, align, 2);
    append(b, s.bits, 2);
    if (!s.extensible) return;
    // The 22 extension bytes are the valid bits (2), the channel mask (4), and the subformat (4
    // bytes of tag plus the 12-byte tail).
    append(b, 22, 2);
    append(b, s.bits, 2);
    // Mono gets mask 4; every other channel count gets 3.
    append(b, s.channels == 1 ? 4 : 3, 4);
    append(b, s.tag, 4);
    for (std::uint8_t byte : guidTail) b.push_back(byte);
}

}  // namespace

std::vector<std::uint8_t> wavBytes(const WavFormat& format, const std::vector<double>& interleaved) {
    std::vector<std::uint8_t> b;
    appendId(b, "RIFF");
    append(b, 0, 4);
    appendId(b, "WAVE");
    appendFormat(b, format);
    appendId(b, "data");
    // The sample count times the bytes per sample, so an empty `interleaved` gives a data size of
    // 0.
    append(b, interleaved.size() * (format.bits / 8), 4);
    for (double v : interleaved) {
        // Float samples are stored as their 4-byte IEEE bit pattern; any other tag stores v
        // truncated to an integer in bits/8 bytes.
        if (format.tag == 3) {
            const float f = float(v);
            std::uint32_t bits = 0;
            std::memcpy(&bits, &f, 4);
            append(b, bits, 4);
        } else {
            append(b, std::uint64_t(std::int64_t(v)), format.bits / 8);
        }
    }
    // The RIFF size excludes the 8 bytes of "RIFF" and the size field itself. A 16-bit stereo file
    // with no samples is 44 bytes long, so its RIFF size is 36.
    put32(b, 4, std::uint32_t(b.size() - 8));
    return b;
}

// Overwrites two bytes in place, little-endian; at + 1 must already be inside the vector.
void put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = std::uint8_t(value);
    bytes[at + 1] = std::uint8_t(value >> 8);
}

void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    put16(bytes, at, std::uint16_t(value));
    put16(bytes, at + 2, std::uint16_t(value >> 16));
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void writeLongTone(const std::filesystem::path& path, double seconds, std::uint32_t rate) {
    // The frame count is truncated: 2.5 s at 48000 Hz gives 120000 frames, or 480000 data bytes at
    // 4 bytes per frame.
    const auto frames = std::uint32_t(seconds * rate);
    std::vector<std::uint8_t> header = wavBytes({1, 16, 2, rate, false}, {});
    put32(header, 4, std::uint32_t(header.size() - 8 + frames * 4));
    // The data chunk is empty, so its size field is the header's last 4 bytes.
    put32(header, header.size() - 4, frames * 4);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
    std::vector<std::int16_t> piece;
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto v = std::int16_t(std::lround(12000.0 * std::sin(0.0392 * i)));  // near 300 Hz
        piece.push_back(v);
        piece.push_back(v);
        // Flushes every 65536 samples (32768 frames) and after the last frame, so memory stays
        // bounded whatever the length.
        if (piece.size() >= 65536 || i + 1 == frames) {
            file.write(reinterpret_cast<const char*>(piece.data()),
                       std::streamsize(piece.size() * sizeof piece[0]));
            piece.clear();
        }
    }
}

bool readFloatStereo(const std::filesystem::path& path, FloatStereo& audio) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
    // Anything shorter than the 12-byte RIFF/WAVE preamble, or any other file type, is rejected.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return false;
    bool format = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = get32(b, at + 4);
        // Written as a subtraction so that size + at cannot overflow; the loop condition keeps
        // b.size() - at - 8 from going negative. A chunk that runs past the end fails the read.
        if (size > b.size() - at - 8) return false;
        const std::uint8_t* body = b.data() + at + 8;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            // Compares only the low bytes of the tag, channel count and bit depth, which must be
            // 3, 2 and 32. An extensible header carries tag 0xFFFE, so it fails here.
            format = body[0] == 3 && body[2] == 2 && body[14] == 32;
            audio.rate = get32(b, at + 12);
        }
        // A data chunk is taken only after a matching fmt chunk; a data chunk that comes earlier
        // is skipped.
        if (std::memcmp(b.data() + at, "data", 4) == 0 && format) {
            std::vector<float> samples(size / 4);
            // Trailing bytes past a multiple of 4 are ignored, and an odd last sample is dropped
            // by the pairing loop. Samples are appended to whatever `audio` already holds.
            std::memcpy(samples.data(), body, samples.size() * 4);
            for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
                audio.left.push_back(samples[i]);
                audio.right.push_back(samples[i + 1]);
            }
            return true;
        }
        // Chunks are padded to an even length, so an odd size skips one more byte.
        at += 8 + size + (size & 1);
    }
    return false;
}

ScratchDir::ScratchDir() {
    // The process id plus a per-process counter keeps directories from separate instances and
    // separate test processes apart.
    static int serial = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("vireska-render-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(++serial));
    std::filesystem::create_directories(dir_);
}

ScratchDir::~ScratchDir() {
    // The error_code overload keeps the destructor from throwing; a failed removal is ignored.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

ToolRun runTool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    ToolRun run;
    // The command runs with a default progress sink, and its text output is captured rather than
    // shown.
    run.code = render::runRender(args, out, err, render::ProgressSink());
    run.out = out.str();
    run.err = err.str();
    return run;
}

}  // namespace fixture
