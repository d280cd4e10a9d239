// Parameter names, labels and display texts as a host reads them.
#include <clocale>
#include <cmath>
#include <cstring>
#include <string>

#include "shell/plugin_state.h"
#include "support/module_fixture.h"

namespace {

using ParamTexts = ModuleTest;

// Indices outside 0 to paramCount - 1 give the name "Param" and an empty label.
TEST_F(ParamTexts, NamesAndLabels) {
    const char* names[] = {"Retune Speed", "Root Key", "Scale Type", "Humanize",
                           "Formant Warmth", "Output Gain", "Bypass"};
    const char* labels[] = {"ms", "", "", "%", "%", "dB", ""};
    for (int i = 0; i < paramCount; ++i) {
        EXPECT_EQ(plugin().paramName(i), names[i]);
        EXPECT_EQ(plugin().paramLabel(i), labels[i]);
    }
    for (int i : {int{paramCount}, -1, 1000}) {
        EXPECT_EQ(plugin().paramName(i), "Param");
        EXPECT_EQ(plugin().paramLabel(i), "");
    }
}

TEST_F(ParamTexts, DefaultsShowAsAHostExpects) {
    const char* shown[] = {"9 ms", "A", "Minor", "40 %", "65 %", "0.0 dB", "Active"};
    for (int i = 0; i < paramCount; ++i) EXPECT_EQ(plugin().paramDisplay(i), shown[i]) << i;
}

struct DisplayCase {
    int index;
    float value;
    const char* shown;
};

// Retune speed shows the value times 60 (0.35 × 60 = 21), and values below 0.05 show the robot
// text. The scale changes at 0.125 and then every 0.25. Gain is value × 24 − 12, so 0.59375 gives
// 2.25, and a value just under 0.5 gives "-0.0". For the key, 0.5 × 11 = 5.5 shows F#.
TEST_F(ParamTexts, ValuesThatDecideTheText) {
    const DisplayCase cases[] = {
        {0, 0.049f, "0 ms (Robot)"},
        {0, 0.05f, "3 ms"},
        {0, 0.35f, "21 ms"},  // single-precision product is exactly 21
        {0, 0.7f, "42 ms"},
        {0, 1.0f, "60 ms"},
        {1, 0.5f, "F#"},
        {2, 0.125f, "Major"},
        {2, std::nextafter(0.125f, 0.0f), "Chromatic"},
        {2, 0.375f, "Minor"},
        {2, 0.625f, "Dorian"},
        {2, 0.875f, "Pentatonic"},
        {3, 0.29f, "29 %"},
        {4, 0.65f, "65 %"},
        {4, 1.0f, "100 %"},
        {3, 0.0f, "0 %"},
        {5, 0.0f, "-12.0 dB"},
        {5, 0.25f, "-6.0 dB"},
        {5, 1.0f, "12.0 dB"},
        {5, std::nextafter(0.5f, 0.0f), "-0.0 dB"},
        {5, 0.59375f, "2.2 dB"},  // exact tie 2.25 goes to the even digit
        {6, 0.5f, "Active"},
        {6, 1.0f, "Bypassed"},
    };
    for (const DisplayCase& c : cases) {
        plugin().setParameter(c.index, c.value);
        EXPECT_EQ(plugin().paramDisplay(c.index), c.shown) << c.index << " " << c.value;
    }
}

// k / 11 maps back to each of the 12 key names, and k × 0.25 maps back to each of the 5 scale
// names.
TEST_F(ParamTexts, KeyAndScaleButtonValuesGiveTheirNames) {
    const char* notes[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    for (int k = 0; k < 12; ++k) {
        plugin().setParameter(1, static_cast<float>(k) / 11.0f);
        EXPECT_EQ(plugin().paramDisplay(1), notes[k]) << k;
    }
    const char* scales[] = {"Chromatic", "Major", "Minor", "Dorian", "Pentatonic"};
    for (int k = 0; k < 5; ++k) {
        plugin().setParameter(2, static_cast<float>(k) * 0.25f);
        EXPECT_EQ(plugin().paramDisplay(2), scales[k]) << k;
    }
}

// Unlike the product strings, these texts are not padded. Byte 15 after "Formant Warmth" and byte
// 13 after "0 ms (Robot)" keep 0x7F. An out-of-range display still returns 1 with an empty string.
TEST_F(ParamTexts, TextsAreWrittenWholeAndEndAtTheirTerminator) {
    char buffer[64];
    std::memset(buffer, 0x7F, sizeof buffer);
    ASSERT_EQ(plugin().dispatch(effGetParamName, 4, 0, buffer), 1);
    EXPECT_STREQ(buffer, "Formant Warmth");
    EXPECT_EQ(buffer[15], 0x7F);  // nothing after the terminator

    plugin().setParameter(0, 0.0f);
    std::memset(buffer, 0x7F, sizeof buffer);
    ASSERT_EQ(plugin().dispatch(effGetParamDisplay, 0, 0, buffer), 1);
    EXPECT_STREQ(buffer, "0 ms (Robot)");
    EXPECT_EQ(buffer[13], 0x7F);

    for (int index : {int{paramCount}, -1}) {
        std::memset(buffer, 0x7F, sizeof buffer);
        EXPECT_EQ(plugin().dispatch(effGetParamDisplay, index, 0, buffer), 1);
        EXPECT_STREQ(buffer, "") << index;
    }
}

// A null buffer makes each text opcode return 0.
TEST_F(ParamTexts, NullBufferWritesNothing) {
    for (VstInt32 op : {effGetParamName, effGetParamLabel, effGetParamDisplay})
        EXPECT_EQ(plugin().dispatch(op, 0, 0, nullptr), 0) << op;
}

// The comma locale is tried under two names. The display must use a comma while that locale is set
// and a point once it is restored, so the text is formatted from the current locale on each call.
TEST_F(ParamTexts, GainFollowsTheHostProcessNumericLocale) {
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    const char* comma = std::setlocale(LC_NUMERIC, "German_Germany.1252");
    if (comma == nullptr) comma = std::setlocale(LC_NUMERIC, "de-DE");
    ASSERT_NE(comma, nullptr) << "no comma locale available";
    plugin().setParameter(5, 0.59375f);
    const std::string shown = plugin().paramDisplay(5);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(shown, "2,2 dB");
    EXPECT_EQ(plugin().paramDisplay(5), "2.2 dB");
}

}  // namespace
