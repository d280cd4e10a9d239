// Closing instances: GDI+ runs while any instance lives and starts again for a new one.
#include <gtest/gtest.h>

#include "shell/plugin_state.h"
#include "shell/shell.h"

namespace {

VstIntPtr hostCallback(AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float) { return 0; }

VstIntPtr closeEffect(AEffect* effect) {
    return effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}

TEST(Close, GdiplusFollowsTheLiveInstances) {
    AEffect* first = VSTPluginMain(hostCallback);
    AEffect* second = VSTPluginMain(hostCallback);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const std::uintptr_t token = gdiplusToken;
    EXPECT_NE(token, 0u);
    EXPECT_EQ(gdiplusUsers, 2);

    EXPECT_EQ(closeEffect(first), 0);
    EXPECT_EQ(first->user, nullptr);
    EXPECT_EQ(gdiplusUsers, 1);
    EXPECT_EQ(gdiplusToken, token);

    EXPECT_EQ(closeEffect(first), 0);  // nothing left to free
    EXPECT_EQ(gdiplusUsers, 1);

    EXPECT_EQ(closeEffect(second), 0);
    EXPECT_EQ(gdiplusUsers, 0);
    EXPECT_EQ(gdiplusToken, 0u);

    AEffect* third = VSTPluginMain(hostCallback);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(gdiplusUsers, 1);
    EXPECT_NE(gdiplusToken, 0u);
    closeEffect(third);
}

}  // namespace
