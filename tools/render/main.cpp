// vireska-render: runs a WAV file through the effect as a host does and writes the result.
// Usage: vireska-render INPUT.wav OUTPUT.wav [options]; --help lists the options.
#include <iostream>
#include <new>

#include "command_thread.h"
#include "progress.h"
#include "render_command.h"
#include "utf8_paths.h"

namespace {

int command() {
    try {
        const std::vector<std::string> args = render::commandArguments();
        return render::runRender(args, std::cout, std::cerr,
                                 render::stderrIsTerminal() ? render::ProgressSink(render::writeToStderr)
                                                            : render::ProgressSink());
    } catch (const std::bad_alloc&) {
        std::fputs("vireska-render: error: out of memory\n", stderr);
        return render::exitFailed;
    }
}

}  // namespace

int main() { return render::runOnCommandThread(command); }
