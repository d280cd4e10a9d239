// A stop asked for after the WAV, while the editor paints: the command still ends as
// interrupted and says what was written.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "render/interrupt.h"
#include "wav_fixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> shortInput() {
    return fixture::wavBytes({1, 16, 2, 48000, false}, std::vector<double>(4000, 700.0));
}

// A stop that comes after the WAV is complete (here while the editor paints): 130, the WAV
// kept, and the message says what was written; a picture not saved leaves no file.
TEST(RenderStopped, AfterTheWavTheCommandStillEndsAsInterrupted) {
    fixture::ScratchDir dir;
    fixture::writeFile(dir.file("in.wav"), shortInput());
    std::atomic<int> answer{-1};
    std::thread console([&] {
        for (int waited = 0; waited < 60000 && !fs::exists(dir.file("out.wav")); ++waited) Sleep(1);
        answer = int(render::answerConsoleEvent(CTRL_C_EVENT));
    });
    const fixture::ToolRun run = fixture::runTool(
        {dir.file("in.wav"), dir.file("out.wav"), "--editor-png", dir.file("editor.png")});
    console.join();

    EXPECT_EQ(answer, int(render::ConsoleAnswer::Taken));
    EXPECT_EQ(run.code, 130) << run.err;
    const std::string head = "vireska-render: error: interrupted; the WAV '" + dir.file("out.wav");
    const bool pictured = fs::exists(dir.file("editor.png"));
    EXPECT_EQ(run.err, pictured ? head + "' and the editor picture '" + dir.file("editor.png") +
                                      "' were written\n"
                                : head + "' was written, the editor picture was not\n");
    fixture::FloatStereo out;
    ASSERT_TRUE(fixture::readFloatStereo(dir.file("out.wav"), out));
    EXPECT_EQ(out.left.size(), 2000u);
    for (const auto& entry : fs::directory_iterator(dir.file("")))
        EXPECT_NE(entry.path().extension(), ".partial") << entry.path();
}

}  // namespace
