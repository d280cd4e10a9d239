// Reads a WAV file (PCM 16/24/32 bit or 32-bit float, mono or stereo) as untrusted input,
// block by block: the header is checked at open, the frames are read in order, and memory
// stays that of one block whatever the file's length. One thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "input_file.h"

namespace render {

enum class SampleEncoding { Pcm16, Pcm24, Pcm32, Float32 };

// The format and the place of a file's audio.
struct WavSource {
    std::uint32_t sampleRate = 0;
    std::uint16_t channels = 0;
    SampleEncoding encoding = SampleEncoding::Pcm16;
    std::uint16_t bytesPerSample = 0;
    std::uint64_t frames = 0;
    std::uint64_t dataOffset = 0;

    std::uint32_t frameBytes() const { return std::uint32_t(channels) * bytesPerSample; }
    double seconds() const { return sampleRate ? double(frames) / sampleRate : 0.0; }
};

// The input samples that are not finite numbers (NaN or infinite: only a float file holds
// them), counted as they are read.
struct NonFiniteSamples {
    std::uint64_t count = 0;
    std::uint64_t firstFrame = 0;  // of the first one
    int firstChannel = 0;          // 0 left (or mono), 1 right
};

// Decodes `count` frames of the source's sample bytes into left and right; mono feeds both.
void decodeFrames(const WavSource& source, const std::uint8_t* bytes, int count, float* left,
                  float* right);

// Sample rates accepted: the effect clamps lower rates to its floor.
constexpr std::uint32_t minSampleRate = 22050;
constexpr std::uint32_t maxSampleRate = 768000;

class WavReader {
public:
    // False with a message when the file is missing, a folder, unreadable or not a WAV file
    // of the formats above; `maxFrames` bounds the audio (the output must be able to hold it).
    // `path` is for the system, `name` is the name shown in messages. A file whose data chunk
    // claims more than the file holds is read to its last whole frame, with a `warning`.
    bool open(const std::string& path, const std::string& name, std::uint64_t maxFrames,
              std::string& error, std::string& warning);
    const WavSource& source() const { return source_; }
    const InputFile& file() const { return file_; }
    // The next `count` frames (at most those left); false with a message on a read error.
    bool read(int count, float* left, float* right, std::string& error);
    // Among the frames read so far.
    const NonFiniteSamples& nonFinite() const { return nonFinite_; }

private:
    // `unreadable` tells a read error from content this tool does not read.
    bool parse(std::uint64_t maxFrames, bool& unreadable, std::string& error,
               std::string& warning);

    InputFile file_;
    std::string name_;
    WavSource source_;
    std::uint64_t nextFrame_ = 0;
    std::vector<std::uint8_t> block_;
    NonFiniteSamples nonFinite_;
};

}  // namespace render
