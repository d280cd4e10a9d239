// Reads a WAV file (PCM 16/24/32 bit or 32-bit float, mono or stereo) as untrusted input.
// Any thread; no shared state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace render {

enum class SampleEncoding { Pcm16, Pcm24, Pcm32, Float32 };

// A parsed file: the format and a view of the data chunk inside the loaded bytes.
struct WavSource {
    std::uint32_t sampleRate = 0;
    std::uint16_t channels = 0;
    SampleEncoding encoding = SampleEncoding::Pcm16;
    std::uint16_t bytesPerSample = 0;
    std::uint64_t frames = 0;
    const std::uint8_t* data = nullptr;

    // Decodes `count` frames from `first` into left and right; mono feeds both.
    void decode(std::uint64_t first, int count, float* left, float* right) const;
    double seconds() const { return sampleRate ? double(frames) / sampleRate : 0.0; }
};

// Largest input file read into memory.
constexpr std::uint64_t maxInputBytes = std::uint64_t(1) << 31;
// Sample rates accepted: the effect clamps lower rates to its floor.
constexpr std::uint32_t minSampleRate = 22050;
constexpr std::uint32_t maxSampleRate = 768000;

// Loads a whole file; false with a message when it is missing, unreadable or too large.
bool loadFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error);

// Parses RIFF/WAVE bytes; the source points into `bytes`, which must outlive it.
// `maxFrames` bounds the data chunk (the output must be able to hold it).
bool parseWav(const std::vector<std::uint8_t>& bytes, std::uint64_t maxFrames, WavSource& source,
              std::string& error);

}  // namespace render
