// Writes a 32-bit float stereo WAV file whose frame count is known before the first frame.
// One thread.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace render {

// Bytes of the header before the samples: RIFF, fmt (18), fact and data chunk headers.
constexpr std::uint32_t floatWavHeaderBytes = 58;
// Most frames a float stereo file can hold within the 32-bit RIFF size.
constexpr std::uint64_t maxFloatStereoFrames = (0xFFFFFFFFull - floatWavHeaderBytes) / 8;

class FloatWavWriter {
public:
    FloatWavWriter() = default;
    ~FloatWavWriter();
    FloatWavWriter(const FloatWavWriter&) = delete;
    FloatWavWriter& operator=(const FloatWavWriter&) = delete;

    // Takes `file` (an empty file open for writing, closed by the writer) and writes the
    // header for `frames` frames (at most maxFloatStereoFrames); messages name the file as
    // `name` (the target of a temporary).
    bool open(std::FILE* file, const std::string& name, std::uint32_t sampleRate,
              std::uint64_t frames, std::string& error);
    bool write(const float* left, const float* right, int count, std::string& error);
    // Closes the file; false when fewer frames than announced were written or a write failed.
    bool close(std::string& error);

private:
    bool failed(std::string& error) const;

    std::FILE* file_ = nullptr;
    std::string name_;
    std::uint64_t announced_ = 0;
    std::uint64_t written_ = 0;
    std::vector<float> interleaved_;
};

}  // namespace render
