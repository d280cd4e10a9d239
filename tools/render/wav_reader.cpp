/*
 * Reads a RIFF/WAVE file's header to find its format and audio, then decodes the audio on request
 * into two float channels. WavReader::open walks the chunks once, fills source_ and refuses files
 * it cannot decode. Each read then takes the next frames from nextFrame_, decodes them through
 * decodeFrames and tallies non-finite float samples. Only chunk headers and the fmt body are read
 * up front. Sample bytes are read block by block into one reused buffer.
 */
#include "wav_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace render {

namespace {

constexpr std::uint16_t formatPcm = 1;
constexpr std::uint16_t formatFloat = 3;
constexpr std::uint16_t formatExtensible = 0xFFFE;

// The twelve bytes that follow the format tag in an extensible subformat GUID.
constexpr std::uint8_t subformatTail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                            0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Little-endian reads, the byte order RIFF stores its numbers in, whatever the machine's own
// order.
std::uint16_t u16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
std::uint32_t u32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// Each pattern uses up to three %llu values. Arguments the pattern does not use are ignored.
std::string format(const char* pattern, unsigned long long a, unsigned long long b = 0,
                   unsigned long long c = 0) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

// A chunk identifier from the file, shown with anything unprintable replaced.
std::string chunkName(const std::uint8_t* id) {
    // Identifiers come straight from the file, so any byte value can appear in them.
    std::string name(reinterpret_cast<const char*>(id), 4);
    for (char& ch : name)
        if (ch < 0x20 || ch > 0x7E) ch = '?';
    return name;
}

// The forms of WAV with 64-bit sizes that recorders and converters write for long takes.
constexpr char wideWavIds[][5] = {"RF64", "BW64"};

// parse only consults this when bytes 8..11 of the file read WAVE.
bool isWideWav(const std::uint8_t* id) {
    for (const char* wide : wideWavIds)
        if (std::memcmp(id, wide, 4) == 0) return true;
    return false;
}

// One decodable format: the tag after any extensible lookup, and the bits per sample.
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

constexpr char readable[] = " (this tool reads PCM 16, 24, 32 bit and 32-bit float)";

// Common WAV formats in the words their users know them by.
struct FormatName {
    std::uint16_t tag;
    const char* name;
};

constexpr FormatName formatNames[] = {
    {formatPcm, "PCM"},  {formatFloat, "float"}, {0x0002, "ADPCM"},     {0x0006, "A-law"},
    {0x0007, "mu-law"}, {0x0011, "IMA ADPCM"},  {0x0031, "GSM 6.10"},  {0x0050, "MPEG"},
    {0x0055, "MP3"},    {0x0161, "WMA"},        {0x2000, "AC-3"},
};

// The bit count is shown only for PCM and float, the tags that have other widths this tool
// decodes. An 8-bit PCM file gives "8-bit PCM WAV is not supported". Other listed tags get their
// name, and unlisted ones their code in hex.
std::string unsupported(std::uint16_t tag, std::uint16_t bits) {
    const char* name = nullptr;
    for (const FormatName& f : formatNames)
        if (f.tag == tag) name = f.name;
    if (tag == formatPcm || tag == formatFloat)
        return format("%llu-bit ", bits) + name + " WAV is not supported" + readable;
    if (name != nullptr) return std::string(name) + " WAV is not supported" + readable;
    return format("WAV with format code 0x%04llX is not supported", tag) + readable;
}

// Bytes of the fmt chunk looked at: the extensible form's subformat ends there.
constexpr std::uint32_t maxFormatBytes = 40;
// Bytes of the extensible form's extension (valid bits, channel mask, subformat).
constexpr std::uint16_t extensionBytes = 22;

// The format tag, looking through an extensible header to its subformat; false with a
// message when that is unknown or the header contradicts itself.
bool effectiveTag(const std::uint8_t* fmt, std::uint32_t size, std::uint16_t& tag,
                  std::string& error) {
    // These offsets follow the extensible layout: 16 holds the extension size, 18 the valid bits,
    // and 24 the subformat, whose first four bytes carry the tag.
    tag = u16(fmt);
    if (tag != formatExtensible) return true;
    // `size` is the declared chunk size, not the number of bytes read. So a short extensible chunk
    // is refused before any of its zero-filled tail is looked at.
    if (size < maxFormatBytes) {
        error = format("extensible fmt chunk is too short (%llu bytes, %llu needed)", size,
                       maxFormatBytes);
        return false;
    }
    if (u16(fmt + 16) < extensionBytes) {
        error = format("inconsistent extensible fmt chunk: it declares an extension of %llu "
                       "bytes, the extensible form has %llu",
                       u16(fmt + 16), extensionBytes);
        return false;
    }
    // The subformat's first four bytes must hold a tag that fits in sixteen bits. Its remaining
    // twelve bytes must equal subformatTail.
    const std::uint32_t subTag = u32(fmt + 24);
    if (subTag > 0xFFFF || std::memcmp(fmt + 28, subformatTail, sizeof subformatTail) != 0) {
        error = std::string("extensible WAV with an unknown subformat is not supported") + readable;
        return false;
    }
    const std::uint16_t validBits = u16(fmt + 18), containerBits = u16(fmt + 14);
    // A 24-bit container with 20 valid bits passes and is then decoded as full 24-bit PCM.
    if (validBits == 0 || validBits > containerBits) {
        error = format("inconsistent extensible fmt chunk: %llu valid bits in %llu-bit samples",
                       validBits, containerBits);
        return false;
    }
    // From here on the file is treated as the plain format that subTag names.
    tag = std::uint16_t(subTag);
    return true;
}

bool parseFormat(const std::uint8_t* fmt, std::uint32_t size, WavSource& source,
                 std::string& error) {
    // The first 16 bytes hold every field read below: tag, channels, rate, byte rate, block align
    // and bits.
    if (size < 16) {
        error = format("fmt chunk is too short (%llu bytes)", size);
        return false;
    }
    std::uint16_t tag = 0;
    if (!effectiveTag(fmt, size, tag, error)) return false;
    const std::uint16_t channels = u16(fmt + 2);
    const std::uint32_t rate = u32(fmt + 4);
    const std::uint16_t blockAlign = u16(fmt + 12);
    const std::uint16_t bits = u16(fmt + 14);
    const Encoding* found = nullptr;
    // Both tag and bits must match a row. For example, 64-bit float matches none and is refused.
    for (const Encoding& e : encodings)
        if (e.tag == tag && e.bits == bits) found = &e;
    if (found == nullptr) {
        error = unsupported(tag, bits);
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
    // Block align must equal the bytes of one frame: stereo 24-bit needs 6. read and decodeFrames
    // step through the data by channels × bytesPerSample.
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

// Places the audio: the declared size against the frame limit and the bytes present. A data
// chunk that claims more than the file holds (a recording or stream stopped early, which
// leaves the sizes at 0xFFFFFFFF or as they were when the writer last updated them) is read
// to the end of its whole frames, with a warning.
bool placeData(std::uint64_t declared, std::uint64_t present, std::uint64_t maxFrames,
               WavSource& source, std::string& error, std::string& warning) {
    // Never zero, since parseFormat accepts only 1 or 2 channels of 2 to 4 bytes each.
    const std::uint64_t frameBytes = std::uint64_t(source.channels) * source.bytesPerSample;
    const bool cut = declared > present;
    // Example: stereo 16-bit, declared 0xFFFFFFFF, 1001 bytes present. The chunk is cut and gives
    // 1001 / 4 = 250 frames, and the last byte is dropped.
    const std::uint64_t frames = (cut ? present : declared) / frameBytes;
    if (frames > maxFrames) {
        error = format("data chunk is too large: %llu frames, the output holds at most %llu",
                       frames, maxFrames);
        return false;
    }
    // A cut chunk may end mid-frame. Only a complete chunk must hold a whole number of frames.
    if (!cut && declared % frameBytes != 0) {
        error = format("data chunk of %llu bytes is not a whole number of %llu-byte frames",
                       declared, frameBytes);
        return false;
    }
    if (frames == 0) {
        error = "data chunk holds no audio";
        return false;
    }
    if (cut)
        warning = format("the data chunk claims %llu bytes, the file holds %llu (a recording "
                         "stopped early?); reading the %llu whole frames there",
                         declared, present, frames);
    source.frames = frames;
    return true;
}

// Tells the float samples apart by their bits: all exponent bits set is NaN or infinite.
void countNonFinite(const std::uint8_t* bytes, std::uint32_t samples, std::uint16_t channels,
                    std::uint64_t firstFrame, NonFiniteSamples& tally) {
    constexpr std::uint32_t exponent = 0x7F800000u;
    for (std::uint32_t i = 0; i < samples; ++i) {
        if ((u32(bytes + 4 * std::size_t(i)) & exponent) != exponent) continue;
        // The post-increment records the position of the first hit only. In stereo, sample i = 5
        // lies in frame firstFrame + 2, on the right channel.
        if (tally.count++ == 0) {
            tally.firstFrame = firstFrame + i / channels;
            tally.firstChannel = int(i % channels);
        }
    }
}

}  // namespace

bool WavReader::open(const std::string& path, const std::string& name, std::uint64_t maxFrames,
                     std::string& error, std::string& warning) {
    // Set before anything can fail.
    name_ = name;
    if (!file_.open(path, name, error)) return false;
    bool unreadable = false;
    if (parse(maxFrames, unreadable, error, warning)) {
        if (!warning.empty()) warning = name + ": " + warning;
        return true;
    }
    // When reading failed, the message from the file's readAt is kept as it came. Faults in the
    // content get the name as a prefix, and so does any warning above.
    if (!unreadable) error = name + ": " + error;  // what is wrong with the file's content
    return false;
}

// Walks the chunks from the file's start, reading headers and the fmt body only.
bool WavReader::parse(std::uint64_t maxFrames, bool& unreadable, std::string& error,
                      std::string& warning) {
    // Records whether a failure came from reading rather than from the content, so open can choose
    // how to word the message.
    const auto readAt = [&](std::uint64_t offset, void* bytes, std::uint32_t count) {
        unreadable = !file_.readAt(offset, bytes, count, error);
        return !unreadable;
    };
    const std::uint64_t size = file_.size();
    std::uint8_t riff[12];
    if (size < 12) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    if (!readAt(0, riff, sizeof riff)) return false;
    // Tested before the RIFF check, so a file with 64-bit sizes gets its own message instead of
    // "not a RIFF/WAVE file".
    if (std::memcmp(riff + 8, "WAVE", 4) == 0 && isWideWav(riff)) {
        error = chunkName(riff) + " file (a WAV with 64-bit sizes) is not supported: convert it "
                "to a plain RIFF/WAVE file, which holds up to 4 GiB";
        return false;
    }
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false, haveData = false;
    std::uint64_t dataAt = 0, dataDeclared = 0;
    // Starts after the 12-byte RIFF header. Stops once both chunks are found, or when no room is
    // left for another 8-byte header.
    for (std::uint64_t at = 12; at + 8 <= size && !(haveFormat && haveData);) {
        std::uint8_t header[8];
        if (!readAt(at, header, sizeof header)) return false;
        const std::uint64_t declared = u32(header + 4);
        const std::uint64_t body = at + 8;
        // The data size is not held against the file here, so a cut chunk reaches placeData. The
        // walk still steps past it by its declared size.
        if (std::memcmp(header, "data", 4) == 0) {
            haveData = true;
            dataAt = body;
            dataDeclared = declared;
        } else if (declared > size - body) {
            error = "chunk '" + chunkName(header) + "' runs past the end of the file";
            return false;
        } else if (std::memcmp(header, "fmt ", 4) == 0 && !haveFormat) {
            std::uint8_t fmt[maxFormatBytes] = {};
            // Reads at most 40 bytes into the zero-filled buffer but passes the declared size, so
            // parseFormat's length checks see the chunk's real length.
            const auto read = std::uint32_t(std::min<std::uint64_t>(declared, sizeof fmt));
            if (!readAt(body, fmt, read)) return false;
            if (!parseFormat(fmt, std::uint32_t(declared), source_, error)) return false;
            haveFormat = true;
        }
        // An odd-sized body is followed by a pad byte. A 5-byte chunk at offset 12 puts the next
        // header at 12 + 8 + 5 + 1 = 26.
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
    if (!placeData(dataDeclared, size - dataAt, maxFrames, source_, error, warning)) return false;
    source_.dataOffset = dataAt;
    return true;
}

bool WavReader::read(int count, float* left, float* right, std::string& error) {
    // n is the smaller of count and the frames left. Past the end it is 0, the call returns true
    // and nothing is written. Entries from n up to count stay untouched.
    const std::uint64_t remaining = source_.frames - nextFrame_;
    const int n = int(std::min<std::uint64_t>(std::uint64_t(count), remaining));
    const std::uint32_t bytes = std::uint32_t(n) * source_.frameBytes();
    // The buffer is reused across calls and keeps the size of the largest block so far.
    block_.resize(bytes);
    if (!file_.readAt(source_.dataOffset + nextFrame_ * source_.frameBytes(), block_.data(),
                      bytes, error))
        return false;
    decodeFrames(source_, block_.data(), n, left, right);
    // Only float input can hold non-finite values. The tally reads the raw bits and uses
    // nextFrame_ before it advances, so frames are numbered from the start of the audio.
    if (source_.encoding == SampleEncoding::Float32)
        countNonFinite(block_.data(), std::uint32_t(n) * source_.channels, source_.channels,
                       nextFrame_, nonFinite_);
    nextFrame_ += std::uint64_t(n);
    return true;
}

void decodeFrames(const WavSource& source, const std::uint8_t* bytes, int count, float* left,
                  float* right) {
    const std::uint32_t frameBytes = source.frameBytes();
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* frame = bytes + std::size_t(i) * frameBytes;
        float values[2] = {0.0f, 0.0f};
        for (int c = 0; c < source.channels; ++c) {
            const std::uint8_t* p = frame + c * source.bytesPerSample;
            switch (source.encoding) {
            case SampleEncoding::Pcm16:
                // -32768 maps to exactly -1.0, and 32767 to just under 1.0.
                values[c] = float(std::int16_t(u16(p))) * (1.0f / 32768.0f);
                break;
            // Example: bytes 00 00 80 become 0x80000000. Dividing by 256 gives -8388608, which
            // scales to -1.0.
            case SampleEncoding::Pcm24:
                // The three bytes as the top of a 32-bit value keep the sign.
                values[c] = float(std::int32_t(std::uint32_t(p[0]) << 8 | std::uint32_t(p[1]) << 16 |
                                               std::uint32_t(p[2]) << 24) / 256) *
                            (1.0f / 8388608.0f);
                break;
            case SampleEncoding::Pcm32:
                // Scaled so that -2147483648 maps to exactly -1.0.
                values[c] = float(double(std::int32_t(u32(p))) * (1.0 / 2147483648.0));
                break;
            case SampleEncoding::Float32: {
                const std::uint32_t bits = u32(p);
                // The bits are copied unchanged, so NaN and infinite samples reach the effect as
                // they are.
                std::memcpy(&values[c], &bits, sizeof bits);
                break;
            }
            }
        }
        left[i] = values[0];
        // A mono source fills both outputs with the same sample.
        right[i] = source.channels == 2 ? values[1] : values[0];
    }
}

}  // namespace render
