// Test fixtures for the render tool: WAV files written by the test in any input format,
// the tool's float output read back by code of the test's own, and the tool run in-process.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fixture {

struct WavFormat {
    std::uint16_t tag = 1;  // 1 PCM, 3 float
    std::uint16_t bits = 16;
    std::uint16_t channels = 2;
    std::uint32_t rate = 48000;
    bool extensible = false;
};

// A whole WAV file. `interleaved` holds integer codes for PCM and sample values for float.
std::vector<std::uint8_t> wavBytes(const WavFormat& format, const std::vector<double>& interleaved);
void put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value);
void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value);
void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
// A long 16-bit stereo file of a voice-range tone, written piece by piece (no whole copy in
// memory), for renders that must take a while.
void writeLongTone(const std::filesystem::path& path, double seconds, std::uint32_t rate = 48000);

// A 32-bit float stereo WAV as the tool writes it; false when it is not one.
struct FloatStereo {
    std::uint32_t rate = 0;
    std::vector<float> left, right;
};
bool readFloatStereo(const std::filesystem::path& path, FloatStereo& audio);

// A directory of its own for one test, removed with everything in it at the end.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    std::string file(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

struct ToolRun {
    int code = 0;
    std::string out;
    std::string err;
};
// The render command in this process, as `vireska-render args...` would run it.
ToolRun runTool(const std::vector<std::string>& args);

}  // namespace fixture
