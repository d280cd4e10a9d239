// The render tool's command line. Pure parsing; nothing is opened here.
#pragma once

#include <string>
#include <vector>

#include "settings.h"

namespace render {

constexpr int defaultBlockFrames = 512;
constexpr int maxBlockFrames = 16384;

struct Options {
    std::string input;
    std::string output;
    std::string module;     // empty: the module beside the tool
    std::string editorPng;  // empty: no picture
    // For a script that runs the tool: the empty files it made beside the output and the
    // picture, with the modes they must have, to be written and renamed over them; empty: the
    // tool makes its own.
    std::string outputPending, picturePending;
    int blockFrames = defaultBlockFrames;
    std::vector<Setting> settings;
    bool help = false;
    // For a script that runs the tool: stop as on Ctrl-C when the standard input closes, and
    // end the standard output with the result line.
    bool supervised = false;
};

// False with a one-line message for an unknown option, a missing or malformed value, a value
// out of range or a wrong number of file arguments.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

std::string usage();

}  // namespace render
