// The musician's forms land on values that the effect itself shows as asked: every whole
// millisecond and per cent, every half dB, every key (sharps and flats) and scale. Also the
// summary prints the effect's own texts for what was set, by name, index or friendly form.
#include <gtest/gtest.h>

#include <cstdio>

#include "render/friendly_values.h"
#include "support/module_fixture.h"
#include "wav_fixture.h"

namespace {

class RenderFriendlyValues : public ModuleTest {
protected:
    // The display text after the option's setting is sent to the instance.
    std::string shown(const std::string& option, const std::string& value) {
        render::Setting setting;
        std::string error;
        EXPECT_TRUE(render::friendlySetting(option, value, setting, error)) << error;
        for (int i = 0; i < effect_->numParams; ++i) {
            if (plugin().paramName(i) == setting.parameter) {
                plugin().setParameter(i, setting.value);
                return plugin().paramDisplay(i);
            }
        }
        ADD_FAILURE() << "no parameter " << setting.parameter;
        return std::string();
    }
};

// What the effect cannot show as asked is refused with the reason: it shows every retune
// speed below 3 ms as "0 ms (Robot)", but runs robot mode only for some of them.
bool refusedRetune(const std::string& ms) {
    render::Setting setting;
    std::string error;
    if (render::friendlySetting("--retune-ms", ms, setting, error)) return false;
    return error == "--retune-ms " + ms + ": the effect shows every speed below 3 ms as \"0 ms "
                    "(Robot)\" but does not run robot mode for all of them; use 0 for robot or 3 to 60";
}

TEST_F(RenderFriendlyValues, WholeNumbersShowAsAsked) {
    EXPECT_EQ(shown("--retune-ms", "0"), "0 ms (Robot)");
    for (int ms = 1; ms <= 2; ++ms) EXPECT_TRUE(refusedRetune(std::to_string(ms))) << ms;
    for (int ms = 3; ms <= 60; ++ms)
        EXPECT_EQ(shown("--retune-ms", std::to_string(ms)), std::to_string(ms) + " ms");
    for (const char* between : {"0.001", "0.5", "1.8", "2.5", "2.999"})
        EXPECT_TRUE(refusedRetune(between)) << between;
    EXPECT_EQ(shown("--retune-ms", "3.0"), "3 ms");
    for (int pct = 0; pct <= 100; ++pct) {
        EXPECT_EQ(shown("--humanize", std::to_string(pct)), std::to_string(pct) + " %");
        EXPECT_EQ(shown("--warmth", std::to_string(pct)), std::to_string(pct) + " %");
    }
    for (int half = -24; half <= 24; ++half) {
        char db[16], text[16];
        std::snprintf(db, sizeof db, "%g", half / 2.0);
        std::snprintf(text, sizeof text, "%.1f dB", half / 2.0);
        EXPECT_EQ(shown("--gain-db", db), text) << db;
    }
}

TEST_F(RenderFriendlyValues, KeysAndScalesShowByName) {
    const char* sharps[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    // Flats, enharmonic spellings and lower case name the same pitch classes.
    const char* flats[12] = {"c", "Db", "d", "Eb", "Fb", "E#", "Gb", "g", "Ab", "a", "Bb", "Cb"};
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(shown("--key", sharps[k]), sharps[k]);
        EXPECT_EQ(shown("--key", flats[k]), sharps[k]) << flats[k];
    }
    const char* scales[5] = {"Chromatic", "Major", "Minor", "Dorian", "Pentatonic"};
    const char* asTyped[5] = {"chromatic", "MAJOR", "minor", "Dorian", "pentatonic"};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(shown("--scale", asTyped[k]), scales[k]);
}

TEST(RenderSummary, ShowsTheEffectsTextsForWhatWasSet) {
    fixture::ScratchDir dir;
    fixture::writeFile(dir.file("in.wav"),
                       fixture::wavBytes({1, 16, 2, 48000, false}, std::vector<double>(2000, 0.0)));
    const fixture::ToolRun run = fixture::runTool(
        {dir.file("in.wav"), dir.file("out.wav"), "--key", "F#", "--scale", "major",
         "--param", " retune speed = 0.5", "--param", "3=0.29", "--gain-db", "2.5", "--bypass", "on"});
    ASSERT_EQ(run.code, 0) << run.err;
    for (const char* text : {"Root Key         F# ", "Scale Type       Major ", "Retune Speed     30 ms ",
                             "Humanize         29 % ", "Output Gain      2.5 dB ",
                             "Bypass           Bypassed ", "1000 frames", "48000 Hz, stereo, 16-bit PCM"})
        EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
}

}  // namespace
