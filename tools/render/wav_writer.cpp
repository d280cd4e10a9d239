/*
 * Writes a float stereo WAV file in three steps: open writes a 58-byte header whose sizes come
 * from the announced frame count, write interleaves blocks of left and right samples and appends
 * them, and close closes the file and checks that as many frames were written as announced. Each
 * step clears errno before its call so failed can add the runtime's reason.
 */
#include "wav_writer.h"

#include <cerrno>
#include <cstring>

namespace render {

namespace {

void put16(std::uint8_t*& p, std::uint16_t v) {
    *p++ = std::uint8_t(v);
    *p++ = std::uint8_t(v >> 8);
}
// Little-endian, low half first: 0x12345678 goes out as 78 56 34 12.
void put32(std::uint8_t*& p, std::uint32_t v) {
    put16(p, std::uint16_t(v));
    put16(p, std::uint16_t(v >> 16));
}
void putId(std::uint8_t*& p, const char* id) {
    std::memcpy(p, id, 4);
    p += 4;
}

}  // namespace

// The runtime's reason (a full disk, say) when the failed call gave one.
bool FloatWavWriter::failed(std::string& error) const {
    error = "cannot write output file '" + name_ + "'";
    if (errno != 0) error += std::string(": ") + std::strerror(errno);
    return false;
}

FloatWavWriter::~FloatWavWriter() {
    if (file_ != nullptr) std::fclose(file_);
}

bool FloatWavWriter::open(std::FILE* file, const std::string& name, std::uint32_t sampleRate,
                          std::uint64_t frames, std::string& error) {
    file_ = file;
    name_ = name;
    // This bound keeps frames * 8 plus the header within 32 bits, so the cast below cannot wrap.
    if (frames > maxFloatStereoFrames) {
        error = "output too long for a WAV file";
        return false;
    }
    // Eight bytes a frame, two channels of four: 1000 frames make 8000 bytes.
    const auto dataBytes = std::uint32_t(frames * 8);
    std::uint8_t header[floatWavHeaderBytes];
    std::uint8_t* p = header;
    putId(p, "RIFF");
    // The RIFF size counts all that follows its own field: 58 - 8 + 8000 = 8050.
    put32(p, floatWavHeaderBytes - 8 + dataBytes);
    putId(p, "WAVE");
    putId(p, "fmt ");
    put32(p, 18);
    put16(p, 3);  // IEEE float
    put16(p, 2);
    put32(p, sampleRate);
    put32(p, sampleRate * 8);
    put16(p, 8);
    put16(p, 32);
    put16(p, 0);
    putId(p, "fact");
    put32(p, 4);
    put32(p, std::uint32_t(frames));
    putId(p, "data");
    put32(p, dataBytes);
    announced_ = frames;
    written_ = 0;
    errno = 0;
    if (std::fwrite(header, 1, sizeof header, file_) != sizeof header) {
        return failed(error);
    }
    return true;
}

bool FloatWavWriter::write(const float* left, const float* right, int count, std::string& error) {
    interleaved_.resize(std::size_t(count) * 2);
    for (int i = 0; i < count; ++i) {
        interleaved_[2 * i] = left[i];
        interleaved_[2 * i + 1] = right[i];
    }
    // x86-64 stores floats little-endian, as WAV wants them.
    errno = 0;
    if (file_ == nullptr ||
        std::fwrite(interleaved_.data(), sizeof(float), interleaved_.size(), file_) !=
            interleaved_.size()) {
        return failed(error);
    }
    written_ += std::uint64_t(count);
    return true;
}

bool FloatWavWriter::close(std::string& error) {
    errno = 0;
    const bool closed = file_ != nullptr && std::fclose(file_) == 0;
    file_ = nullptr;
    // A short output fails here even when the close itself succeeded.
    if (!closed || written_ != announced_) {
        return failed(error);
    }
    return true;
}

}  // namespace render
