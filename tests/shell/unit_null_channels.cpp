// A host may pass a null pointer for an unconnected channel: the block is then skipped as a
// whole, as for a null channel array, before anything of the instance moves.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "shell/plugin_state.h"
#include "shell/shell.h"

namespace {

VstIntPtr hostCallback(AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float) { return 0; }

constexpr int frames = 256;
constexpr float outputMark = 7.0f;

// The record's bytes, to show that nothing of it changed.
std::vector<unsigned char> snapshot(const PluginState& state) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&state);
    return std::vector<unsigned char>(bytes, bytes + sizeof state);
}

TEST(NullChannels, AnyNullChannelSkipsTheBlockWithBypassOnAndOff) {
    AEffect* effect = VSTPluginMain(hostCallback);
    ASSERT_NE(effect, nullptr);
    auto* state = static_cast<PluginState*>(effect->user);
    std::vector<float> inL(frames, 0.5f), inR(frames, -0.25f);
    for (float bypass : {0.0f, 1.0f}) {
        effect->setParameter(effect, paramBypass, bypass);
        for (int missing = 0; missing < 4; ++missing) {
            SCOPED_TRACE(testing::Message() << "bypass " << bypass << ", null channel "
                                            << missing << " (inputs 0, 1, outputs 2, 3)");
            std::vector<float> outL(frames, outputMark), outR(frames, outputMark);
            float* channels[4] = {inL.data(), inR.data(), outL.data(), outR.data()};
            channels[missing] = nullptr;
            float* inputs[2] = {channels[0], channels[1]};
            float* outputs[2] = {channels[2], channels[3]};
            const std::vector<unsigned char> before = snapshot(*state);
            effect->processReplacing(effect, inputs, outputs, frames);
            effect->process(effect, inputs, outputs, frames);
            EXPECT_TRUE(snapshot(*state) == before) << "the record changed";
            for (int i = 0; i < frames; ++i) {
                ASSERT_EQ(outL[i], outputMark) << i;
                ASSERT_EQ(outR[i], outputMark) << i;
            }
        }
    }
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}

}  // namespace
