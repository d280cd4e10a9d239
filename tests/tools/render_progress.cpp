// The progress line reaches the terminal one whole update per write: a console shows a text
// written in pieces piece by piece (through Wine, each piece wrapped in cursor movements).
#include <gtest/gtest.h>

#include "render/progress.h"
#include "render/render_command.h"
#include "wav_fixture.h"

namespace {

// Tests that render progress reaches the terminal as one write per whole update. Recorder stands
// in for the terminal: the sink it hands out appends each text it receives to `writes`, so a test
// can count the writes and compare them. The first test drives a ProgressLine directly; the second
// runs the whole render command on a short and a long input.
struct Recorder {
    std::vector<std::string> writes;
    render::ProgressSink sink() {
        return [this](const std::string& text) { writes.push_back(text); };
    }
};

TEST(RenderProgress, EachUpdateIsOneWriteOfTheWholeLine) {
    Recorder terminal;
    render::ProgressLine line(terminal.sink(), {std::chrono::milliseconds(0),
                                                std::chrono::milliseconds(0)});
    // 401 updates in steps of 10 frames, but the percent only moves every 40 frames, so 101 writes
    // are expected; for example, 1480 of 4000 is 37 %.
    for (std::uint64_t done = 0; done <= 4000; done += 10) line.update(done, 4000);
    line.finish();
    ASSERT_EQ(terminal.writes.size(), 101u + 1u) << "one per percent, then the clearing";
    EXPECT_EQ(terminal.writes[0], "\rrendering   0 %  0 / 4000 frames");
    EXPECT_EQ(terminal.writes[37], "\rrendering  37 %  1480 / 4000 frames");
    EXPECT_EQ(terminal.writes[100], "\rrendering 100 %  4000 / 4000 frames");
    // The clearing write covers the line with 60 spaces between two carriage returns.
    EXPECT_EQ(terminal.writes[101], "\r" + std::string(60, ' ') + "\r");
}

TEST(RenderProgress, AShortRenderShowsNoneAndALongOneShowsItsLine) {
    fixture::ScratchDir dir;
    fixture::writeFile(dir.file("short.wav"),
                       fixture::wavBytes({1, 16, 2, 48000, false}, std::vector<double>(2000, 5.0)));
    // 2000 samples are 1000 stereo frames, short enough that no line is expected, while the 60 s
    // tone must show one.
    fixture::writeLongTone(dir.file("long.wav"), 60.0);
    for (const char* input : {"short.wav", "long.wav"}) {
        Recorder terminal;
        std::ostringstream out, err;
        const int code = render::runRender({dir.file(input), dir.file("out.wav")}, out, err,
                                           terminal.sink());
        ASSERT_EQ(code, 0) << err.str();
        if (std::string(input) == "short.wav") {
            EXPECT_TRUE(terminal.writes.empty());
            continue;
        }
        ASSERT_GE(terminal.writes.size(), 2u);
        // Every write except the last, clearing one must be a progress line.
        for (std::size_t i = 0; i + 1 < terminal.writes.size(); ++i)
            EXPECT_EQ(terminal.writes[i].rfind("\rrendering ", 0), 0u) << terminal.writes[i];
        EXPECT_EQ(terminal.writes.back(), "\r" + std::string(60, ' ') + "\r");
    }
}

}  // namespace
