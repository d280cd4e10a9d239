// Running out of memory while an instance is built: the host gets null, nothing leaks,
// the GDI+ start-up count is given back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "shell/gdiplus_users.h"
#include "shell/plugin_state.h"
#include "shell/shell.h"
#include "support/replaced_allocator.h"

namespace {

int allocationsUntilFailure = -1;  // -1: never fail
long liveAllocations = 0;

VstIntPtr hostCallback(AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float) { return 0; }

}  // namespace

void* testAllocate(std::size_t size) noexcept {
    if (allocationsUntilFailure == 0) return nullptr;
    if (allocationsUntilFailure > 0) --allocationsUntilFailure;
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p != nullptr) ++liveAllocations;
    return p;
}

void testRelease(void* p) noexcept {
    if (p == nullptr) return;
    --liveAllocations;
    std::free(p);
}

namespace {

TEST(EntryFailure, EachFailedAllocationGivesNullAndLeaksNothing) {
    // The record, its flag storage and the descriptor are the three allocations.
    for (int failAt = 0; failAt < 3; ++failAt) {
        const long before = liveAllocations;
        allocationsUntilFailure = failAt;
        AEffect* effect = VSTPluginMain(hostCallback);
        allocationsUntilFailure = -1;
        EXPECT_EQ(effect, nullptr) << failAt;
        EXPECT_EQ(liveAllocations, before) << failAt;
        EXPECT_EQ(gdiplusUsers, 0) << failAt;
        EXPECT_EQ(gdiplusToken, 0u) << failAt;
    }
}

TEST(EntryFailure, WithMemoryTheInstanceIsBuilt) {
    AEffect* effect = VSTPluginMain(hostCallback);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(gdiplusUsers, 1);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    EXPECT_EQ(gdiplusUsers, 0);
}

}  // namespace
