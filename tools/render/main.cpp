// vireska-render: runs a WAV file through the effect as a host does and writes the result.
// Usage: vireska-render INPUT.wav OUTPUT.wav [options]; --help lists the options.
#include <iostream>

#include "progress.h"
#include "render_command.h"
#include "utf8_paths.h"

int main() {
    return render::runRender(render::commandArguments(), std::cout, std::cerr,
                             render::stderrIsTerminal());
}
