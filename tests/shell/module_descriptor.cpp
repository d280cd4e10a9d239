// The descriptor and its parameter and audio callbacks, through the built module.
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "shell/plugin_state.h"
#include "support/expected_defaults.h"
#include "support/module_fixture.h"

namespace {

// Both export names must resolve to one non-null address, so a host that looks up either name
// reaches the same entry.
TEST(ModuleEntry, BothExportNamesAreTheSameEntry) {
    host::Module& module = sharedModule();
    ASSERT_TRUE(module.loaded());
    EXPECT_NE(module.entry("VSTPluginMain"), nullptr);
    EXPECT_EQ(module.entry("VSTPluginMain"), module.entry("main"));
}

// The entry is called directly with a null host callback, and the result must be null rather than
// a descriptor.
TEST(ModuleEntry, NullHostCallbackGivesNoInstance) {
    EXPECT_EQ(sharedModule().entry()(nullptr), nullptr);
}

// Two opens must give two distinct descriptors, each with its own non-null user pointer, so
// instances share no state through the descriptor.
TEST(ModuleEntry, EachCallMakesAnIndependentInstance) {
    const host::OwnedInstance a = openInstance();
    const host::OwnedInstance b = openInstance();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.effect(), b.effect());
    EXPECT_NE(a.effect()->user, nullptr);
    EXPECT_NE(a.effect()->user, b.effect()->user);
}

using Descriptor = ModuleTest;

TEST_F(Descriptor, FieldsAreThoseAHostExpects) {
    const AEffect& e = *effect_;
    struct Field {
        const char* name;
        long long actual;
        long long expected;
    };
    // One table of long long values makes each failure name its field. The top-byte and low-byte
    // rows check the byte order of uniqueID separately from the whole value.
    const Field fields[] = {
        {"magic", e.magic, 0x56737450},  // 'VstP'
        {"numPrograms", e.numPrograms, 1},
        {"numParams", e.numParams, 7},
        {"numInputs", e.numInputs, 2},
        {"numOutputs", e.numOutputs, 2},
        {"flags", e.flags, 1 | 16},
        {"resvd1", static_cast<long long>(e.resvd1), 0},
        {"resvd2", static_cast<long long>(e.resvd2), 0},
        {"initialDelay", e.initialDelay, 0},
        {"realQualities", e.realQualities, 0},
        {"offQualities", e.offQualities, 0},
        {"uniqueID", e.uniqueID, 0x5672736B},  // 'Vrsk'
        {"uniqueID top byte", (static_cast<unsigned>(e.uniqueID) >> 24) & 0xFF, 'V'},
        {"uniqueID low byte", static_cast<unsigned>(e.uniqueID) & 0xFF, 'k'},
        {"version", e.version, 2026},
    };
    for (const Field& f : fields) EXPECT_EQ(f.actual, f.expected) << f.name;
    EXPECT_EQ(e.ioRatio, 0.0f);
    EXPECT_EQ(e.object, nullptr);
    EXPECT_NE(e.dispatcher, nullptr);
    EXPECT_NE(e.getParameter, nullptr);
    EXPECT_NE(e.setParameter, nullptr);
    EXPECT_NE(e.processReplacing, nullptr);
    // process must be the very same pointer as processReplacing, so a host that calls the
    // accumulating entry runs the replacing code. There is no double-precision entry.
    EXPECT_EQ(e.process, e.processReplacing);
    EXPECT_EQ(e.processDoubleReplacing, nullptr);
    // The zero array takes its size from the field itself, so every reserved byte is checked
    // whatever size the header gives it.
    const char zeros[sizeof e.future] = {};
    EXPECT_EQ(std::memcmp(e.future, zeros, sizeof zeros), 0);
}

TEST_F(Descriptor, DefaultParameters) {
    for (int i = 0; i < paramCount; ++i)
        EXPECT_EQ(plugin().getParameter(i), expectedDefaults[i]) << i;
}

// Parameter 2 serves as the probe, and the cases run in order on one instance. Values above 1, NaN
// and +inf store 1. Values below 0 and -inf store 0. Values inside [0, 1] are stored unchanged.
TEST_F(Descriptor, SetParameterClampsAndStores) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        float stored;
    };
    const Case cases[] = {
        {1.5f, 1.0f},   {-0.25f, 0.0f}, {std::nanf(""), 1.0f}, {inf, 1.0f},
        {-inf, 0.0f},   {-0.0f, 0.0f},  {0.999f, 0.999f},      {1.0f, 1.0f},
        {0.0f, 0.0f},   {0.3f, 0.3f},
    };
    for (const Case& c : cases) {
        plugin().setParameter(2, c.value);
        const float got = plugin().getParameter(2);
        EXPECT_EQ(got, c.stored) << c.value;
        // EXPECT_EQ counts -0.0 as equal to 0.0, so the sign bit needs its own check.
        EXPECT_FALSE(std::signbit(got)) << c.value;  // -0.0 is stored as +0.0
    }
}

// The indices are negative, at paramCount, far past it, and the minimum int. Writes to them must
// be ignored and reads must give 0. The second loop shows that no in-range parameter was changed
// by the stray writes.
TEST_F(Descriptor, OutOfRangeIndicesAreIgnored) {
    const VstInt32 pastTheLast = paramCount;
    for (VstInt32 index : {-1, pastTheLast, 1000, std::numeric_limits<VstInt32>::min()}) {
        plugin().setParameter(index, 0.77f);
        EXPECT_EQ(plugin().getParameter(index), 0.0f) << index;
    }
    for (int i = 0; i < paramCount; ++i)
        EXPECT_EQ(plugin().getParameter(i), expectedDefaults[i]) << i;
}

TEST_F(Descriptor, ProcessWithoutWorkLeavesOutputsUntouched) {
    std::vector<float> in(64, 0.25f), outL(64, 7.0f), outR(64, 7.0f);
    float* inputs[2] = {in.data(), in.data()};
    float* outputs[2] = {outL.data(), outR.data()};
    plugin().processReplacing(inputs, outputs, 0);
    plugin().processReplacing(inputs, outputs, -5);
    plugin().processReplacing(nullptr, outputs, 64);
    plugin().processReplacing(inputs, nullptr, 64);
    effect_->processReplacing(nullptr, inputs, outputs, 64);
    for (float v : outL) ASSERT_EQ(v, 7.0f);
    for (float v : outR) ASSERT_EQ(v, 7.0f);
}

// After close, user is null and every callback does nothing. Parameter 0, set to 0.9 before close,
// now reads 0, and processing leaves the 3.0 sentinel.
TEST(ClosedInstance, CallbacksDoNothing) {
    host::OwnedInstance plugin = openInstance();
    ASSERT_TRUE(plugin);
    plugin.setParameter(0, 0.9f);
    plugin.close();
    EXPECT_EQ(plugin.effect()->user, nullptr);
    for (int i = 0; i < paramCount; ++i) EXPECT_EQ(plugin.getParameter(i), 0.0f);
    plugin.setParameter(0, 0.5f);
    std::vector<float> in(16, 0.5f), out(16, 3.0f);
    float* inputs[2] = {in.data(), in.data()};
    float* outputs[2] = {out.data(), out.data()};
    plugin.processReplacing(inputs, outputs, 16);
    for (float v : out) ASSERT_EQ(v, 3.0f);
}

// The raw callbacks of a live instance are called with a null effect. getParameter must give 0,
// and setParameter must return without touching anything.
TEST(NullDescriptor, ParameterCallbacksDoNothing) {
    const host::OwnedInstance plugin = openInstance();
    ASSERT_TRUE(plugin);
    AEffect* e = plugin.effect();
    EXPECT_EQ(e->getParameter(nullptr, 0), 0.0f);
    e->setParameter(nullptr, 0, 0.5f);
}

}  // namespace
