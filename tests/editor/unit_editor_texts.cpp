// The texts the panel composes: note names, the frequency line and the knob value texts.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "editor/panel.h"

namespace {

// The expected names pair the note modulo 12, wrapped into 0 to 11, with an octave of the note
// divided by 12 toward zero, minus one: -13 gives name 11 (B) and octave -1 - 1 = -2.
TEST(EditorTexts, NoteTexts) {
    const struct {
        int note;
        const wchar_t* text;
    } cases[] = {{60, L"C4"}, {61, L"C#4"}, {69, L"A4"}, {59, L"B3"}, {71, L"B4"},
                 {72, L"C5"}, {12, L"C0"},  {0, L"C-1"}, {127, L"G9"}, {-1, L"B-1"},
                 {-13, L"B-2"}, {-12, L"C-2"}};
    for (const auto& c : cases) EXPECT_EQ(noteText(c.note), c.text) << c.note;
    // Every 32-bit note yields a text, also the extremes.
    EXPECT_EQ(noteText(std::numeric_limits<int>::min()), L"E-178956971");
    // INT_MAX leaves 7 (G) and 178956970 - 1; INT_MIN leaves 4 (E) and -178956970 - 1, the one
    // taken after the division and so within range.
    EXPECT_EQ(noteText(std::numeric_limits<int>::max()), L"G178956969");
}

TEST(EditorTexts, FrequencyLines) {
    const struct {
        float hz, cents;
        const wchar_t* text;
    } cases[] = {
        {440.0f, 0.0f, L"440.0 Hz (+0.0 cents)"},
        {446.5f, 25.388f, L"446.5 Hz (+25.4 cents)"},
        {218.27f, -13.668f, L"218.3 Hz (-13.7 cents)"},
        {439.99f, -0.039f, L"440.0 Hz (-0.0 cents)"},
        {1234.56f, -13.894f, L"1234.6 Hz (-13.9 cents)"},
        {440.25f, 49.96f, L"440.2 Hz (+50.0 cents)"},  // an exact tie goes to the even digit
        {440.75f, -0.25f, L"440.8 Hz (-0.2 cents)"},
    };
    for (const auto& c : cases) EXPECT_EQ(frequencyLine(c.hz, c.cents), c.text) << c.hz;
    // "440.0 " fills indices 0 to 5, so a find at 6 puts the NaN cents right after the formatted
    // frequency; nothing past "nan" is checked.
    EXPECT_EQ(frequencyLine(440.0f, std::nanf("")).find(L"Hz (nan"), 6u);
}

TEST(EditorTexts, KnobValueTexts) {
    const struct {
        int knob;
        float value;
        const wchar_t* text;
    } cases[] = {
        {0, 0.0f, L"0 ms (ROBOT TRAP)"}, {0, 0.049999997f, L"0 ms (ROBOT TRAP)"},
        {0, 0.05f, L"3 ms"},  {0, 0.15f, L"9 ms"},   {0, 0.7f, L"42 ms"},
        {0, 0.9f, L"54 ms"},  {0, 1.0f, L"60 ms"},
        {1, 0.65f, L"65 % (Kelvaris)"}, {1, 0.0f, L"0 % (Kelvaris)"},
        {1, 1.0f, L"100 % (Kelvaris)"},
        {2, 0.29f, L"29 %"},  {2, 0.53f, L"52 %"},   {2, 0.4f, L"40 %"},
        {3, 0.5f, L"+0.0 dB"}, {3, 0.501f, L"+0.0 dB"}, {3, 0.499f, L"-0.0 dB"},
        {3, 0.0f, L"-12.0 dB"}, {3, 1.0f, L"+12.0 dB"}, {3, 0.65f, L"+3.6 dB"},
        {3, 0.59375f, L"+2.2 dB"}, {3, 0.78125f, L"+6.8 dB"}, {3, 0.05f, L"-10.8 dB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(knobValueText(c.knob, c.value), c.text) << c.knob << " " << c.value;
    }
}

TEST(EditorTexts, APointWhateverTheProcessLocale) {
    if (std::setlocale(LC_NUMERIC, "German_Germany.1252") == nullptr &&
        std::setlocale(LC_NUMERIC, "de-DE") == nullptr) {
        GTEST_SKIP() << "no comma locale here";
    }
    if (*std::localeconv()->decimal_point != ',') GTEST_SKIP() << "the locale has no comma";
    EXPECT_EQ(frequencyLine(440.25f, -13.668f), L"440.2 Hz (-13.7 cents)");
    EXPECT_EQ(knobValueText(3, 0.65f), L"+3.6 dB");
    // Puts the numeric locale back to "C" for the tests that follow in the process.
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
