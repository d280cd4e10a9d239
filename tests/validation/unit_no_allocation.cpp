// No heap allocation inside processReplacing: the global allocation functions count while a
// block runs, over a minute of voiced audio with its analyses.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "shell/plugin_state.h"
#include "shell/shell.h"
#include "support/signals.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    void* p = std::malloc(size == 0 ? 1 : size);
    return p;
}

VstIntPtr hostCallback(AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float) { return 0; }

}  // namespace

void* operator new(std::size_t size) {
    void* p = allocate(size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(Validation, NoAllocationWhileProcessing) {
    AEffect* effect = VSTPluginMain(hostCallback);
    ASSERT_NE(effect, nullptr);
    const std::vector<float> voice = voiceLike(210.0, 48000.0, 48000 * 4);
    std::vector<float> outL(512), outR(512);
    const long minute = 48000L * 60;
    long frames = 0;
    while (frames < minute) {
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
    EXPECT_TRUE(state->voiceDetected || state->detectedHz > 0.0f);  // analyses ran voiced
    EXPECT_EQ(allocations.load(), 0);
    std::printf("[validation] no allocation: %ld frames, %ld analyses, %ld allocations\n", frames,
                frames / 128, allocations.load());
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}

}  // namespace
