// The files of one run: their names as the system opens them, and the faults of the names that
// are known before anything is read or rendered. Messages show the names as the user gave them.
// One thread.
#pragma once

#include <string>

#include "options.h"

namespace render {

struct RunFiles {
    std::string input, output, picture, module;  // picture empty: none asked for
};

RunFiles systemPaths(const Options& options);

// A name that lost bytes on the command line (it would name another file).
bool checkSpelling(const Options& options, std::string& error);

// An input name that reaches no file under exactly that name "does not exist".
bool checkInputName(const Options& options, std::string& error);

// Nothing the run writes may replace the input, another of its outputs or a file whose name
// merely resembles the one given.
bool checkTargets(const Options& options, const RunFiles& paths, std::string& error);

}  // namespace render
