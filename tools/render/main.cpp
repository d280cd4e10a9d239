// vireska-render: runs a WAV file through the effect as a host does and writes the result.
// Usage: vireska-render INPUT.wav OUTPUT.wav [options]; --help lists the options.
#include <cstdio>
#include <new>
#include <ostream>

#include "command_thread.h"
#include "line_channel.h"
#include "options.h"
#include "progress.h"
#include "render_command.h"
#include "utf8_paths.h"

namespace {

// Whether a script runs the tool: it comes first on such a command line, so the parse has
// seen it even when a later argument is refused.
bool supervisedRun(const std::vector<std::string>& args) {
    render::Options options;
    std::string ignored;
    render::parseOptions(args, options, ignored);
    return options.supervised;
}

// Run by a script, every line goes to the standard output, marked with the stream it is for
// ("o ", "e ", "p " for the progress line), so that the script gets them in the order written
// and the process's standard error is left to Wine's own messages.
int runWithStreams(const std::vector<std::string>& args) {
    const bool supervised = supervisedRun(args);
    render::LineChannel outLines(stdout, supervised ? "o " : "");
    render::LineChannel errLines(supervised ? stdout : stderr, supervised ? "e " : "");
    render::LineChannel progressLines(stdout, "p ");
    std::ostream out(&outLines), err(&errLines);
    render::ProgressSink progress;
    if (supervised)
        progress = [&progressLines](const std::string& text) { progressLines.writeLine(text); };
    else if (render::stderrIsTerminal())
        progress = render::writeToStderr;
    return render::runRender(args, out, err, progress);
}

int command() {
    try {
        return runWithStreams(render::commandArguments());
    } catch (const std::bad_alloc&) {
        std::fputs("vireska-render: error: out of memory\n", stderr);
        return render::exitFailed;
    }
}

}  // namespace

int main() { return render::runOnCommandThread(command); }
