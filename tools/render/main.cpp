// vireska-render: runs a WAV file through the effect as a host does and writes the result.
// Usage: vireska-render INPUT.wav OUTPUT.wav [options]; --help lists the options.
#include <iostream>

#include "progress.h"
#include "render_command.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return render::runRender(args, std::cout, std::cerr, render::stderrIsTerminal());
}
