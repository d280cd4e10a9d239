// Host-style validation: what plug-in validators and real hosts do to a plug-in.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <thread>

#include "shell/plugin_state.h"
#include "support/pitch_estimate.h"
#include "support/shared_parent.h"
#include "support/signals.h"
#include "validation_support.h"

namespace {


// Runs `frames` of the input through the plug-in in blocks of `block`, in place or not.
void run(const host::Instance& plugin, StereoBuffers& b, std::size_t block, bool inPlace,
         OutputCheck& check) {
    if (inPlace) {
        b.outL = b.inL;
        b.outR = b.inR;
    }
    for (std::size_t start = 0; start < b.frames(); start += block) {
        const auto n = static_cast<VstInt32>(std::min(block, b.frames() - start));
        float* in[2] = {(inPlace ? b.outL.data() : b.inL.data()) + start,
                        (inPlace ? b.outR.data() : b.inR.data()) + start};
        float* out[2] = {b.outL.data() + start, b.outR.data() + start};
        plugin.processReplacing(in, out, n);
    }
    check.add(b.outL.data(), b.frames());
    check.add(b.outR.data(), b.frames());
}

void fillNoise(StereoBuffers& b, signals::Noise& noise, float amplitude) {
    for (std::size_t i = 0; i < b.frames(); ++i) {
        b.inL[i] = noise.sample(amplitude);
        b.inR[i] = noise.sample(amplitude);
    }
}

TEST(Validation, ColdAndWarmOpen) {
    int cycles = 0;
    for (; cycles < 3; ++cycles) {
        const host::OwnedInstance plugin = openInstance();
        EXPECT_EQ(plugin.dispatch(effOpen), 0);
        EXPECT_EQ(plugin.dispatch(effOpen), 0);  // sent twice by some hosts
        StereoBuffers b(4096);
        signals::Noise noise(cycles + 1);
        fillNoise(b, noise, 0.5f);
        OutputCheck check;
        run(plugin, b, 512, false, check);
        EXPECT_TRUE(check.clean());
        EXPECT_EQ(plugin.paramDisplay(1), "A");
    }
    VALIDATION_REPORT("cold/warm open: %d create-use-close cycles", cycles);
}

TEST(Validation, NoiseAtEveryRateAndBlockSize) {
    const float rates[] = {44100.0f, 48000.0f, 96000.0f, 22050.5f, 123456.78f};
    const std::size_t blocks[] = {1, 32, 64, 512, 1024, 4096};
    long runs = 0, samples = 0;
    for (float rate : rates) {
        for (std::size_t block : blocks) {
            for (bool inPlace : {false, true}) {
                const host::OwnedInstance plugin = openInstance();
                plugin.setSampleRate(rate);
                plugin.setBlockSize(static_cast<VstInt32>(block));
                StereoBuffers b(16384);
                signals::Noise noise(static_cast<std::uint64_t>(rate) + block);
                fillNoise(b, noise, 0.5f);
                OutputCheck check;
                run(plugin, b, block, inPlace, check);
                EXPECT_TRUE(check.clean()) << rate << " Hz, block " << block << " nan "
                                           << check.nan << " inf " << check.infinite
                                           << " subnormal " << check.subnormal;
                EXPECT_LT(check.peak, 8.0f) << rate << " " << block;
                        ++runs;
                samples += static_cast<long>(b.frames());
            }
        }
    }
    VALIDATION_REPORT("audio: %ld runs, %ld frames each way, all outputs finite and normal", runs,
                      samples);
}

// A phrase as a host sends it: silence, a note sung sharp, a breath, a second note.
struct Phrase {
    std::vector<float> samples;
    std::vector<std::size_t> noteEnds;
};

// The settled end of a note, where its pitch and level are read.
constexpr int settledWindow = 8192;

double rms(const float* x, int n) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += static_cast<double>(x[i]) * x[i];
    return std::sqrt(sum / n);
}

Phrase sungPhrase() {
    Phrase p;
    const auto silence = [&](std::size_t n) { p.samples.insert(p.samples.end(), n, 0.0f); };
    const auto note = [&](double hz) {
        const std::vector<float> v = signals::voice({hz, 10.0, 5.5, 0.4f}, 48000.0, 36000);
        p.samples.insert(p.samples.end(), v.begin(), v.end());
        p.noteEnds.push_back(p.samples.size());
    };
    silence(6000);
    note(225.0);  // A3 +39 cents
    silence(4800);
    note(300.0);  // D4 +37 cents
    return p;
}

// The block size changes nothing by itself; only the silence gate, which looks at a whole
// block, decides differently around the breath. So: the same output sample for sample up to
// the first note's end, the same notes in every split (each sung note comes out on the
// scale's note), and after the breath a waveform of the same pitch and level.
TEST(Validation, BlockSplitChangesOutputOnlyWithinBounds) {
    const Phrase phrase = sungPhrase();
    const std::size_t blocks[3] = {64, 512, 4096};
    const double targets[2] = {220.0, 293.6648};
    std::vector<float> outputs[3];
    for (int k = 0; k < 3; ++k) {
        host::OwnedInstance plugin = openInstance();
        plugin.setParameter(3, 0.0f);  // Humanize off: the defaults select A minor
        StereoBuffers b(phrase.samples.size());
        b.inL = phrase.samples;
        b.inR = phrase.samples;
        OutputCheck check;
        run(plugin, b, blocks[k], false, check);
        EXPECT_TRUE(check.clean()) << blocks[k];
        EXPECT_LT(check.peak, 2.0f) << blocks[k];
        outputs[k] = b.outL;
    }
    const std::size_t firstEnd = phrase.noteEnds[0];
    double worstCents = 0.0, worstLevelDb = 0.0;
    for (int k = 1; k < 3; ++k) {
        const auto firstDiffering = std::mismatch(outputs[k].begin(), outputs[k].end(),
                                                  outputs[0].begin()).first - outputs[k].begin();
        EXPECT_GE(static_cast<std::size_t>(firstDiffering), firstEnd) << "block " << blocks[k];
        for (int n = 0; n < 2; ++n) {
            const float* split = outputs[k].data() + phrase.noteEnds[n] - settledWindow;
            const float* fine = outputs[0].data() + phrase.noteEnds[n] - settledWindow;
            const double hz = autocorrelationPitch(split, settledWindow, 48000.0, 150.0, 400.0);
            const double reference =
                autocorrelationPitch(fine, settledWindow, 48000.0, 150.0, 400.0);
            EXPECT_NEAR(cents(hz, targets[n]), 0.0, 10.0) << "block " << blocks[k] << " note " << n;
            EXPECT_NEAR(cents(hz, reference), 0.0, 1.0) << "block " << blocks[k] << " note " << n;
            const double levelDb = 20.0 * std::log10(rms(split, settledWindow) /
                                                     rms(fine, settledWindow));
            EXPECT_NEAR(levelDb, 0.0, 1.0) << "block " << blocks[k] << " note " << n;
            worstCents = std::max(worstCents, std::fabs(cents(hz, reference)));
            worstLevelDb = std::max(worstLevelDb, std::fabs(levelDb));
        }
    }
    VALIDATION_REPORT("block split: blocks 64, 512, 4096 alike up to the breath; then within "
                      "%.3f cents and %.2f dB", worstCents, worstLevelDb);
}

TEST(Validation, AutomationBetweenSubBlocks) {
    const float inf = std::numeric_limits<float>::infinity();
    const float hostile[] = {std::numeric_limits<float>::quiet_NaN(), inf, -inf, -0.0f, 1.5f};
    const host::OwnedInstance plugin = openInstance();
    const std::vector<float> voice = signals::voice({196.0, 15.0, 5.5, 0.4f}, 48000.0, 96000);
    signals::Noise noise(7);
    OutputCheck check;
    long changes = 0, blocks = 0;
    float outL[32], outR[32];
    for (std::size_t start = 0; start + 32 <= voice.size(); start += 32) {
        for (int k = 0; k < 3; ++k) {
            const auto index = static_cast<VstInt32>(noise.next() % paramCount);
            const bool bad = noise.next() % 4 == 0;
            const float value = bad ? hostile[noise.next() % 5] : static_cast<float>(noise.unit());
            plugin.setParameter(index, value);
            ++changes;
        }
        float* in[2] = {const_cast<float*>(voice.data()) + start,
                        const_cast<float*>(voice.data()) + start};
        float* out[2] = {outL, outR};
        plugin.processReplacing(in, out, 32);
        check.add(outL, 32);
        check.add(outR, 32);
        ++blocks;
    }
    EXPECT_EQ(check.nan + check.infinite, 0);
    for (int i = 0; i < paramCount; ++i) {
        const float v = plugin.getParameter(i);
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << i << " " << v;
    }
    VALIDATION_REPORT("automation: %ld parameter changes over %ld blocks of 32", changes, blocks);
}

TEST(Validation, ParameterFuzz) {
    const host::OwnedInstance plugin = openInstance();
    signals::Noise noise(11);
    long tried = 0;
    std::size_t longest = 0;
    for (int round = 0; round < 2000; ++round) {
        const auto index = static_cast<VstInt32>(noise.next() % paramCount);
        const float value = static_cast<float>(noise.unit() * 1.2 - 0.1);
        plugin.setParameter(index, value);
        const float stored = plugin.getParameter(index);
        ASSERT_TRUE(stored >= 0.0f && stored <= 1.0f) << value;
        for (int i = 0; i < paramCount; ++i) {
            const std::string text = plugin.paramDisplay(i);
            longest = std::max(longest, text.size());
            ASSERT_LE(text.size(), 31u) << i;
            ASSERT_FALSE(text.empty()) << i;
        }
        ++tried;
    }
    VALIDATION_REPORT("parameter fuzz: %ld values tried, longest display text %zu characters",
                      tried, longest);
}

// The host's three threads at once: the audio thread paced as a device drives it, automation
// from another thread, and this thread as the UI thread opening and closing the editor in the
// host window it owns. Each editor cycle lasts until a few blocks ran under it, so the threads
// overlap however slow the machine; a hang is left to the test's timeout.
TEST(Validation, ProcessingWhileParametersAndEditorChange) {
    const host::OwnedInstance plugin = openInstance();
    std::atomic<bool> stop{false};
    std::atomic<long> blocksRun{0};
    std::atomic<long> parameterSets{0};

    std::thread audio([&] {
        const std::vector<float> voice = signals::voice({220.0, 15.0, 5.5, 0.4f}, 48000.0, 48000);
        std::vector<float> outL(512), outR(512);
        DevicePacer pacer(512, 48000.0);
        for (std::size_t pos = 0; !stop.load(); pos = (pos + 512) % (voice.size() - 512)) {
            float* in[2] = {const_cast<float*>(voice.data()) + pos,
                            const_cast<float*>(voice.data()) + pos};
            float* out[2] = {outL.data(), outR.data()};
            plugin.processReplacing(in, out, 512);
            blocksRun.fetch_add(1);
            pacer.waitForNextBlock();
        }
    });
    std::thread automation([&] {
        signals::Noise noise(3);
        while (!stop.load()) {
            plugin.setParameter(static_cast<VstInt32>(noise.next() % 6),
                                static_cast<float>(noise.unit()));
            parameterSets.fetch_add(1);
            Sleep(1);
        }
    });
    int editorCycles = 0;
    for (; editorCycles < 10; ++editorCycles) {
        const long blocksBefore = blocksRun.load();
        if (plugin.editorOpen(sharedParent()) != 1) break;
        host::pumpMessages(60);  // the timer paints meanwhile
        while (blocksRun.load() < blocksBefore + 4) host::pumpMessages(10);
        plugin.editorClose();
    }
    stop = true;
    automation.join();
    audio.join();
    EXPECT_EQ(editorCycles, 10);
    EXPECT_GE(blocksRun.load(), 40);
    EXPECT_GT(parameterSets.load(), 0);
    EXPECT_EQ(editorIn(sharedParent()), nullptr);
    VALIDATION_REPORT("threads: %ld blocks, %ld parameter sets, %d editor cycles", blocksRun.load(),
                      parameterSets.load(), editorCycles);
}

TEST(Validation, EditorCyclesLeaveNoGdiObjects) {
    const HWND parent = sharedParent();
    host::OwnedInstance plugin = openInstance();
    // Warm up: the first painted editors in a new host window make lasting objects of the
    // window system's own (its DC cache), in a throwaway parent and in the one we keep.
    {
        host::ParentWindow throwaway;
        for (HWND p : {throwaway.handle(), parent}) {
            for (int i = 0; i < 3; ++i) {
                ASSERT_EQ(plugin.editorOpen(p), 1);
                host::pumpMessages(50);
                plugin.editorClose();
            }
        }
    }
    host::pumpMessages(20);
    const std::size_t before = gdiObjects();
    // Without a count the comparison below would pass as 0 == 0.
    ASSERT_GT(before, 0u) << "no GDI object count on this system";

    int cycles = 0;
    for (; cycles < 200; ++cycles) {
        ASSERT_EQ(plugin.editorOpen(parent), 1);
        UpdateWindow(editorIn(parent));
        plugin.editorClose();
    }
    // Opened twice without a close: one window stays, the second.
    ASSERT_EQ(plugin.editorOpen(parent), 1);
    HWND first = editorIn(parent);
    ASSERT_EQ(plugin.editorOpen(parent), 1);
    HWND second = editorIn(parent);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(second));
    EXPECT_EQ(editorChildren(parent), 1);
    // Instance closed with the editor open.
    plugin.close();
    EXPECT_FALSE(IsWindow(second));

    // The host destroys its parent window under an open editor.
    host::OwnedInstance other = openInstance();
    {
        host::ParentWindow doomed;
        ASSERT_EQ(other.editorOpen(doomed.handle()), 1);
        host::pumpMessages(40);
    }
    other.editorClose();
    other.close();
    host::pumpMessages(20);
    const std::size_t after = gdiObjects();
    EXPECT_EQ(after, before);
    VALIDATION_REPORT("editor cycles: %d open/close cycles, GDI objects %zu before, %zu after",
                      cycles, before, after);
}

TEST(Validation, RecoversFromNonFiniteInput) {
    const host::OwnedInstance plugin = openInstance();
    const std::vector<float> voice = signals::voice({220.0, 15.0, 5.5, 0.4f}, 48000.0, 48000 * 2);
    StereoBuffers warm(9600);
    std::copy(voice.begin(), voice.begin() + 9600, warm.inL.begin());
    warm.inR = warm.inL;
    OutputCheck ignored;
    run(plugin, warm, 512, false, ignored);

    float badL[512], badR[512], outL[512], outR[512];
    const float inf = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 512; ++i) {
        badL[i] = voice[9600 + i];
        badR[i] = voice[9600 + i];
    }
    badL[10] = std::numeric_limits<float>::quiet_NaN();
    badR[20] = inf;
    badL[30] = -inf;
    badR[40] = 1e30f;
    float* in[2] = {badL, badR};
    float* out[2] = {outL, outR};
    plugin.processReplacing(in, out, 512);

    // Ordinary audio again: find the last non-finite output sample.
    long lastBad = -1;
    const std::size_t after = 9600 + 512;
    StereoBuffers rest(voice.size() - after);
    std::copy(voice.begin() + after, voice.end(), rest.inL.begin());
    rest.inR = rest.inL;
    OutputCheck tail;
    run(plugin, rest, 512, false, tail);
    for (std::size_t i = 0; i < rest.frames(); ++i)
        if (!std::isfinite(rest.outL[i]) || !std::isfinite(rest.outR[i]))
            lastBad = static_cast<long>(i);
    EXPECT_LT(lastBad, 8192) << "still non-finite " << lastBad << " samples later";
    VALIDATION_REPORT("non-finite input: outputs finite again %ld samples after the bad block",
                      lastBad + 1);
}

}  // namespace
