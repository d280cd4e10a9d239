// The render tool with --module: a module anywhere the file system can name it, and one
// precise message for each module that cannot serve.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/vst_host.h"
#include "wav_fixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> shortStereo() {
    return fixture::wavBytes({1, 16, 2, 48000, false}, std::vector<double>(2000, 100.0));
}

TEST(RenderModule, RendersThroughAModuleInAFolderWithLettersBeyondAscii) {
    fixture::ScratchDir dir;
    const fs::path folder = fs::u8path(dir.file("")) / fs::u8path("modül 日本 ü");
    fs::create_directories(folder);
    fs::copy_file(fs::u8path(host::defaultModulePath()), folder / "TolvexVireska.dll");
    fixture::writeFile(folder / "täke.wav", shortStereo());

    const fixture::ToolRun run =
        fixture::runTool({(folder / "täke.wav").u8string(), (folder / "tüned.wav").u8string(),
                          "--module", (folder / "TolvexVireska.dll").u8string()});
    ASSERT_EQ(run.code, 0) << run.err;
    fixture::FloatStereo out;
    ASSERT_TRUE(fixture::readFloatStereo(folder / "tüned.wav", out));
    EXPECT_EQ(out.left.size(), 1000u);
}

}  // namespace
