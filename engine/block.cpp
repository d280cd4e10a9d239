// The block routine: bypass, the per-block values, then the whole chain for every sample.
#include <cmath>
#include <cstring>

#include "engine.h"
#include "shell/float_mode.h"
#include "shell/param_readings.h"
#include "maths/maths.h"
#include "maths/maths_arrays.h"
#include "vector_path.h"

namespace {

constexpr std::int32_t hopLength = 128;

// Values read from the parameters once per block.
struct BlockSettings {
    std::int32_t root;
    std::int32_t scale;
    float retune;  // share of the remaining ratio gap covered per sample
    float gain;
    float humanize;
    float warmth;
};

BlockSettings readSettings(const float* params) {
    BlockSettings s;
    s.root = rootKeyIndex(params[paramRootKey]);
    s.scale = scaleIndex(params[paramScaleType]);
    const float speed = params[paramRetuneSpeed];
    s.retune = speed < 0.03f ? 0.25f : 1.0f / (speed * 2400.0f + 8.0f);
    s.gain = maths::pow(10.0f, outputGainDb(params[paramOutputGain]) / 20.0f);
    s.humanize = params[paramHumanize];
    s.warmth = params[paramFormantWarmth];
    return s;
}

void copyChannel(const float* in, float* out, std::int32_t frames) {
    if (in != out) std::memmove(out, in, static_cast<std::size_t>(frames) * sizeof(float));
}

void swapChannels(float* a, float* b, std::int32_t frames) {
    for (std::int32_t i = 0; i < frames; ++i) {
        const float t = a[i];
        a[i] = b[i];
        b[i] = t;
    }
}

// Bypass as separate buffers would give it, whichever channel pointers the host aliased:
// every input is read before an output write can reach it, and where both outputs are one
// buffer the right channel is written last, as the active path does. Only a left output on
// the right input can reach an input not yet read, so only then is the order changed (or
// the two buffers swapped in place, when the right output is the left input).
void bypassChannels(const float* inL, const float* inR, float* outL, float* outR,
                    std::int32_t frames) {
    if (frames <= 0) return;
    if (outL != inR) {
        copyChannel(inL, outL, frames);
        copyChannel(inR, outR, frames);
    } else if (outR == inR) {
        // Both outputs on the right input: the right channel's write stands, and it is there.
    } else if (outR == inL) {
        swapChannels(outL, outR, frames);
    } else {
        copyChannel(inR, outR, frames);
        copyChannel(inL, outL, frames);
    }
}

// RMS of the mono mix: one single-precision sum in index order.
float blockRms(const float* inL, const float* inR, std::int32_t frames) {
    float sum = 0.0f;
    for (std::int32_t i = 0; i < frames; ++i) {
        const float m = (inL[i] + inR[i]) * 0.5f;
        sum = sum + m * m;
    }
    return std::sqrt(sum / static_cast<float>(frames));
}

// The argument of the saturation's tangent: cubic + linear, each rounded as written.
float saturationArgument(float x, float a, float b, double q) {
    const double xd = static_cast<double>(x);
    const float cubic = static_cast<float>((xd * q) * static_cast<double>(std::fabs(x)));
    const float linear = (x * a) * b;
    return cubic + linear;
}

// The block runs in chunks of at most this many samples, each in passes: the sequential
// chain (followers, rings, analysis, smoothing, the skip test), then the shifter over the
// chunk's shifted samples as one run and the blend, and the saturation's tangents in
// vectors. Each sample's arithmetic stays as written; only when it is evaluated changes.
// Chunks this short keep every tap's ring slots (256 to about 1290 behind its sample, give
// or take the warp) clear of the chunk's later writes.
constexpr std::int32_t chunkLength = 128;
static_assert(chunkLength <= shiftRunCapacity, "a chunk's shifted samples are one run");

struct Chunk {
    float left[chunkLength];
    float right[chunkLength];
    float drive[chunkLength];  // warmthDrive after each sample's step
    std::int32_t shiftedCount;
    std::int32_t shiftedAt[chunkLength];
    ShiftCall calls[chunkLength];
    float mix[chunkLength];
    StereoSample shifted[chunkLength];
    float tangents[2 * chunkLength];
};

// The sequential pass over samples [at, at + count).
void runChain(PluginState& st, const float* inL, const float* inR, std::int32_t at, std::int32_t count,
              const BlockSettings& set, float rms, Chunk& c) {
    c.shiftedCount = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const float l = inL[at + i];
        const float r = inR[at + i];
        const float m = (l + r) * 0.5f;
        st.updateFollowers(l, r);

        PitchDetector& d = st.detector;
        d.monoRing[d.monoWriteIndex] = m;
        d.monoWriteIndex = (d.monoWriteIndex + 1) & (monoRingSize - 1);
        PitchShifter& sh = st.shifter;
        sh.leftRing[sh.stereoWriteIndex] = l;
        sh.rightRing[sh.stereoWriteIndex] = r;
        sh.stereoWriteIndex = (sh.stereoWriteIndex + 1) & (stereoRingSize - 1);

        st.hopCounter = st.hopCounter + 1;
        if (st.hopCounter > hopLength - 1) {
            st.hopCounter = 0;
            st.updatePitchTarget(rms, set.root, set.scale, set.humanize, set.warmth);
        }

        st.currentRatio = (st.targetRatio - st.currentRatio) * set.retune + st.currentRatio;
        const float v = st.voiceDetected ? 1.0f : 0.0f;
        const float mixRate = v > st.voicedMix ? 0.02f : 0.004f;
        st.voicedMix = (v - st.voicedMix) * mixRate + st.voicedMix;
        st.warmthDrive = (st.warmthTarget - st.warmthDrive) * 0.01f + st.warmthDrive;

        c.left[i] = l;
        c.right[i] = r;
        c.drive[i] = st.warmthDrive;
        const bool idle = st.voicedMix < 0.001f && std::fabs(st.currentRatio - 1.0f) < 0.002f;
        if (idle) continue;
        const std::int32_t k = c.shiftedCount++;
        c.shiftedAt[k] = i;
        c.calls[k] = {static_cast<double>(st.currentRatio), static_cast<double>(st.warpControl),
                      sh.stereoWriteIndex};
        c.mix[k] = st.voicedMix;
    }
}

void blendShifted(PitchShifter& sh, float warmth, Chunk& c) {
    shiftPitchRun(sh, c.calls, c.shiftedCount, static_cast<double>(warmth), c.shifted);
    for (std::int32_t k = 0; k < c.shiftedCount; ++k) {
        const StereoSample s = c.shifted[k];
        const std::int32_t i = c.shiftedAt[k];
        const float u = 1.0f - c.mix[k];
        c.left[i] = c.left[i] * u + s.left * c.mix[k];
        c.right[i] = c.right[i] * u + s.right * c.mix[k];
    }
}

void saturate(float w, std::int32_t count, Chunk& c) {
    const float b = 0.6f * w + 1.0f;
    for (std::int32_t i = 0; i < count; ++i) {
        const double wd = static_cast<double>(c.drive[i]);
        const float a = static_cast<float>(1.5 * wd + 1.0);
        const double q = wd * 0.2;
        c.tangents[2 * i] = saturationArgument(c.left[i], a, b, q);
        c.tangents[2 * i + 1] = saturationArgument(c.right[i], a, b, q);
    }
    selectedMathsArrays->tanh(c.tangents, c.tangents, 2 * count);
    const float mix = 0.7f * w;
    for (std::int32_t i = 0; i < count; ++i) {
        c.left[i] = c.left[i] * (1.0f - mix) + c.tangents[2 * i] * mix;
        c.right[i] = c.right[i] * (1.0f - mix) + c.tangents[2 * i + 1] * mix;
    }
}

}  // namespace

void PluginState::processBlock(float** inputs, float** outputs, std::int32_t frames) {
    const float* inL = inputs[0];
    const float* inR = inputs[1];
    float* outL = outputs[0];
    float* outR = outputs[1];
    // From the start: even the bypass test compares a host's value (a subnormal one traps a
    // host that unmasked the denormal exception).
    const StandardFloatMode mode;
    if (isBypassed(params[paramBypass])) {
        bypassChannels(inL, inR, outL, outR, frames);
        return;
    }
    if (frames <= 0) return;
    const BlockSettings set = readSettings(params);
    const float rms = blockRms(inL, inR, frames);
    Chunk chunk;
    for (std::int32_t at = 0; at < frames; at += chunkLength) {
        const std::int32_t count = frames - at < chunkLength ? frames - at : chunkLength;
        runChain(*this, inL, inR, at, count, set, rms, chunk);
        blendShifted(shifter, set.warmth, chunk);
        if (set.warmth > 0.01f) saturate(set.warmth, count, chunk);
        for (std::int32_t i = 0; i < count; ++i) {
            outL[at + i] = chunk.left[i] * set.gain;
            outR[at + i] = chunk.right[i] * set.gain;
        }
    }
    flushSubnormalState(*this);
}
