// Measures the effect per instance on one core: the whole chain on a voice-like stereo
// signal and on the silence after it, and the detector's difference function on every
// vector path beside the sequential form, checked bit-identical. Ratios within one run are
// what count; the machine is shared.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/difference.h"
#include "engine/difference_reference.h"
#include "support/signals.h"
#include "support/record.h"

namespace {

constexpr double rate = 48000.0;
constexpr int blockFrames = 512;
constexpr int maxLag = 738;  // the longest lag at 48 kHz

double now() {
    static const double period = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return 1.0 / static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) * period;
}

// A sung phrase: a few notes, each a little off pitch, with vibrato; the right channel is
// the left one slightly quieter.
struct Stereo {
    std::vector<float> left, right;
};

Stereo voicePhrase(double seconds) {
    const double notes[] = {196.0, 223.0, 246.0, 262.5, 294.0, 331.0};
    const auto perNote = static_cast<std::int64_t>(rate * 0.5);
    const auto total = static_cast<std::int64_t>(rate * seconds);
    Stereo s;
    for (std::int64_t at = 0, i = 0; at < total; at += perNote, ++i) {
        signals::Voice v;
        v.frequency = notes[i % 6];
        v.vibratoCents = 25.0;
        const std::vector<float> part = signals::voice(v, rate, std::min(perNote, total - at));
        s.left.insert(s.left.end(), part.begin(), part.end());
    }
    for (float x : s.left) s.right.push_back(x * 0.8f);
    return s;
}

struct EffectTiming {
    double seconds = 0.0;  // processing time
    double audio = 0.0;    // audio length
};

EffectTiming runEffect(PluginState& state, const std::vector<float>& left,
                       const std::vector<float>& right, std::int64_t frames) {
    std::vector<float> outL(blockFrames), outR(blockFrames);
    EffectTiming t;
    for (std::int64_t at = 0; at + blockFrames <= frames; at += blockFrames) {
        float* in[2] = {const_cast<float*>(left.data() + at), const_cast<float*>(right.data() + at)};
        float* out[2] = {outL.data(), outR.data()};
        const double start = now();
        state.processBlock(in, out, blockFrames);
        t.seconds += now() - start;
        t.audio += blockFrames / rate;
    }
    return t;
}

void printEffect(const char* what, const EffectTiming& t) {
    const double msPerSecond = t.seconds * 1000.0 / t.audio;
    std::printf("%-38s %8.2f ms CPU per s of audio   %7.1f x real time\n", what, msPerSecond,
                t.audio / t.seconds);
}

// Histories taken from the voice, newest first, as the detector copies them.
std::vector<std::vector<float>> histories(const std::vector<float>& mono, int count) {
    std::vector<std::vector<float>> out;
    for (int i = 0; i < count; ++i) {
        const std::size_t newest = differenceHistoryLength + static_cast<std::size_t>(i) * 997;
        std::vector<float> h(differenceHistoryLength);
        for (int j = 0; j < differenceHistoryLength; ++j) h[j] = mono[(newest - j) % mono.size()];
        out.push_back(h);
    }
    return out;
}

struct Form {
    const char* name;
    DifferenceKernel kernel;
    double best = 1e30;  // seconds per analysis, best round
};

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const double voiceSeconds = quick ? 1.0 : 20.0;
    const double silenceSeconds = quick ? 1.0 : 60.0;
    const int rounds = quick ? 1 : 7;
    const int callsPerRound = quick ? 2 : 40;

    const Stereo voice = voicePhrase(voiceSeconds);
    const auto voiceFrames = static_cast<std::int64_t>(voice.left.size());
    const auto silenceFrames = static_cast<std::int64_t>(rate * silenceSeconds);
    const std::vector<float> silence(static_cast<std::size_t>(silenceFrames), 0.0f);

    std::printf("Voice-like stereo at 48 kHz, %d-frame blocks, default parameters, one instance\n",
                blockFrames);
    // Best of a few fresh instances, against the noise of a shared machine; the last one
    // goes on into the silence.
    Record state;
    EffectTiming voiced;
    for (int round = 0; round < (quick ? 1 : 3); ++round) {
        state = makeRecord();
        const EffectTiming t = runEffect(*state, voice.left, voice.right, voiceFrames);
        if (round == 0 || t.seconds < voiced.seconds) voiced = t;
    }
    printEffect("whole effect, voice:", voiced);
    const EffectTiming quiet = runEffect(*state, silence, silence, silenceFrames);
    printEffect("whole effect, silence after voice:", quiet);
    std::printf("  state after the silence: inputLevel %.3g, fastPeak %.3g, transientLevel %.3g, "
                "voicedMix %.3g (subnormal below 2.2e-308, 1.2e-38 for voicedMix)\n",
                state->inputLevel, state->fastPeak, state->transientLevel, state->voicedMix);
    // The same silence on an instance that never heard anything: all zeros, no subnormals.
    Record fresh = makeRecord();
    printEffect("whole effect, silence from the start:", runEffect(*fresh, silence, silence, silenceFrames));

    // The difference function per analysis, every form on the same histories, rounds
    // interleaved so that all see the same machine load.
    std::vector<Form> forms = {{"sequential reference", differenceSequential}};
    for (int p = 0; p < vectorPathCount; ++p) {
        const auto path = static_cast<VectorPath>(p);
        if (vectorPathSupported(path)) forms.push_back({vectorPathName(path), differenceKernelFor(path)});
    }
    std::vector<float> mono(voice.left.size());
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = (voice.left[i] + voice.right[i]) * 0.5f;
    const auto inputs = histories(mono, 8);

    bool identical = true;
    std::vector<float> expected(differenceLagCapacity), got(differenceLagCapacity);
    for (const auto& h : inputs) {
        differenceSequential(h.data(), maxLag, expected.data());
        for (const Form& f : forms) {
            f.kernel(h.data(), maxLag, got.data());
            if (std::memcmp(got.data(), expected.data(), maxLag * sizeof(float)) != 0) {
                identical = false;
                std::printf("  MISMATCH: %s differs from the sequential form\n", f.name);
            }
        }
    }
    for (int round = 0; round < rounds; ++round) {
        for (Form& f : forms) {
            const double start = now();
            for (int c = 0; c < callsPerRound; ++c) f.kernel(inputs[c % inputs.size()].data(), maxLag, got.data());
            f.best = std::min(f.best, (now() - start) / callsPerRound);
        }
    }
    const double analysesPerSecond = rate / 128.0;
    std::printf("\nDifference function, %d lags x 512 terms per analysis (%.0f analyses per s):\n",
                maxLag, analysesPerSecond);
    for (const Form& f : forms) {
        std::printf("  %-22s %8.1f us per analysis  %7.2f ms per s of audio  %5.2f x the sequential form\n",
                    f.name, f.best * 1e6, f.best * analysesPerSecond * 1000.0, forms[0].best / f.best);
    }
    std::printf("  bit-identical across all forms: %s\n", identical ? "yes" : "NO");

    // The whole analysis as the block routine runs it (selected kernel, normalization,
    // weighting, lag choice), and the shifter alone, for the share of each in the effect.
    Record probe = makeRecord();
    // A ring's worth from one second in (voiced), or the signal's last when it is shorter.
    const std::size_t from = std::min<std::size_t>(48000, mono.size() - monoRingSize);
    for (int i = 0; i < monoRingSize; ++i) probe->detector.monoRing[i] = mono[from + i];
    double analysis = 1e30;
    volatile float sink = 0.0f;
    for (int round = 0; round < rounds; ++round) {
        const double start = now();
        for (int c = 0; c < callsPerRound; ++c) sink = sink + probe->detector.detectPitch(0.1f).frequency;
        analysis = std::min(analysis, (now() - start) / callsPerRound);
    }
    std::printf("\nWhole analysis (selected kernel): %.1f us, %.2f ms per s of audio\n", analysis * 1e6,
                analysis * analysesPerSecond * 1000.0);
    for (int i = 0; i < stereoRingSize; ++i) probe->shifter.leftRing[i] = probe->shifter.rightRing[i] = mono[i];
    const int shifts = quick ? 4800 : 480000;
    const double start = now();
    for (int c = 0; c < shifts; ++c) sink = sink + probe->shifter.shiftPitch(0.97, 0.1, 0.65).left;
    std::printf("Shifter: %.1f ns per sample, %.2f ms per s of audio\n", (now() - start) / shifts * 1e9,
                (now() - start) / shifts * rate * 1000.0);
    return identical ? 0 : 1;
}
