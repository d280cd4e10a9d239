// The referee of the engine's arithmetic: the optimised module against its twin built at -O0
// (TolvexVireska-O0.dll, cmake/reference_module.cmake). Both load side by side through the
// host and take the same long signals in the same block splits; every output sample and,
// after every block, the published display values and the smoothing state must agree bit for
// bit. An optimisation that changes a rounding or an order fails here, whatever the stage.
//
// CPU paths: both modules run the widest kernels the CPU has, or the path the environment
// pins for both, so each path can be checked in turn:
//   VIRESKA_VECTOR_PATH=baseline bash scripts/ctest-wine.sh -R engine_twin   (or avx2, avx512)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "shell/plugin_state.h"
#include "support/module_fixture.h"
#include "support/signals.h"

namespace {

std::string besideProgram(const char* file) {
    const std::string module = host::defaultModulePath();
    return module.substr(0, module.find_last_of("\\/") + 1) + file;
}

struct ModulePair {
    host::Module reference{besideProgram("TolvexVireska-O0.dll")};
    host::Module tested{host::defaultModulePath()};
};

ModulePair& modules() {
    static ModulePair pair;
    return pair;
}

enum class Signal { phrase, noise, clicks, voiceThenSilence };

// Block splits: a fixed size, or (0) a varying one cycling through this table.
constexpr int varyingSplit = 0;
constexpr int varyingSizes[] = {1, 300, 17, 2048, 128, 5, 777, 64, 1023, 2, 4096, 129};

struct Case {
    const char* name;
    Signal signal;
    double seconds;
    double rate;
    double laterRate;  // set half way through; 0 keeps the rate
    int block;
    bool inPlace;
    int root;        // 0..11
    int scaleIndex;  // 0..4
    float retune, humanize, warmth, gain;  // parameter values
};

// Parameters as the host writes them: key and scale as k / 11 and k / 4.
void applyCase(const host::Instance& p, const Case& c) {
    p.setSampleRate(static_cast<float>(c.rate));
    p.setBlockSize(c.block == varyingSplit ? 4096 : c.block);
    p.setParameter(0, c.retune);
    p.setParameter(1, static_cast<float>(c.root) / 11.0f);
    p.setParameter(2, static_cast<float>(c.scaleIndex) / 4.0f);
    p.setParameter(3, c.humanize);
    p.setParameter(4, c.warmth);
    p.setParameter(5, c.gain);
}

const Case cases[] = {
    // name, signal, seconds, rate, later rate, block, in place, root, scale, retune, humanize,
    // warmth, gain; the defaults are 0.15, 0.4, 0.65 and 0.5 (0 dB)
    {"phrase 48k, 512",         Signal::phrase,           2.0, 48000.0,  0.0,     512,  false, 9, 2, 0.15f, 0.4f, 0.65f, 0.5f},
    {"phrase 44.1k, 1",         Signal::phrase,           1.0, 44100.0,  0.0,     1,    false, 9, 2, 0.15f, 0.4f, 0.65f, 0.5f},
    {"phrase 48k, 7",           Signal::phrase,           1.0, 48000.0,  0.0,     7,    false, 0, 1, 0.15f, 0.4f, 0.65f, 0.5f},
    {"phrase 48k, 4096",        Signal::phrase,           1.5, 48000.0,  0.0,     4096, false, 2, 3, 0.15f, 0.4f, 0.65f, 0.5f},
    {"phrase 48k, varying",     Signal::phrase,           1.5, 48000.0,  0.0,     varyingSplit, false, 9, 2, 0.15f, 0.4f, 0.65f, 0.5f},
    {"phrase 48k, in place",    Signal::phrase,           1.0, 48000.0,  0.0,     512,  true,  9, 2, 0.15f, 0.4f, 0.65f, 0.5f},
    {"phrase 22.05k",           Signal::phrase,           1.5, 22050.0,  0.0,     512,  false, 9, 2, 0.15f, 0.4f, 0.65f, 0.5f},
    {"phrase 96k",              Signal::phrase,           0.7, 96000.0,  0.0,     512,  false, 9, 2, 0.15f, 0.4f, 0.65f, 0.5f},
    {"phrase 192k",             Signal::phrase,           0.4, 192000.0, 0.0,     4096, false, 9, 2, 0.15f, 0.4f, 0.65f, 0.5f},
    {"phrase 44.1k to 96k",     Signal::phrase,           1.2, 44100.0,  96000.0, varyingSplit, false, 9, 2, 0.15f, 0.4f, 0.65f, 0.5f},
    {"retune 0",                Signal::phrase,           1.0, 48000.0,  0.0,     512,  false, 9, 2, 0.0f, 0.4f, 0.65f, 0.5f},
    {"retune 0.04",             Signal::phrase,           1.0, 48000.0,  0.0,     512,  false, 9, 2, 0.04f, 0.4f, 0.65f, 0.5f},
    {"retune 0.05",             Signal::phrase,           1.0, 48000.0,  0.0,     512,  false, 9, 2, 0.05f, 0.4f, 0.65f, 0.5f},
    {"retune 1",                Signal::phrase,           1.0, 48000.0,  0.0,     512,  false, 9, 2, 1.0f, 0.4f, 0.65f, 0.5f},
    {"humanize 0",              Signal::phrase,           1.0, 48000.0,  0.0,     512,  false, 9, 2, 0.15f, 0.0f, 0.65f, 0.5f},
    {"humanize 1",              Signal::phrase,           1.0, 48000.0,  0.0,     512,  false, 9, 2, 0.15f, 1.0f, 0.65f, 0.5f},
    {"warmth 0",                Signal::phrase,           1.0, 48000.0,  0.0,     512,  false, 9, 2, 0.15f, 0.4f, 0.0f, 0.5f},
    {"warmth 0.005",            Signal::phrase,           1.0, 48000.0,  0.0,     512,  false, 9, 2, 0.15f, 0.4f, 0.005f, 0.5f},
    {"warmth 1",                Signal::phrase,           1.0, 48000.0,  0.0,     512,  false, 9, 2, 0.15f, 0.4f, 1.0f, 0.5f},
    {"gain -12 dB",             Signal::phrase,           0.8, 48000.0,  0.0,     512,  false, 9, 2, 0.15f, 0.4f, 0.65f, 0.0f},
    {"gain +12 dB",             Signal::phrase,           0.8, 48000.0,  0.0,     512,  false, 9, 2, 0.15f, 0.4f, 0.65f, 1.0f},
    {"noise",                   Signal::noise,            1.0, 48000.0,  0.0,     512,  false, 9, 2, 0.15f, 0.4f, 1.0f, 1.0f},
    {"noise 96k, 7",            Signal::noise,            0.4, 96000.0,  0.0,     7,    false, 4, 4, 0.0f, 1.0f, 0.65f, 0.5f},
    {"clicks",                  Signal::clicks,           1.0, 48000.0,  0.0,     varyingSplit, false, 9, 2, 0.15f, 0.4f, 0.65f, 0.5f},
    {"voice then silence",      Signal::voiceThenSilence, 2.0, 48000.0,  0.0,     512,  false, 9, 2, 0.15f, 0.4f, 0.65f, 0.5f},
    {"voice then silence 192k", Signal::voiceThenSilence, 0.6, 192000.0, 0.0,     1,    false, 9, 2, 0.0f, 0.0f, 0.005f, 1.0f},
};

// Every scale with several keys, on a phrase at the default knobs.
constexpr int sweepKeys[] = {0, 5, 11};
constexpr double sweepSeconds = 0.7;

struct Stereo {
    std::vector<float> left, right;
};

// A sung phrase: notes a little off the notes of A minor, with vibrato, 0.3 s each.
constexpr double phraseHz[] = {228.0, 255.0, 300.0, 318.0, 401.0, 430.0, 171.0, 196.0};
constexpr double noteSeconds = 0.3;

std::vector<float> phraseAt(double rate, std::size_t frames) {
    std::vector<float> out;
    const auto perNote = static_cast<std::size_t>(rate * noteSeconds);
    for (std::size_t i = 0; out.size() < frames; ++i) {
        signals::Voice v;
        v.frequency = phraseHz[i % std::size(phraseHz)];
        v.vibratoCents = 20.0;
        const std::vector<float> part = signals::voice(v, rate, static_cast<std::int64_t>(perNote));
        out.insert(out.end(), part.begin(), part.end());
    }
    out.resize(frames);
    return out;
}

Stereo makeSignal(Signal kind, double rate, double seconds) {
    const auto frames = static_cast<std::size_t>(rate * seconds);
    const bool sung = kind == Signal::phrase || kind == Signal::voiceThenSilence;
    const std::size_t voiced = kind == Signal::voiceThenSilence ? frames / 3 : frames;
    const std::vector<float> voice = sung ? phraseAt(rate, voiced) : std::vector<float>();
    Stereo s{std::vector<float>(frames, 0.0f), std::vector<float>(frames, 0.0f)};
    signals::Noise noise(static_cast<std::uint64_t>(rate) + frames);
    for (std::size_t n = 0; n < frames; ++n) {
        float l = 0.0f;
        switch (kind) {
        case Signal::noise: l = noise.sample(0.5f); break;
        case Signal::clicks: l = n % 3001 == 0 ? 1.0f : (n % 997 == 0 ? -0.6f : noise.sample(0.001f)); break;
        default: l = n < voiced ? voice[n] : 0.0f;
        }
        s.left[n] = l;
        // The right channel differs: quieter, with a little noise of its own, so that a
        // swapped or shared lane shows.
        s.right[n] = n < voiced ? l * 0.8f + noise.sample(0.002f) : 0.0f;
    }
    return s;
}

// What the engine publishes for the editor, and the smoothing state behind the output.
struct Published {
    std::uint32_t detectedHz, centsOff, currentRatio, targetRatio, warmthTarget, warpControl;
    std::uint64_t shiftDelay;
    std::int32_t detectedNote, targetNote;
    bool voiceDetected;
};

template <typename T, typename Bits>
Bits bitsOf(T value) {
    Bits bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Both modules are built from the same record declaration, so the test reads the record
// behind the descriptor's user field.
Published publishedBy(const host::Instance& p) {
    const auto* s = static_cast<const PluginState*>(p.effect()->user);
    return {bitsOf<float, std::uint32_t>(s->detectedHz), bitsOf<float, std::uint32_t>(s->centsOff),
            bitsOf<float, std::uint32_t>(s->currentRatio), bitsOf<float, std::uint32_t>(s->targetRatio),
            bitsOf<float, std::uint32_t>(s->warmthTarget), bitsOf<float, std::uint32_t>(s->warpControl),
            bitsOf<double, std::uint64_t>(s->shifter.shiftDelay), s->detectedNote, s->targetNote,
            s->voiceDetected};
}

bool samePublished(const Published& a, const Published& b) {
    return a.detectedHz == b.detectedHz && a.centsOff == b.centsOff && a.currentRatio == b.currentRatio &&
           a.targetRatio == b.targetRatio && a.warmthTarget == b.warmthTarget &&
           a.warpControl == b.warpControl && a.shiftDelay == b.shiftDelay &&
           a.detectedNote == b.detectedNote && a.targetNote == b.targetNote &&
           a.voiceDetected == b.voiceDetected;
}

// Runs one block through an instance, in place when the case says so.
void processInto(const host::Instance& p, const Stereo& in, std::size_t at, int frames, bool inPlace,
                 std::vector<float>& outL, std::vector<float>& outR) {
    float* out[2] = {outL.data(), outR.data()};
    if (inPlace) {
        std::memcpy(outL.data(), in.left.data() + at, frames * sizeof(float));
        std::memcpy(outR.data(), in.right.data() + at, frames * sizeof(float));
        p.processReplacing(out, out, frames);
        return;
    }
    float* source[2] = {const_cast<float*>(in.left.data()) + at, const_cast<float*>(in.right.data()) + at};
    p.processReplacing(source, out, frames);
}

// The first sample whose bits differ, or -1.
int firstDifference(const std::vector<float>& a, const std::vector<float>& b, int frames) {
    for (int i = 0; i < frames; ++i)
        if (bitsOf<float, std::uint32_t>(a[i]) != bitsOf<float, std::uint32_t>(b[i])) return i;
    return -1;
}

// Runs a case through both modules; reports the first disagreement and stops there.
void runCase(const Case& c) {
    SCOPED_TRACE(c.name);
    const host::Instance ref(modules().reference.create());
    const host::Instance dut(modules().tested.create());
    ASSERT_NE(ref.effect(), nullptr);
    ASSERT_NE(dut.effect(), nullptr);
    applyCase(ref, c);
    applyCase(dut, c);
    const Stereo in = makeSignal(c.signal, c.rate, c.seconds);
    const std::size_t total = in.left.size();
    std::vector<float> refL(4096), refR(4096), dutL(4096), dutR(4096);
    bool rateChanged = c.laterRate == 0.0;
    std::size_t at = 0;
    for (int block = 0; at < total; ++block) {
        if (!rateChanged && at >= total / 2) {
            ref.setSampleRate(static_cast<float>(c.laterRate));
            dut.setSampleRate(static_cast<float>(c.laterRate));
            rateChanged = true;
        }
        const int size = c.block == varyingSplit ? varyingSizes[block % std::size(varyingSizes)] : c.block;
        const int frames = static_cast<int>(std::min<std::size_t>(size, total - at));
        processInto(ref, in, at, frames, c.inPlace, refL, refR);
        processInto(dut, in, at, frames, c.inPlace, dutL, dutR);
        const int left = firstDifference(refL, dutL, frames), right = firstDifference(refR, dutR, frames);
        if (left >= 0 || right >= 0) {
            const bool isLeft = left >= 0;
            const int i = isLeft ? left : right;
            const float want = isLeft ? refL[i] : refR[i], got = isLeft ? dutL[i] : dutR[i];
            ADD_FAILURE() << (isLeft ? "left" : "right") << " sample " << at + i << ": -O0 gives "
                          << std::hex << bitsOf<float, std::uint32_t>(want) << ", the module "
                          << bitsOf<float, std::uint32_t>(got) << std::dec << " (" << want << " vs " << got
                          << ")";
            break;
        }
        if (!samePublished(publishedBy(ref), publishedBy(dut))) {
            ADD_FAILURE() << "published values or smoothing state differ after sample " << at + frames;
            break;
        }
        at += frames;
    }
    ref.close();
    dut.close();
}

TEST(Twin, ModulesLoad) {
    ASSERT_TRUE(modules().reference.loaded()) << "TolvexVireska-O0.dll";
    ASSERT_TRUE(modules().tested.loaded()) << host::defaultModulePath();
}

TEST(Twin, SignalsSettingsRatesAndSplits) {
    ASSERT_TRUE(modules().reference.loaded() && modules().tested.loaded());
    for (const Case& c : cases) runCase(c);
}

TEST(Twin, EveryScaleWithSeveralKeys) {
    ASSERT_TRUE(modules().reference.loaded() && modules().tested.loaded());
    for (int scaleIndex = 0; scaleIndex < 5; ++scaleIndex)
        for (int root : sweepKeys) {
            const std::string name = "scale " + std::to_string(scaleIndex) + ", key " + std::to_string(root);
            const Case c = {name.c_str(), Signal::phrase, sweepSeconds, 48000.0, 0.0, 512, false, root, scaleIndex,
                            0.15f, 0.0f, 0.65f, 0.5f};
            runCase(c);
        }
}

}  // namespace
