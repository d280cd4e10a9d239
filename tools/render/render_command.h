// The whole render command: options, input, instance, audio, output, picture, summary.
// One thread (the instance and the editor window live on it).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace render {

// Exit codes.
constexpr int exitOk = 0;
constexpr int exitFailed = 1;
constexpr int exitUsage = 2;

// Runs the command on `args` (without the program name). Errors go to `err` as one line
// "vireska-render: error: ..."; the output file exists only when the audio was rendered whole.
int runRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              bool showProgress);

}  // namespace render
