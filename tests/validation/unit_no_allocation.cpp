// No heap allocation inside processReplacing: the global allocation functions count while a
// block runs, over a minute of voiced audio with its analyses.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "shell/plugin_state.h"
#include "shell/shell.h"
#include "support/replaced_allocator.h"
#include "support/signals.h"

namespace {

// Set only around each processReplacing call, so allocations made during setup, or by the test
// itself, are not counted.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

VstIntPtr hostCallback(AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float) { return 0; }

}  // namespace

// Counts an allocation only while `counting` is set. A zero-size request still gets one byte, so
// each call returns a distinct pointer.
void* testAllocate(std::size_t size) noexcept {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    return std::malloc(size == 0 ? 1 : size);
}

void testRelease(void* p) noexcept { std::free(p); }

namespace {

TEST(Validation, NoAllocationWhileProcessing) {
    AEffect* effect = VSTPluginMain(hostCallback);
    ASSERT_NE(effect, nullptr);
    const std::vector<float> voice = signals::voice({210.0, 15.0, 5.5, 0.4f}, 48000.0, 48000 * 4);
    std::vector<float> outL(512), outR(512);
    // 2,880,000 frames, which is exactly 5625 blocks of 512.
    const long minute = 48000L * 60;
    long frames = 0;
    while (frames < minute) {
        // The position wraps within the 4-second voice and stays at most size - 512, so each block
        // of 512 fits.
        const std::size_t pos = static_cast<std::size_t>(frames) % (voice.size() - 512);
        float* in[2] = {const_cast<float*>(voice.data()) + pos,
                        const_cast<float*>(voice.data()) + pos};
        float* out[2] = {outL.data(), outR.data()};
        counting = true;
        effect->processReplacing(effect, in, out, 512);
        counting = false;
        frames += 512;
    }
    const auto* state = static_cast<const PluginState*>(effect->user);
    // Checks that the analyses actually saw voice, so that a zero count does not come from an idle
    // path.
    EXPECT_TRUE(state->voiceDetected || state->detectedHz > 0.0f);  // analyses ran voiced
    EXPECT_EQ(allocations.load(), 0);
    std::printf("[validation] no allocation: %ld frames, %ld analyses, %ld allocations\n", frames,
                frames / 128, allocations.load());
    // Closes the effect after counting has stopped, so its teardown does not count.
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}

}  // namespace
