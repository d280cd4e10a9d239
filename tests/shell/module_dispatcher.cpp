// Every opcode of the dispatcher as a host sends it, with and without an instance.
#include <cstring>
#include <string>

#include "support/module_fixture.h"
#include "support/shared_parent.h"

namespace {

// The expected dispatcher result for each opcode, first while the instance is open and then after
// effClose.
struct OpcodeCase {
    VstInt32 opcode;
    VstIntPtr withInstance;
    VstIntPtr afterClose;
};

// Opcodes that need no pointer and write nothing.
const OpcodeCase plainOpcodes[] = {
    {effOpen, 0, 0},           {effSetProgram, 0, 0},   {effGetProgram, 0, 0},
    {effSetBlockSize, 0, 0},   {effMainsChanged, 0, 0}, {effEditClose, 0, 0},
    {effEditIdle, 0, 0},       {effGetChunk, 0, 0},     {effProcessEvents, 0, 0},
    {effCanBeAutomated, 0, 0}, {effGetTailSize, 0, 0},  {effGetPlugCategory, 1, 1},
    {effGetVendorVersion, 2026, 2026},                  {effGetVstVersion, 2400, 2400},
    {effSetBypass, 1, 1},      {59, 0, 0},              {1000, 0, 0},
    {-1, 0, 0},                {effGetParameterProperties, 0, 0},
};

struct TextCase {
    VstInt32 opcode;
    const char* text;
};

const TextCase nameStrings[] = {
    {effGetEffectName, "Tolvex Vireska"},
    {effGetVendorString, "Tolvex Audio"},
    {effGetProductString, "Tolvex Vireska Zuvu-Vizo"},
};

// The buffer is filled with 0x7F so that every byte the call writes shows up. The text must be
// zero-padded through byte 31 while byte 32 keeps 0x7F, which confines the write to a 32-byte
// field. A null buffer must give 0.
void expectNameStrings(const host::Instance& plugin) {
    for (const TextCase& c : nameStrings) {
        char buffer[64];
        std::memset(buffer, 0x7F, sizeof buffer);
        ASSERT_EQ(plugin.dispatch(c.opcode, 0, 0, buffer), 1) << c.opcode;
        EXPECT_STREQ(buffer, c.text);
        for (int i = static_cast<int>(std::strlen(c.text)); i < 32; ++i)
            EXPECT_EQ(buffer[i], 0) << c.opcode << " byte " << i;
        EXPECT_EQ(buffer[32], 0x7F) << "written past 32 bytes";
        EXPECT_EQ(plugin.dispatch(c.opcode, 0, 0, nullptr), 0);
    }
}

// Queries must match exactly: a plural, a different capital, an empty string, an unsupported query
// or a null pointer each give 0.
void expectCanDo(const host::Instance& plugin) {
    EXPECT_EQ(plugin.canDo("receiveVstEvents"), 1);
    EXPECT_EQ(plugin.canDo("receiveVstMidiEvent"), 1);
    for (const char* q : {"receiveVstMidiEvents", "ReceiveVstEvents", "", "sendVstEvents"})
        EXPECT_EQ(plugin.canDo(q), 0) << q;
    EXPECT_EQ(plugin.dispatch(effCanDo, 0, 0, nullptr), 0);
}

// The same tables run before and after close. After close, names, canDo, parameter names and
// labels still answer. Display, the editor rectangle, editor open and sample rate give 0 and write
// nothing.
TEST(Dispatcher, OpcodesWithAndWithoutAnInstance) {
    host::OwnedInstance plugin = openInstance();
    ASSERT_TRUE(plugin);
    const AEffect* effect = plugin.effect();
    for (const OpcodeCase& c : plainOpcodes)
        EXPECT_EQ(plugin.dispatch(c.opcode), c.withInstance) << c.opcode;
    expectNameStrings(plugin);
    expectCanDo(plugin);
    EXPECT_NE(plugin.editorRect(), nullptr);
    EXPECT_EQ(plugin.dispatch(effEditGetRect, 0, 0, nullptr), 0);
    EXPECT_EQ(plugin.dispatch(effEditOpen, 0, 0, nullptr), 0);
    EXPECT_EQ(plugin.dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f), 0);

    plugin.close();
    EXPECT_EQ(effect->user, nullptr);
    EXPECT_EQ(plugin.dispatch(effClose), 0);  // a second close is harmless

    for (const OpcodeCase& c : plainOpcodes)
        EXPECT_EQ(plugin.dispatch(c.opcode), c.afterClose) << c.opcode;
    expectNameStrings(plugin);
    expectCanDo(plugin);
    EXPECT_EQ(plugin.paramName(0), "Retune Speed");
    EXPECT_EQ(plugin.paramLabel(0), "ms");
    // The sentinel text would show any write made after close.
    char buffer[64] = "untouched";
    EXPECT_EQ(plugin.dispatch(effGetParamDisplay, 0, 0, buffer), 0);
    EXPECT_STREQ(buffer, "untouched");
    // rect starts null, so a pointer stored by the dispatcher after close would show.
    ERect* rect = nullptr;
    EXPECT_EQ(plugin.dispatch(effEditGetRect, 0, 0, &rect), 0);
    EXPECT_EQ(rect, nullptr);
    EXPECT_EQ(plugin.editorOpen(sharedParent()), 0);
    EXPECT_EQ(plugin.dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f), 0);
}

// The raw dispatcher gets a null effect, a nonzero value and a real buffer for every opcode from
// -1 to 60, and each call must return 0.
TEST(Dispatcher, NullDescriptorAnswersZeroToEveryOpcode) {
    const host::OwnedInstance plugin = openInstance();
    ASSERT_TRUE(plugin);
    char buffer[64] = {};
    for (VstInt32 op = -1; op <= 60; ++op)
        EXPECT_EQ(plugin.effect()->dispatcher(nullptr, op, 0, 1, buffer, 44100.0f), 0) << op;
}

using DispatcherInstance = ModuleTest;

// The editor is 840 pixels wide by 520 high, with its origin at 0, 0.
TEST_F(DispatcherInstance, EditorRectangle) {
    ERect* rect = plugin().editorRect();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->bottom, 520);
    EXPECT_EQ(rect->right, 840);
}

// Any nonzero value stores 1.0 in parameter 6, and zero stores 0.0. The case 1 << 32 follows a 0,
// so it would wrongly read 0 if the value were cut to its low 32 bits.
TEST_F(DispatcherInstance, BypassIsTestedAtFullPointerWidth) {
    struct Case {
        VstIntPtr value;
        float stored;
    };
    const Case cases[] = {{2, 1.0f}, {0, 0.0f}, {VstIntPtr(1) << 32, 1.0f}, {-1, 1.0f}, {0, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(plugin().dispatch(effSetBypass, 0, c.value), 1);
        EXPECT_EQ(plugin().getParameter(6), c.stored) << c.value;
    }
}

}  // namespace
