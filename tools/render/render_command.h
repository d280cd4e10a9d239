// The whole render command: options, input, instance, audio, output, picture, summary.
// One thread (the instance and the editor window live on it).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "progress.h"

namespace render {

// Exit codes.
constexpr int exitOk = 0;
constexpr int exitFailed = 1;         // nothing written
constexpr int exitUsage = 2;          // the command line asks for what cannot be done
constexpr int exitAfterWav = 3;       // the WAV is written, the editor picture (or more) is not
constexpr int exitInterrupted = 130;  // stopped by the user, nothing written

// Runs the command on `args` (without the program name). Errors go to `err` as one line
// "vireska-render: error: ...", warnings as "vireska-render: warning: ..."; the output file
// exists only when the audio was rendered whole. The progress line goes to `progress`, when
// given. Ctrl-C, Ctrl-Break or closing the console stop the render and remove the partial file.
int runRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              const ProgressSink& progress);

}  // namespace render
