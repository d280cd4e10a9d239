/*
 * Turns the musician's option values into normalised settings using two constant tables.
 * `scaledOptions` maps a number in a musical unit linearly onto 0..1, with an optional refused gap
 * and a rounding correction for values the effect truncates on display. `wordOptions` sends note
 * names, scale names and on/off to converter functions. `friendlySetting` resets the setting,
 * finds the option in either table and lets the match fill in the parameter name and value, or the
 * error. `isFriendlyOption` searches the same tables, so the option parser knows which words take
 * a value.
 */
#include "friendly_values.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "shell/names.h"

namespace render {

namespace {

// A number in the unit the musician reads, mapped linearly onto 0..1.
struct ScaledOption {
    const char* option;
    const char* parameter;
    // `low` maps to 0 and `high` maps to 1; values outside low..high are refused.
    double low;
    double high;
    // The effect shows the whole part of v x (high - low): round v up until it shows the value.
    bool shownTruncated;
    // Values above low and below this the effect cannot show as asked (none when equal to low).
    double gapEnd;
    const char* gapReason;
};

// For example, --gain-db 2.5 becomes (2.5 + 12) / 24 ≈ 0.604 directly, and --retune-ms 9 becomes
// shownValue(9, 60), about 0.15.
constexpr ScaledOption scaledOptions[] = {
    // Below 0.05 (3 ms) the effect shows "0 ms (Robot)", but runs robot mode only below 0.03.
    {"--retune-ms", "Retune Speed", 0.0, 60.0, true, 3.0,
     "the effect shows every speed below 3 ms as \"0 ms (Robot)\" but does not run robot "
     "mode for all of them; use 0 for robot or 3 to 60"},
    {"--humanize", "Humanize", 0.0, 100.0, true, 0.0, ""},
    {"--warmth", "Formant Warmth", 0.0, 100.0, true, 0.0, ""},
    {"--gain-db", "Output Gain", -12.0, 12.0, false, -12.0, ""},
};

// Pitch classes of the note letters, C = 0; the effect's root keys run C..B as 0..11.
constexpr int letterClasses[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
// The largest root-key index, so key k becomes k / 11: C is 0 and B is 1.
constexpr int rootKeySteps = 11;

// The index of the last scale name; scale k becomes k / scaleSteps, so the first name is 0 and the
// last is 1.
constexpr int scaleSteps = scaleNameCount - 1;

// Compares as far as the shorter text reaches, then requires both to end there, so "maj" does not
// match "major".
bool equalNoCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != 0; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && b[i] == 0;
}

std::string outOfRange(const std::string& option, const std::string& value, double low,
                       double high) {
    char text[64];
    std::snprintf(text, sizeof text, " is out of range (%g to %g)", low, high);
    return option + " " + value + text;
}

// The smallest single-precision v at or above x / span whose displayed whole part is x.
float shownValue(double x, double span) {
    // Converting the quotient to float can land just under x / span, so that v × span falls below
    // x and its whole part shows one less.
    float v = float(x / span);
    const float target = float(x);
    // At most four steps up to the next float, and never once v has reached 1.
    for (int step = 0; step < 4 && v < 1.0f && v * float(span) < target; ++step)
        v = std::nextafterf(v, 2.0f);
    return v;
}

bool scaledSetting(const ScaledOption& o, const std::string& value, Setting& setting,
                   std::string& error) {
    double x = 0.0;
    if (!parseNumber(value, x)) {
        error = o.option + std::string(" needs a number, not '") + value + "'";
        return false;
    }
    // Infinities, which parseNumber lets through, stop here.
    if (x < o.low || x > o.high) {
        error = outOfRange(o.option, value, o.low, o.high);
        return false;
    }
    // When gapEnd equals low, this test is never true. For retune, 1.5 is refused while 0 and 3
    // pass.
    if (x > o.low && x < o.gapEnd) {
        error = o.option + std::string(" ") + value + ": " + o.gapReason;
        return false;
    }
    setting.parameter = o.parameter;
    // Values shown by their whole part go through shownValue; the others, such as gain, map
    // straight across.
    setting.value = o.shownTruncated ? shownValue(x - o.low, o.high - o.low)
                                     : float((x - o.low) / (o.high - o.low));
    return true;
}

// "A", "f#", "Bb": the pitch class 0..11, or -1.
int pitchClass(const std::string& note) {
    // A letter with at most one accidental; "C##" and "" give -1.
    if (note.empty() || note.size() > 2) return -1;
    // Either case of A..G gives 0..6; any other character falls outside and is refused.
    const int letter = std::toupper(static_cast<unsigned char>(note[0])) - 'A';
    if (letter < 0 || letter > 6) return -1;
    int accidental = 0;
    if (note.size() == 2) {
        // Only '#' or a lower-case 'b' count as the second character. "Bb" is 11 − 1 = 10, and
        // "Cb" wraps to (0 − 1 + 12) % 12 = 11.
        if (note[1] == '#') accidental = 1;
        else if (note[1] == 'b') accidental = -1;
        else return -1;
    }
    return (letterClasses[letter] + accidental + 12) % 12;
}

bool keySetting(const std::string& value, Setting& setting, std::string& error) {
    const int k = pitchClass(value);
    if (k < 0) {
        error = "--key needs a note name such as A, F# or Bb, not '" + value + "'";
        return false;
    }
    setting.parameter = "Root Key";
    // F# is class 6, so 6 / 11 ≈ 0.545.
    setting.value = float(k) / rootKeySteps;
    return true;
}

bool scaleSetting(const std::string& value, Setting& setting, std::string& error) {
    // Tries each name from index 0 to scaleSteps, ignoring case; the first match sets the value.
    for (int k = 0; k <= scaleSteps; ++k) {
        if (equalNoCase(value, scaleNames[k])) {
            setting.parameter = "Scale Type";
            setting.value = float(k) / scaleSteps;
            return true;
        }
    }
    error = "--scale needs chromatic, major, minor, dorian or pentatonic, not '" + value + "'";
    return false;
}

bool bypassSetting(const std::string& value, Setting& setting, std::string& error) {
    const bool on = equalNoCase(value, "on");
    if (!on && !equalNoCase(value, "off")) {
        error = "--bypass needs on or off, not '" + value + "'";
        return false;
    }
    // Marked as the Bypass kind rather than an ordinary parameter; 1 means on.
    setting.kind = Setting::Kind::Bypass;
    setting.parameter = "Bypass";
    setting.value = on ? 1.0f : 0.0f;
    return true;
}

using Converter = bool (*)(const std::string& value, Setting& setting, std::string& error);

struct WordOption {
    const char* option;
    Converter convert;
};

constexpr WordOption wordOptions[] = {
    {"--key", keySetting},
    {"--scale", scaleSetting},
    {"--bypass", bypassSetting},
};

}  // namespace

const char friendlyUsage[] =
    "  --key NOTE          root key: C, C#, Db ... B\n"
    "  --scale NAME        chromatic, major, minor, dorian or pentatonic\n"
    "  --retune-ms MS      retune speed: 0 (robot) or 3 to 60 ms\n"
    "  --humanize PCT      0 to 100 %\n"
    "  --warmth PCT        formant warmth, 0 to 100 %\n"
    "  --gain-db DB        output gain, -12 to 12 dB\n"
    "  --bypass on|off     through the host's bypass opcode\n";

bool parseNumber(const std::string& text, double& number) {
    // A leading space is refused, because strtod would skip it silently.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    number = std::strtod(text.c_str(), &end);
    // Trailing text such as "9ms" leaves `end` short of the end and is refused; "inf" parses and
    // is left to the range checks.
    return end == text.c_str() + text.size() && !std::isnan(number);
}

bool isFriendlyOption(const std::string& option) {
    for (const ScaledOption& o : scaledOptions)
        if (option == o.option) return true;
    for (const WordOption& o : wordOptions)
        if (option == o.option) return true;
    return false;
}

bool friendlySetting(const std::string& option, const std::string& value, Setting& setting,
                     std::string& error) {
    // Cleared first, so that a kind or value from an earlier call never carries into this one.
    setting = Setting();
    for (const ScaledOption& o : scaledOptions)
        if (option == o.option) return scaledSetting(o, value, setting, error);
    for (const WordOption& o : wordOptions)
        if (option == o.option) return o.convert(value, setting, error);
    // Reached only for an option that neither table lists.
    error = "unknown option " + option;
    return false;
}

}  // namespace render
