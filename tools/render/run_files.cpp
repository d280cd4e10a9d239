/*
 * Turns the names in Options into the names the system opens, and refuses names that would read or
 * write the wrong file, leaving the message in `error`. The checks work on two forms of each name.
 * The names as given are checked for lost bytes and for where Wine's case-blind lookup lands. The
 * system paths from systemPaths are compared by sameFile, so two spellings of one file count as
 * the same file. Each check returns false at its first fault.
 */
#include "run_files.h"

#include "file_identity.h"
#include "host/vst_host.h"
#include "user_paths.h"

namespace render {

namespace {

// A command-line name, paired with the word its messages use for it.
struct NamedFile {
    const char* role;
    const std::string* name;
};

// Wine cannot write a name that reaches another file (it would replace that file), so such a
// name is refused here, in the tool, before anything is written: the check compares the Unix
// name the user meant with the one Wine's lookup reaches.
bool reachesItself(const std::string& name, const char* role, std::string& error) {
    // Outside Wine, or for a network name, reachedName gives two empty strings, so elsewhere() is
    // false and the name passes.
    const ReachedName reached = reachedName(name);
    if (!reached.elsewhere()) return true;
    error = std::string("cannot write ") + role + " '" + name + "' under that exact name: " +
            "through Wine it reaches '" + reached.reached +
            "', another file on this file system (Wine ignores letter case and trailing dots "
            "and spaces); name another file";
    return false;
}

}  // namespace

RunFiles systemPaths(const Options& options) {
    // An empty picture name stays empty, so checkTargets skips it. An empty module name falls back
    // to the host's default module.
    return {systemPath(options.input), systemPath(options.output),
            options.editorPng.empty() ? std::string() : systemPath(options.editorPng),
            options.module.empty() ? host::defaultModulePath() : systemPath(options.module)};
}

bool checkSpelling(const Options& options, std::string& error) {
    const NamedFile names[] = {{"input file", &options.input},
                               {"output file", &options.output},
                               {"--editor-png file", &options.editorPng},
                               {"--module file", &options.module}};
    // Empty names are checked too: they hold no U+FFFD and pass.
    for (const NamedFile& file : names) {
        if (!lostBytes(*file.name)) continue;
        error = std::string("the ") + file.role + " name '" + *file.name +
                "' is not valid UTF-8 (or holds U+FFFD): its bytes do not reach the tool "
                "intact; rename the file";
        return false;
    }
    return true;
}

bool checkInputName(const Options& options, std::string& error) {
    const ReachedName reached = reachedName(options.input);
    if (!reached.elsewhere()) return true;
    error = "input file '" + options.input + "' does not exist (through Wine the name reaches '" +
            reached.reached + "', another file on this file system)";
    return false;
}

bool checkTargets(const Options& options, const RunFiles& paths, std::string& error) {
    // The name checks run first, on the names as given. The identity checks below compare system
    // paths, so "/tmp/a.wav" and the Wine drive path it maps to count as one file.
    if (!reachesItself(options.output, "output file", error)) return false;
    if (!options.editorPng.empty() && !reachesItself(options.editorPng, "picture", error))
        return false;
    if (sameFile(paths.input, paths.output)) {
        error = "the output '" + options.output + "' is the input file '" + options.input +
                "'; name another output file";
        return false;
    }
    if (!paths.picture.empty() &&
        (sameFile(paths.picture, paths.input) || sameFile(paths.picture, paths.output))) {
        error = "--editor-png must name a file other than the input and the output";
        return false;
    }
    return true;
}

}  // namespace render
