// Hosts alias their channel buffers: an output on its own input, outputs crossed over the
// inputs, an output on the other channel's input, both outputs on one buffer, both inputs on
// one. Whatever the aliasing, with bypass on and off, each buffer ends as processing into
// separate buffers leaves the outputs, the right output's write standing where both outputs
// are one buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/engine.h"
#include "support/record.h"
#include "support/signals.h"

namespace {

// The buffer (0 to 3) that each of the four channel pointers names.
struct Layout {
    const char* name;
    int inL, inR, outL, outR;
};

const Layout layouts[] = {
    {"separate", 0, 1, 2, 3},
    {"in place", 0, 1, 0, 1},
    {"crossed", 0, 1, 1, 0},
    {"left output on the right input", 0, 1, 1, 2},
    {"right output on the left input", 0, 1, 2, 0},
    {"both outputs on the left input", 0, 1, 0, 0},
    {"both outputs on the right input", 0, 1, 1, 1},
    {"both outputs one buffer", 0, 1, 2, 2},
    {"both inputs one buffer", 0, 0, 1, 2},
    {"both inputs one buffer, left in place", 0, 0, 0, 1},
    {"both inputs one buffer, right output on it", 0, 0, 1, 0},
    {"all four one buffer", 0, 0, 0, 0},
};

constexpr int blockFrames = 480;
constexpr int blocks = 6;
constexpr float untouchedValue = -9.0f;

using Block = std::vector<float>;

// Every buffer after one block through `layout`, from the two input blocks given.
std::vector<Block> runAliased(PluginState& s, const Layout& layout, const Block& left,
                              const Block& right) {
    std::vector<Block> buffers(4, Block(blockFrames, untouchedValue));
    buffers[layout.inL] = left;
    if (layout.inR != layout.inL) buffers[layout.inR] = right;
    float* in[2] = {buffers[layout.inL].data(), buffers[layout.inR].data()};
    float* out[2] = {buffers[layout.outL].data(), buffers[layout.outR].data()};
    s.processBlock(in, out, blockFrames);
    return buffers;
}

// The same block into four separate buffers, then laid out as `layout` should leave them.
std::vector<Block> runSeparate(PluginState& s, const Layout& layout, const Block& left,
                               const Block& right) {
    const Layout separate = {"", 0, 1, 2, 3};
    const std::vector<Block> result = runAliased(s, separate, left, right);
    std::vector<Block> expected(4, Block(blockFrames, untouchedValue));
    expected[layout.inL] = left;
    if (layout.inR != layout.inL) expected[layout.inR] = right;
    expected[layout.outL] = result[2];
    expected[layout.outR] = result[3];  // written last
    return expected;
}

bool sameBits(const Block& a, const Block& b) {
    return std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// Consecutive blocks of a voice through one layout and through separate buffers, on two
// records alike; the right channel differs from the left, so a channel read from the wrong
// buffer shows.
::testing::AssertionResult likeSeparateBuffers(const Layout& layout, bool bypass,
                                               const std::vector<float>& voice) {
    auto aliased = makeRecord();
    auto separate = makeRecord();
    aliased->params[paramBypass] = separate->params[paramBypass] = bypass ? 1.0f : 0.0f;
    signals::Noise noise;
    for (int b = 0; b < blocks; ++b) {
        Block left(voice.begin() + b * blockFrames, voice.begin() + (b + 1) * blockFrames);
        Block right(blockFrames);
        for (int i = 0; i < blockFrames; ++i) right[i] = left[i] * 0.5f + noise.sample(0.3f);
        if (layout.inR == layout.inL) right = left;
        const std::vector<Block> got = runAliased(*aliased, layout, left, right);
        const std::vector<Block> want = runSeparate(*separate, layout, left, right);
        for (int buffer = 0; buffer < 4; ++buffer) {
            if (!sameBits(got[buffer], want[buffer]))
                return ::testing::AssertionFailure() << "buffer " << buffer << " after block " << b;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(ChannelLayouts, EveryAliasingGivesWhatSeparateBuffersGive) {
    const std::vector<float> voice =
        signals::voice({233.0, 25.0, 5.0, 0.1f}, 48000.0, blockFrames * blocks);
    for (bool bypass : {true, false}) {
        for (const Layout& layout : layouts) {
            EXPECT_TRUE(likeSeparateBuffers(layout, bypass, voice))
                << layout.name << (bypass ? ", bypass" : ", active");
        }
    }
}

}  // namespace
