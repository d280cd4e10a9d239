#include "wav_reader.h"

#include <cstdio>
#include <cstring>

#include "utf8_paths.h"

namespace render {

namespace {

constexpr std::uint16_t formatPcm = 1;
constexpr std::uint16_t formatFloat = 3;
constexpr std::uint16_t formatExtensible = 0xFFFE;

// The twelve bytes that follow the format tag in an extensible subformat GUID.
constexpr std::uint8_t subformatTail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                            0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::uint16_t u16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
std::uint32_t u32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::string format(const char* pattern, unsigned long long a, unsigned long long b = 0,
                   unsigned long long c = 0) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

// A chunk identifier from the file, shown with anything unprintable replaced.
std::string chunkName(const std::uint8_t* id) {
    std::string name(reinterpret_cast<const char*>(id), 4);
    for (char& ch : name)
        if (ch < 0x20 || ch > 0x7E) ch = '?';
    return name;
}

struct Encoding {
    std::uint16_t tag;
    std::uint16_t bits;
    SampleEncoding encoding;
};

constexpr Encoding encodings[] = {
    {formatPcm, 16, SampleEncoding::Pcm16},
    {formatPcm, 24, SampleEncoding::Pcm24},
    {formatPcm, 32, SampleEncoding::Pcm32},
    {formatFloat, 32, SampleEncoding::Float32},
};

// The format tag, looking through an extensible header to its subformat; 0 when unknown.
std::uint16_t effectiveTag(const std::uint8_t* fmt, std::uint32_t size, std::string& error) {
    const std::uint16_t tag = u16(fmt);
    if (tag != formatExtensible) return tag;
    if (size < 40 || u16(fmt + 16) < 22) {
        error = format("extensible fmt chunk is too short (%llu bytes)", size);
        return 0;
    }
    const std::uint32_t subTag = u32(fmt + 24);
    if (subTag > 0xFFFF || std::memcmp(fmt + 28, subformatTail, sizeof subformatTail) != 0) {
        error = "unsupported format: extensible with an unknown subformat";
        return 0;
    }
    return std::uint16_t(subTag);
}

bool parseFormat(const std::uint8_t* fmt, std::uint32_t size, WavSource& source,
                 std::string& error) {
    if (size < 16) {
        error = format("fmt chunk is too short (%llu bytes)", size);
        return false;
    }
    const std::uint16_t tag = effectiveTag(fmt, size, error);
    if (tag == 0) {
        if (error.empty()) error = "unsupported format: tag 0";
        return false;
    }
    const std::uint16_t channels = u16(fmt + 2);
    const std::uint32_t rate = u32(fmt + 4);
    const std::uint16_t blockAlign = u16(fmt + 12);
    const std::uint16_t bits = u16(fmt + 14);
    const Encoding* found = nullptr;
    for (const Encoding& e : encodings)
        if (e.tag == tag && e.bits == bits) found = &e;
    if (found == nullptr) {
        error = format("unsupported format: tag %llu with %llu bits (PCM 16, 24, 32 bit or "
                       "32-bit float only)", tag, bits);
        return false;
    }
    if (channels != 1 && channels != 2) {
        error = format("unsupported channel count %llu (mono or stereo only)", channels);
        return false;
    }
    if (rate < minSampleRate || rate > maxSampleRate) {
        error = format("unsupported sample rate %llu Hz (%llu to %llu Hz)", rate, minSampleRate,
                       maxSampleRate);
        return false;
    }
    if (blockAlign != channels * (bits / 8)) {
        error = format("inconsistent fmt chunk: block align %llu for %llu channels of %llu bits",
                       blockAlign, channels, bits);
        return false;
    }
    source.sampleRate = rate;
    source.channels = channels;
    source.encoding = found->encoding;
    source.bytesPerSample = std::uint16_t(bits / 8);
    return true;
}

// Checks the data chunk's declared size against the frame limit and the bytes present.
bool placeData(std::uint64_t declared, std::uint64_t present, std::uint64_t maxFrames,
               WavSource& source, std::string& error) {
    const std::uint64_t frameBytes = std::uint64_t(source.channels) * source.bytesPerSample;
    const std::uint64_t frames = declared / frameBytes;
    if (frames > maxFrames) {
        error = format("data chunk is too large: %llu frames, the output holds at most %llu",
                       frames, maxFrames);
        return false;
    }
    if (declared > present) {
        error = format("data chunk is truncated: it declares %llu bytes, the file holds %llu",
                       declared, present);
        return false;
    }
    if (declared % frameBytes != 0) {
        error = format("data chunk of %llu bytes is not a whole number of %llu-byte frames",
                       declared, frameBytes);
        return false;
    }
    if (frames == 0) {
        error = "data chunk holds no audio";
        return false;
    }
    source.frames = frames;
    return true;
}

}  // namespace

bool loadFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    std::FILE* file = openFile(path, L"rb");
    if (file == nullptr) {
        error = "cannot open input file '" + path + "'";
        return false;
    }
    bool ok = _fseeki64(file, 0, SEEK_END) == 0;
    const long long size = ok ? _ftelli64(file) : -1;
    ok = ok && size >= 0 && _fseeki64(file, 0, SEEK_SET) == 0;
    if (ok && std::uint64_t(size) > maxInputBytes) {
        error = "input file '" + path + "' is larger than 2 GiB";
        std::fclose(file);
        return false;
    }
    if (ok) {
        bytes.resize(std::size_t(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    if (!ok) error = "cannot read input file '" + path + "'";
    return ok;
}

bool parseWav(const std::vector<std::uint8_t>& bytes, std::uint64_t maxFrames, WavSource& source,
              std::string& error) {
    const std::uint64_t size = bytes.size();
    const std::uint8_t* base = bytes.data();
    if (size < 12 || std::memcmp(base, "RIFF", 4) != 0 || std::memcmp(base + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    std::uint64_t dataAt = 0, dataDeclared = 0;
    bool haveData = false;
    for (std::uint64_t at = 12; at + 8 <= size && !(haveFormat && haveData);) {
        const std::uint8_t* id = base + at;
        const std::uint64_t declared = u32(base + at + 4);
        const std::uint64_t body = at + 8;
        if (std::memcmp(id, "data", 4) == 0) {
            haveData = true;
            dataAt = body;
            dataDeclared = declared;
        } else if (declared > size - body) {
            error = "chunk '" + chunkName(id) + "' runs past the end of the file";
            return false;
        } else if (std::memcmp(id, "fmt ", 4) == 0 && !haveFormat) {
            if (!parseFormat(base + body, std::uint32_t(declared), source, error)) return false;
            haveFormat = true;
        }
        at = body + declared + (declared & 1);
    }
    if (!haveFormat) {
        error = "no fmt chunk";
        return false;
    }
    if (!haveData) {
        error = "no data chunk";
        return false;
    }
    if (!placeData(dataDeclared, size - dataAt, maxFrames, source, error)) return false;
    source.data = base + dataAt;
    return true;
}

void WavSource::decode(std::uint64_t first, int count, float* left, float* right) const {
    const std::uint64_t frameBytes = std::uint64_t(channels) * bytesPerSample;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* frame = data + (first + std::uint64_t(i)) * frameBytes;
        float values[2] = {0.0f, 0.0f};
        for (int c = 0; c < channels; ++c) {
            const std::uint8_t* p = frame + c * bytesPerSample;
            switch (encoding) {
            case SampleEncoding::Pcm16:
                values[c] = float(std::int16_t(u16(p))) * (1.0f / 32768.0f);
                break;
            case SampleEncoding::Pcm24:
                // The three bytes as the top of a 32-bit value keep the sign.
                values[c] = float(std::int32_t(std::uint32_t(p[0]) << 8 | std::uint32_t(p[1]) << 16 |
                                               std::uint32_t(p[2]) << 24) / 256) *
                            (1.0f / 8388608.0f);
                break;
            case SampleEncoding::Pcm32:
                values[c] = float(double(std::int32_t(u32(p))) * (1.0 / 2147483648.0));
                break;
            case SampleEncoding::Float32: {
                const std::uint32_t bits = u32(p);
                std::memcpy(&values[c], &bits, sizeof bits);
                break;
            }
            }
        }
        left[i] = values[0];
        right[i] = channels == 2 ? values[1] : values[0];
    }
}

}  // namespace render
