// Measures the effect per instance on one core: the whole chain on a voice-like stereo
// signal on every CPU path and at several rates, the silence after a voice against silence
// from the start, and the detector's difference function on every vector path beside the
// sequential form, checked bit-identical. Effect figures are the thread's CPU time (wall
// time beside it); ratios within one run are what count, the machine is shared.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "clock.h"
#include "engine/engine.h"
#include "engine/vector_path.h"
#include "host/owned_instance.h"
#include "maths/maths.h"
#include "maths/maths_arrays.h"
#include "support/difference_reference.h"
#include "support/record.h"
#include "support/signals.h"
#include "support/ulps.h"

namespace {

constexpr int blockFrames = 512;
constexpr double defaultRate = 48000.0;
constexpr int maxLag = 738;  // the longest lag at 48 kHz

struct Settings {
    bool quick;
    double voiceSeconds;
    double silenceSeconds;
    int instances;         // fresh instances per figure; their mean counts
    int silenceInstances;  // more for silence, which costs so little that the clock's steps show
    int rounds;
    int callsPerRound;
};

Settings settingsFor(bool quick) {
    if (quick) return {true, 1.0, 1.0, 1, 1, 1, 2};
    return {false, 20.0, 120.0, 3, 5, 7, 400};
}

// A sung phrase: a few notes, each a little off pitch, with vibrato; the right channel is
// the left one slightly quieter.
struct Stereo {
    std::vector<float> left, right;
};

Stereo voicePhrase(double rate, double seconds) {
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

Stereo silence(double rate, double seconds) {
    const auto n = static_cast<std::size_t>(rate * seconds);
    return {std::vector<float>(n, 0.0f), std::vector<float>(n, 0.0f)};
}

Record recordAt(double rate) {
    Record state = makeRecord();
    state->sampleRate = rate;
    state->updateRateCoefficients();
    return state;
}

struct EffectTiming {
    Elapsed time;
    double audio = 0.0;  // seconds of audio processed
};

// Whole blocks of the signal through the instance; outputs are kept when asked for.
EffectTiming runEffect(PluginState& state, const Stereo& in, double rate, Stereo* kept = nullptr) {
    const auto frames = static_cast<std::int64_t>(in.left.size());
    std::vector<float> outL(blockFrames), outR(blockFrames);
    EffectTiming t;
    const ClockReading start = readClocks();
    for (std::int64_t at = 0; at + blockFrames <= frames; at += blockFrames) {
        float* input[2] = {const_cast<float*>(in.left.data() + at), const_cast<float*>(in.right.data() + at)};
        float* output[2] = {outL.data(), outR.data()};
        state.processBlock(input, output, blockFrames);
        if (kept) {
            kept->left.insert(kept->left.end(), outL.begin(), outL.end());
            kept->right.insert(kept->right.end(), outR.begin(), outR.end());
        }
    }
    t.time = since(start);
    t.audio = static_cast<double>(frames / blockFrames * blockFrames) / rate;
    return t;
}

void add(EffectTiming& total, const EffectTiming& t) {
    total.time.cpu += t.time.cpu;
    total.time.wall += t.time.wall;
    total.audio += t.audio;
}

// A few fresh instances together: the thread clock ticks in steps of about 10 ms, so
// longer totals measure better than the best of short runs.
EffectTiming freshInstances(const Settings& s, const Stereo& in, double rate) {
    EffectTiming total;
    for (int i = 0; i < s.instances; ++i) {
        Record state = recordAt(rate);
        add(total, runEffect(*state, in, rate));
    }
    return total;
}

// The thread clock ticks in steps of about 10 ms: runs shorter than a few ticks (--quick)
// give no useful CPU figure.
double perUnit(double value, double unit) { return unit > 0.0 ? value / unit : 0.0; }

void printEffect(const char* what, const EffectTiming& t) {
    const double cpuMs = t.time.cpu * 1000.0 / t.audio;
    const double wallMs = t.time.wall * 1000.0 / t.audio;
    std::printf("  %-34s CPU %7.2f ms per s of audio (%6.1f x real time)   wall %7.2f ms/s (%6.1f x)\n",
                what, cpuMs, perUnit(t.audio, t.time.cpu), wallMs, perUnit(t.audio, t.time.wall));
}

void benchPaths(const Settings& s, const Stereo& voice) {
    std::printf("Whole effect on the voice, 48 kHz, per CPU path (its kernels forced):\n");
    for (int p = 0; p < vectorPathCount; ++p) {
        const auto path = static_cast<VectorPath>(p);
        if (!selectVectorPath(path)) {
            std::printf("  %-34s not supported by this CPU\n", vectorPathName(path));
            continue;
        }
        printEffect(vectorPathName(path), freshInstances(s, voice, defaultRate));
    }
}

// The widest path from here on.
void selectWidestPath() {
    for (int p = vectorPathCount - 1; p >= 0; --p)
        if (selectVectorPath(static_cast<VectorPath>(p))) return;
}

bool subnormal(double x) { return x != 0.0 && std::fabs(x) < 2.2250738585072014e-308; }
bool subnormal(float x) { return x != 0.0f && std::fabs(x) < 1.17549435e-38f; }

void benchSilence(const Settings& s, const Stereo& voice) {
    std::printf("\nSilence, 48 kHz, %.0f s, mean of %d instances:\n", s.silenceSeconds, s.silenceInstances);
    const Stereo quiet = silence(defaultRate, s.silenceSeconds);
    EffectTiming after, fresh;
    Record last;
    for (int i = 0; i < s.silenceInstances; ++i) {
        Record state = recordAt(defaultRate);
        runEffect(*state, voice, defaultRate);
        add(after, runEffect(*state, quiet, defaultRate));
        last = std::move(state);
        Record untouched = recordAt(defaultRate);
        add(fresh, runEffect(*untouched, quiet, defaultRate));
    }
    printEffect("after the voice", after);
    printEffect("from the start", fresh);
    std::printf("  after / from the start: %.2f (CPU)\n", perUnit(after.time.cpu, fresh.time.cpu));
    const PluginState& st = *last;
    const bool any = subnormal(st.inputLevel) || subnormal(st.fastPeak) || subnormal(st.transientLevel) ||
                     subnormal(st.voicedMix) || subnormal(st.warmthDrive);
    std::printf("  state after it: inputLevel %.3g, fastPeak %.3g, transientLevel %.3g, voicedMix %.3g, "
                "warmthDrive %.3g: %s\n",
                st.inputLevel, st.fastPeak, st.transientLevel, static_cast<double>(st.voicedMix),
                static_cast<double>(st.warmthDrive), any ? "SUBNORMAL values" : "each 0 or normal");
}

void benchRates(const Settings& s) {
    std::printf("\nWhole effect on the voice per sample rate (widest path):\n");
    for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
        char label[32];
        std::snprintf(label, sizeof label, "%.1f kHz", rate / 1000.0);
        printEffect(label, freshInstances(s, voicePhrase(rate, s.voiceSeconds), rate));
    }
}

// The voice through a module loaded as a host loads it, in the benchmark's blocks.
Stereo renderThrough(const host::Module& module, const Stereo& in) {
    Stereo out;
    std::string error;
    host::OwnedInstance plugin = host::OwnedInstance::open(module, error);
    if (!plugin) return out;
    plugin.resume(static_cast<float>(defaultRate), blockFrames);
    std::vector<float> l(blockFrames), r(blockFrames);
    for (std::size_t at = 0; at + blockFrames <= in.left.size(); at += blockFrames) {
        float* input[2] = {const_cast<float*>(in.left.data() + at), const_cast<float*>(in.right.data() + at)};
        float* output[2] = {l.data(), r.data()};
        plugin.processReplacing(input, output, blockFrames);
        out.left.insert(out.left.end(), l.begin(), l.end());
        out.right.insert(out.right.end(), r.begin(), r.end());
    }
    return out;
}

// CPU nanoseconds per call of a function over a spread of arguments.
template <class F>
double nanosecondsPerCall(int calls, F f) {
    volatile double sink = 0.0;
    const ClockReading start = readClocks();
    for (int i = 0; i < calls; ++i) sink = sink + f(static_cast<double>(i % 1000) * 0.001);
    return since(start).cpu / calls * 1e9;
}

// The scalar mathematics functions as the analysis calls them, and the arrays per element
// on the selected path, as the block routine calls them.
void benchMaths(const Settings& s) {
    const int calls = s.quick ? 1000 : 2000000;
    std::printf("\nMathematics functions, CPU ns per call (arrays: per element, selected path):\n");
    std::printf("  sin %.1f  cos %.1f  atan %.1f  tanh %.1f  exp %.1f  log2 %.1f  pow %.1f  tanh float %.1f\n",
                nanosecondsPerCall(calls, [](double x) { return maths::sin(x * 6.0); }),
                nanosecondsPerCall(calls, [](double x) { return maths::cos(x * 6.0); }),
                nanosecondsPerCall(calls, [](double x) { return maths::atan(x * 3.0); }),
                nanosecondsPerCall(calls, [](double x) { return maths::tanh(x * 0.05); }),
                nanosecondsPerCall(calls, [](double x) { return maths::exp(-x * 0.01); }),
                nanosecondsPerCall(calls, [](double x) { return maths::log2(x + 0.5); }),
                nanosecondsPerCall(calls, [](double x) { return maths::pow(x, 1.5); }),
                nanosecondsPerCall(calls, [](double x) { return maths::tanh(static_cast<float>(x)); }));
    std::vector<double> x(128), y(128);
    std::vector<float> xf(256), yf(256);
    for (int i = 0; i < 128; ++i) x[i] = i * 0.05;
    for (int i = 0; i < 256; ++i) xf[i] = static_cast<float>(i) * 0.01f - 1.0f;
    const int rounds = calls / 128 * 20;  // the arrays are fast: more elements per clock tick
    ClockReading start = readClocks();
    for (int r = 0; r < rounds; ++r) selectedMathsArrays->sine(x.data(), y.data(), 128);
    const double sine = since(start).cpu / (rounds * 128.0) * 1e9;
    start = readClocks();
    for (int r = 0; r < rounds; ++r) selectedMathsArrays->tanh(xf.data(), yf.data(), 256);
    const double tangent = since(start).cpu / (rounds * 256.0) * 1e9;
    std::printf("  sine array %.2f  tanh float array %.2f\n", sine, tangent);
}

// The module against its variant on the platform's mathematics functions (the ones the
// project's replaced), on the same voice: how many output samples differ, and by how much.
void compareWithPlatformMaths(const Stereo& voice) {
    const std::string beside = host::defaultModulePath();
    const std::string folder = beside.substr(0, beside.find_last_of("\\/") + 1);
    const host::Module own(beside);
    const host::Module platform(folder + "TolvexVireska-platform-maths.dll");
    std::printf("\nOutput against the platform's mathematics functions (the previous ones), 48 kHz voice:\n");
    const char* missing = !own.loaded()        ? "TolvexVireska.dll"
                          : !platform.loaded() ? "variant (bench/run.sh builds it)"
                                               : nullptr;
    if (missing != nullptr) {
        std::printf("  not compared: no %s beside the program\n", missing);
        return;
    }
    const Stereo a = renderThrough(own, voice);
    const Stereo b = renderThrough(platform, voice);
    std::int64_t differing = 0, worstUlps = 0;
    double worst = 0.0;
    for (const auto& pair : {std::make_pair(&a.left, &b.left), std::make_pair(&a.right, &b.right)}) {
        for (std::size_t i = 0; i < pair.first->size(); ++i) {
            const float x = (*pair.first)[i];
            const float y = (*pair.second)[i];
            if (std::memcmp(&x, &y, sizeof x) == 0) continue;
            differing += 1;
            worst = std::max(worst, std::fabs(static_cast<double>(x) - static_cast<double>(y)));
            worstUlps = std::max(worstUlps, ulpsBetween(x, y));
        }
    }
    std::printf("  %lld of %zu output samples differ; the largest difference %.3g (%lld ulp)\n",
                static_cast<long long>(differing), a.left.size() + a.right.size(), worst,
                static_cast<long long>(worstUlps));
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
    double cpu = 0.0;  // CPU seconds over all rounds
};

std::vector<Form> differenceForms() {
    std::vector<Form> forms = {{"sequential reference", differenceSequential}};
    for (int p = 0; p < vectorPathCount; ++p) {
        const auto path = static_cast<VectorPath>(p);
        if (vectorPathSupported(path)) forms.push_back({vectorPathName(path), differenceKernelFor(path)});
    }
    return forms;
}

bool formsIdentical(const std::vector<Form>& forms, const std::vector<std::vector<float>>& inputs) {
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
    return identical;
}

// The difference function per analysis, every form on the same histories, rounds
// interleaved so that all see the same machine load.
bool benchDifference(const Settings& s, const std::vector<float>& mono) {
    std::vector<Form> forms = differenceForms();
    const auto inputs = histories(mono, 8);
    const bool identical = formsIdentical(forms, inputs);
    std::vector<float> got(differenceLagCapacity);
    for (int round = 0; round < s.rounds; ++round) {
        for (Form& f : forms) {
            const ClockReading start = readClocks();
            for (int c = 0; c < s.callsPerRound; ++c)
                f.kernel(inputs[c % inputs.size()].data(), maxLag, got.data());
            f.cpu += since(start).cpu;
        }
    }
    const double analysesPerSecond = defaultRate / 128.0;
    std::printf("\nDifference function, %d lags x 512 terms per analysis (%.0f analyses per s), CPU time:\n",
                maxLag, analysesPerSecond);
    const double calls = static_cast<double>(s.rounds) * s.callsPerRound;
    for (const Form& f : forms) {
        const double perCall = f.cpu / calls;
        std::printf("  %-22s %8.1f us per analysis  %7.2f ms per s of audio  %5.2f x the sequential form\n",
                    f.name, perCall * 1e6, perCall * analysesPerSecond * 1000.0, perUnit(forms[0].cpu, f.cpu));
    }
    std::printf("  bit-identical across all forms: %s\n", identical ? "yes" : "NO");
    return identical;
}

// The whole analysis as the block routine runs it, and the shifter alone, for the share of
// each in the effect.
void benchParts(const Settings& s, const std::vector<float>& mono) {
    Record probe = recordAt(defaultRate);
    for (int i = 0; i < monoRingSize; ++i) probe->detector.monoRing[i] = mono[(i + 24000) % mono.size()];
    volatile float sink = 0.0f;
    const int analyses = s.quick ? 20 : 2000;
    ClockReading start = readClocks();
    for (int c = 0; c < analyses; ++c) sink = sink + probe->detector.detectPitch(0.1f).frequency;
    const double analysis = since(start).cpu / analyses;
    std::printf("\nWhole analysis (selected kernel): %.1f us CPU, %.2f ms per s of audio\n", analysis * 1e6,
                analysis * defaultRate / 128.0 * 1000.0);
    for (int i = 0; i < stereoRingSize; ++i)
        probe->shifter.leftRing[i] = probe->shifter.rightRing[i] = mono[i % mono.size()];
    const int shifts = s.quick ? 4800 : 480000;
    start = readClocks();
    for (int c = 0; c < shifts; ++c) sink = sink + probe->shifter.shiftPitch(0.97, 0.1, 0.65).left;
    const double perShift = since(start).cpu / shifts;
    // As the block routine runs it: a chunk's samples as one run.
    ShiftCall calls[shiftRunCapacity];
    StereoSample shifted[shiftRunCapacity];
    for (int k = 0; k < shiftRunCapacity; ++k) calls[k] = {0.97, 0.1, (3000 + k) & (stereoRingSize - 1)};
    const int runs = shifts / shiftRunCapacity;
    start = readClocks();
    for (int c = 0; c < runs; ++c) {
        shiftPitchRun(probe->shifter, calls, shiftRunCapacity, 0.65, shifted);
        sink = sink + shifted[0].left;
    }
    const double perRunSample = since(start).cpu / (static_cast<double>(runs) * shiftRunCapacity);
    std::printf("Shifter: %.1f ns CPU per sample in runs of %d as the block runs it (%.2f ms per s of audio); "
                "%.1f ns one sample at a time\n",
                perRunSample * 1e9, shiftRunCapacity, perRunSample * defaultRate * 1000.0, perShift * 1e9);
}

}  // namespace

int main(int argc, char** argv) {
    const Settings s = settingsFor(argc > 1 && std::strcmp(argv[1], "--quick") == 0);
    const Stereo voice = voicePhrase(defaultRate, s.voiceSeconds);
    std::printf("Voice-like stereo, %d-frame blocks, default parameters, one instance; mean of %d fresh "
                "instances per figure\n\n",
                blockFrames, s.instances);
    benchPaths(s, voice);
    selectWidestPath();
    benchSilence(s, voice);
    benchRates(s);

    std::vector<float> mono(voice.left.size());
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = (voice.left[i] + voice.right[i]) * 0.5f;
    const bool identical = benchDifference(s, mono);
    benchParts(s, mono);
    benchMaths(s);
    compareWithPlatformMaths(voice);
    return identical ? 0 : 1;
}
