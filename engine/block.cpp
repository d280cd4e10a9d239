// The block routine: bypass, the per-block values, then the whole chain sample by sample.
#include <cmath>
#include <cstring>

#include "engine.h"
#include "float_mode.h"
#include "shell/param_readings.h"
#include "maths/maths.h"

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
    s.gain = maths::pow(10.0f, ((params[paramOutputGain] - 0.5f) * 24.0f) / 20.0f);
    s.humanize = params[paramHumanize];
    s.warmth = params[paramFormantWarmth];
    return s;
}

void copyChannel(const float* in, float* out, std::int32_t frames) {
    if (in != out && frames > 0) std::memmove(out, in, static_cast<std::size_t>(frames) * sizeof(float));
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

float saturate(float x, float a, float b, double q) {
    const double xd = static_cast<double>(x);
    const float cubic = static_cast<float>((xd * q) * static_cast<double>(std::fabs(x)));
    const float linear = (x * a) * b;
    return maths::tanh(cubic + linear);
}

}  // namespace

void PluginState::processBlock(float** inputs, float** outputs, std::int32_t frames) {
    const float* inL = inputs[0];
    const float* inR = inputs[1];
    float* outL = outputs[0];
    float* outR = outputs[1];
    if (params[paramBypass] > 0.5f) {
        copyChannel(inL, outL, frames);
        copyChannel(inR, outR, frames);
        return;
    }
    if (frames <= 0) return;
    const StandardFloatMode mode;
    const BlockSettings set = readSettings(params);
    const float rms = blockRms(inL, inR, frames);
    const float w = set.warmth;

    for (std::int32_t i = 0; i < frames; ++i) {
        float l = inL[i];
        float r = inR[i];
        const float m = (l + r) * 0.5f;
        updateFollowers(l, r);

        detector.monoRing[detector.monoWriteIndex] = m;
        detector.monoWriteIndex = (detector.monoWriteIndex + 1) & (monoRingSize - 1);
        shifter.leftRing[shifter.stereoWriteIndex] = l;
        shifter.rightRing[shifter.stereoWriteIndex] = r;
        shifter.stereoWriteIndex = (shifter.stereoWriteIndex + 1) & (stereoRingSize - 1);

        hopCounter = hopCounter + 1;
        if (hopCounter > hopLength - 1) {
            hopCounter = 0;
            updatePitchTarget(rms, set.root, set.scale, set.humanize, w);
        }

        currentRatio = (targetRatio - currentRatio) * set.retune + currentRatio;
        const float v = voiceDetected ? 1.0f : 0.0f;
        const float c = v > voicedMix ? 0.02f : 0.004f;
        voicedMix = (v - voicedMix) * c + voicedMix;
        warmthDrive = (warmthTarget - warmthDrive) * 0.01f + warmthDrive;

        const bool idle = voicedMix < 0.001f && std::fabs(currentRatio - 1.0f) < 0.002f;
        if (!idle) {
            const StereoSample s = shifter.shiftPitch(static_cast<double>(currentRatio),
                                                      static_cast<double>(warpControl),
                                                      static_cast<double>(w));
            const float u = 1.0f - voicedMix;
            l = l * u + s.left * voicedMix;
            r = r * u + s.right * voicedMix;
        }

        if (w > 0.01f) {
            const double wd = static_cast<double>(warmthDrive);
            const float a = static_cast<float>(1.5 * wd + 1.0);
            const float b = 0.6f * w + 1.0f;
            const double q = wd * 0.2;
            const float sl = saturate(l, a, b, q);
            const float sr = saturate(r, a, b, q);
            const float mix = 0.7f * w;
            l = l * (1.0f - mix) + sl * mix;
            r = r * (1.0f - mix) + sr * mix;
        }

        outL[i] = l * set.gain;
        outR[i] = r * set.gain;
    }
    flushSubnormalState(*this);
}
