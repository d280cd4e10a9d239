// Memory that runs out anywhere in the render tool's own work ends the command with one
// error line, removes the partial file and leaves nothing half-written: each allocation of
// a whole run is made to fail in turn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <ostream>

#include "render/render_command.h"
#include "support/replaced_allocator.h"
#include "wav_fixture.h"

namespace {

// The allocation to refuse, counted from the start of the run; negative: none. Only that one
// fails, as when memory is short for a moment: the error's own line can then be written.
long refuseAt = -1;
long allocations = 0;
bool refused = false;

}  // namespace

void* testAllocate(std::size_t size) noexcept {
    if (allocations++ == refuseAt) {
        refused = true;
        return nullptr;
    }
    return std::malloc(size != 0 ? size : 1);
}

void testRelease(void* p) noexcept { std::free(p); }

namespace {

namespace fs = std::filesystem;

// A stream into a fixed buffer: what the command writes costs no allocation of the test's.
class FixedStream : public std::ostream {
public:
    FixedStream() : std::ostream(&buffer_) {}
    std::string text() const { return buffer_.text(); }

private:
    struct Buffer : std::streambuf {
        char data[16384];
        Buffer() { setp(data, data + sizeof data); }
        std::string text() const { return std::string(pbase(), pptr()); }
    } buffer_;
};

// The command in this process with one allocation of its own refused.
fixture::ToolRun runRefusing(long allocation, const std::vector<std::string>& args) {
    FixedStream out, err;
    allocations = 0;
    refused = false;
    refuseAt = allocation;
    const int code = render::runRender(args, out, err, render::ProgressSink());
    refuseAt = -1;
    return {code, out.text(), err.text()};
}

TEST(RenderOutOfMemory, AnyFailedAllocationGivesOneLineAndNoPartialFile) {
    fixture::ScratchDir dir;
    fixture::writeFile(dir.file("in.wav"),
                       fixture::wavBytes({1, 16, 2, 48000, false}, std::vector<double>(6000, 9.0)));
    const std::vector<std::string> args = {dir.file("in.wav"), dir.file("out.wav"), "--key", "A",
                                           "--block", "256"};
    long failures = 0;
    for (long allocation = 0;; ++allocation) {
        std::error_code ignored;
        fs::remove(dir.file("out.wav"), ignored);
        const fixture::ToolRun run = runRefusing(allocation, args);
        if (!refused) {
            EXPECT_EQ(run.code, 0) << run.err;
            break;
        }
        for (const auto& entry : fs::directory_iterator(dir.file("")))
            ASSERT_NE(entry.path().extension(), ".partial") << "allocation " << allocation;
        if (run.code == 0 && run.err.empty()) continue;  // refused where a fallback exists
        ++failures;
        const bool written = fs::exists(dir.file("out.wav"));
        const std::string expected =
            written ? "vireska-render: error: out of memory; the WAV '" + dir.file("out.wav") +
                          "' was written\n"
                    : std::string("vireska-render: error: out of memory\n");
        ASSERT_EQ(run.err, expected) << "allocation " << allocation;
        ASSERT_EQ(run.code, written ? 3 : 1) << "allocation " << allocation;
        if (written) {
            fixture::FloatStereo out;
            ASSERT_TRUE(fixture::readFloatStereo(dir.file("out.wav"), out));
            ASSERT_EQ(out.left.size(), 3000u) << "allocation " << allocation;
        }
    }
    EXPECT_GT(failures, 20);  // the run allocates; a count of none would test nothing
}

}  // namespace
