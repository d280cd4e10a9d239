/*
 * Parses the command line into Options in one pass. --help returns at once, "--" makes every later
 * argument a file name, and --supervised sets a flag. Any other argument that begins with a dash
 * is an option, whose value follows an '=' or is the next argument. `applyOption` handles the
 * tool's own options and passes the rest to `friendlySetting`; settings are appended in
 * command-line order, so a later one overrides an earlier one. After the loop exactly two
 * non-empty file names must remain. `usage` joins the head, the friendly option list and the tail.
 */
#include "options.h"

#include <cmath>

#include "friendly_values.h"

namespace render {

namespace {

const char usageHead[] =
    "usage: vireska-render [options] [--] INPUT.wav OUTPUT.wav [options]\n"
    "Runs a WAV file (PCM 16/24/32 bit or float, mono or stereo, 22050 Hz or more) through\n"
    "the effect and writes a 32-bit float stereo WAV at the input's rate.\n"
    "  --param NAME=V      a parameter by name or index, normalised 0..1 (\"Retune Speed=0.2\", 0=0.2)\n";

const char usageTail[] =
    "  --block N           frames per processReplacing call, 1 to 16384 (default 512); the\n"
    "                      effect reads its parameters and its silence gate once per block, so\n"
    "                      the output differs in detail with the block size, as in a host\n"
    "  --editor-png FILE   after the audio, save a picture of the editor\n"
    "  --module DLL        the effect module (default: TolvexVireska.dll beside the tool)\n"
    "  --supervised        for scripts (first on the command line): stop as on Ctrl-C when\n"
    "                      the standard input closes; write every line on the standard output,\n"
    "                      marked 'o ', 'e ' (for the standard error) or 'p ' (the progress\n"
    "                      line), and end it with the line 'o vireska-render: exit N'\n"
    "  --output-pending FILE, --picture-pending FILE\n"
    "                      for scripts: an empty file beside the output (the picture), made\n"
    "                      with the mode the result must have, written and renamed over it\n"
    "  --                  everything after it is a file name, even if it begins with -\n"
    "Options and file names mix in any order; an option's value may follow it or an '='\n"
    "(--key F# or --key=F#). Settings apply in the order given, so when two\n"
    "set the same parameter the later wins: --key A --param \"Root Key=0\" gives C.\n"
    "The output may not be the input (however named), and is written whole or not at all;\n"
    "Ctrl-C stops the render and removes the partial file.\n"
    "Exit codes: 0 done; 1 failed, no output written; 2 bad command line; 3 the WAV was\n"
    "written, the rest (the editor picture) was not; 130 interrupted: no output written, or\n"
    "only what the message names as written. The code is the same whatever becomes of the\n"
    "standard output and error: one that fails (a reader that quits, a closed descriptor, a\n"
    "full disk) loses only the lines it could not show, never the render.\n";

// Trims spaces only, not tabs; text made only of spaces becomes empty.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// NAME=VALUE or INDEX=VALUE, spaces around either part allowed.
bool parameterSetting(const std::string& value, Setting& setting, std::string& error) {
    // The first '=' splits: "Retune Speed = 0.2" gives name "Retune Speed" and text "0.2". "a=b=c"
    // leaves "b=c", which fails as a number.
    const std::size_t equals = value.find('=');
    const std::string name = trimmed(value.substr(0, equals));
    // Without any '=' the text is empty and is refused below.
    const std::string text = equals == std::string::npos ? "" : trimmed(value.substr(equals + 1));
    if (name.empty() || text.empty()) {
        error = "--param needs NAME=VALUE or INDEX=VALUE, not '" + value + "'";
        return false;
    }
    double number = 0.0;
    if (!parseNumber(text, number)) {
        error = "--param " + value + ": the value '" + text + "' is not a number";
        return false;
    }
    // Also refuses the infinities that parseNumber accepts.
    if (number < 0.0 || number > 1.0) {
        error = "--param " + value + ": value out of range (0 to 1)";
        return false;
    }
    // Cleared, so only the name and value are set and the kind keeps its default.
    setting = Setting();
    setting.parameter = name;
    setting.value = float(number);
    return true;
}

bool blockSetting(const std::string& value, int& block, std::string& error) {
    double number = 0.0;
    if (!parseNumber(value, number)) {
        error = "--block needs a number of frames, not '" + value + "'";
        return false;
    }
    // "512.5" is refused, while "1e3" passes as 1000, since strtod reads exponents.
    if (std::floor(number) != number) {
        error = "--block needs a whole number of frames, not '" + value + "'";
        return false;
    }
    if (number < 1 || number > maxBlockFrames) {
        error = "--block " + value + " is out of range (1 to 16384)";
        return false;
    }
    // The range check above makes this conversion exact.
    block = int(number);
    return true;
}

bool pathSetting(const std::string& option, const std::string& value, std::string& path,
                 std::string& error) {
    // "--module=" gives an empty value and is refused here.
    if (value.empty()) {
        error = option + " needs a file name";
        return false;
    }
    path = value;
    return true;
}

// One option with its value.
bool applyOption(const std::string& option, const std::string& value, Options& options,
                 std::string& error) {
    // Kept in a list rather than applied at once, so that the order of --param and the friendly
    // options decides which wins.
    if (option == "--param") {
        Setting setting;
        if (!parameterSetting(value, setting, error)) return false;
        options.settings.push_back(setting);
        return true;
    }
    if (option == "--block") return blockSetting(value, options.blockFrames, error);
    if (option == "--editor-png") return pathSetting(option, value, options.editorPng, error);
    if (option == "--module") return pathSetting(option, value, options.module, error);
    if (option == "--output-pending")
        return pathSetting(option, value, options.outputPending, error);
    if (option == "--picture-pending")
        return pathSetting(option, value, options.picturePending, error);
    // Every other option reaching here was admitted by takesValue, so it is a friendly one.
    Setting setting;
    if (!friendlySetting(option, value, setting, error)) return false;
    options.settings.push_back(setting);
    return true;
}

// Must name the same options that applyOption handles; an option missing here is reported as
// unknown before it is applied.
bool takesValue(const std::string& option) {
    return option == "--param" || option == "--block" || option == "--editor-png" ||
           option == "--module" || option == "--output-pending" ||
           option == "--picture-pending" || isFriendlyOption(option);
}

bool isHelp(const std::string& option) { return option == "--help" || option == "-h"; }

}  // namespace

std::string usage() { return std::string(usageHead) + friendlyUsage + usageTail; }

bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
    std::vector<std::string> files;
    bool onlyFiles = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help wins only if it comes before the first bad option; an earlier error returns false
        // first.
        if (!onlyFiles && isHelp(arg)) {
            options.help = true;
            return true;
        }
        if (!onlyFiles && arg == "--") {
            onlyFiles = true;
            continue;
        }
        // A flag with no value; main finds it by parsing again, even when a later argument fails.
        if (!onlyFiles && arg == "--supervised") {
            options.supervised = true;
            continue;
        }
        // A lone "-" is a file name; anything else that begins with "-" is an option.
        if (onlyFiles || arg.size() < 2 || arg[0] != '-') {
            files.push_back(arg);
            continue;
        }
        // '=' is looked for only after a double dash, so "--key=F#" splits into "--key" and "F#",
        // and "--param=Root Key=0" keeps "Root Key=0" as the value.
        const std::size_t equals = arg.compare(0, 2, "--") == 0 ? arg.find('=') : std::string::npos;
        const std::string option = arg.substr(0, equals);
        if (!takesValue(option)) {
            // "--help=x" and "--supervised=1" get this message. A single-dash "-h=x" stays whole
            // and is reported as unknown.
            error = isHelp(option) || option == "--supervised" ? option + " takes no value"
                                                                : "unknown option " + option;
            return false;
        }
        // A value-taking option given as the last argument has nothing to take.
        if (equals == std::string::npos && i + 1 >= args.size()) {
            error = option + " needs a value";
            return false;
        }
        // The next argument is taken as it stands, even when it starts with a dash, so "--gain-db
        // -3" works.
        const std::string value = equals == std::string::npos ? args[++i] : arg.substr(equals + 1);
        if (!applyOption(option, value, options, error)) return false;
    }
    // An empty argument such as "" counts as a file but is still refused, as are one, three or
    // more names.
    if (files.size() != 2 || files[0].empty() || files[1].empty()) {
        error = "expected an input and an output file (see --help)";
        return false;
    }
    options.input = files[0];
    options.output = files[1];
    return true;
}

}  // namespace render
