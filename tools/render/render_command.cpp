#include "render_command.h"

#include <chrono>
#include <cstdio>
#include <new>

#include "apply_settings.h"
#include "editor_picture.h"
#include "file_identity.h"
#include "host/owned_instance.h"
#include "interrupt.h"
#include "lowest_pitch.h"
#include "options.h"
#include "pending_file.h"
#include "png_file.h"
#include "render_loop.h"
#include "shell/identity.h"
#include "summary.h"
#include "user_paths.h"

namespace render {

namespace {

int fail(std::ostream& err, const std::string& message, int code) {
    err << "vireska-render: error: " << message << "\n";
    return code;
}

// The files of one run as the system opens them; messages use the options' names.
struct SystemPaths {
    std::string input, output, picture, module;
};

SystemPaths systemPaths(const Options& options) {
    return {systemPath(options.input), systemPath(options.output),
            options.editorPng.empty() ? std::string() : systemPath(options.editorPng),
            options.module.empty() ? host::defaultModulePath() : systemPath(options.module)};
}

// Nothing the run writes may be the input or another of its outputs, however named.
bool checkTargets(const Options& options, const SystemPaths& paths, std::string& error) {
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

bool usableEffect(const AEffect* effect, std::string& error) {
    if ((effect->flags & effFlagsCanReplacing) == 0 || effect->numInputs < 2 ||
        effect->numOutputs < 2 || effect->processReplacing == nullptr) {
        error = "the module is not a stereo effect with processReplacing";
        return false;
    }
    return true;
}

// What the effect can hear at the file's rate, before the user waits for the render; for this
// effect alone (by its unique ID), whose detector the figure describes.
void tellLowestPitch(const AEffect* effect, std::uint32_t rate, std::ostream& out,
                     std::ostream& err) {
    if (effect->uniqueID != effectUniqueId) return;
    const double lowest = lowestFollowedHz(rate);
    char text[200];
    std::snprintf(text, sizeof text, "at %u Hz the effect follows pitches from %.1f Hz up",
                  unsigned(rate), lowest);
    out << "vireska-render: " << text << "\n";
    if (lowest > lowPitchWarningHz) {
        std::snprintf(text, sizeof text,
                      "at %u Hz pitches below %.1f Hz pass uncorrected (low voices); at 48000 Hz "
                      "the effect follows from %.1f Hz",
                      unsigned(rate), lowest, lowestFollowedHz(48000));
        err << "vireska-render: warning: " << text << "\n";
    }
}

// The audio into a temporary file beside the output, renamed over it when complete.
RenderEnd renderToFile(host::OwnedInstance& plugin, const Options& options,
                       const SystemPaths& paths, WavReader& reader, const ProgressSink& sink,
                       double& seconds, std::string& error) {
    const WavSource& source = reader.source();
    PendingFile file(paths.output, "output file '" + options.output + "'");
    FloatWavWriter writer;
    if (!file.create(error) ||
        !writer.open(file.temporary(), options.output, source.sampleRate, source.frames, error))
        return RenderEnd::Failed;
    ProgressLine progress(sink);
    const auto start = std::chrono::steady_clock::now();
    plugin.resume(float(source.sampleRate), options.blockFrames);
    RenderEnd end = renderAudio(plugin, reader, options.blockFrames, writer, progress, error);
    plugin.suspend();
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (end == RenderEnd::Complete && !(writer.close(error) && file.commit(error)))
        end = RenderEnd::Failed;
    return end;
}

// After the WAV: the editor's picture, with the instance closed before the encoder starts
// GDI+ of its own. False with a message that says the WAV is there.
bool savePicture(host::OwnedInstance& plugin, const Options& options, const SystemPaths& paths,
                 std::string& error) {
    host::Pixels picture;
    bool ok = !interruptRequested();
    if (!ok) error = "interrupted before the editor picture";
    ok = ok && pictureEditor(plugin, picture, error);
    plugin.close();
    ok = ok && savePng(picture, paths.picture, options.editorPng, error);
    if (!ok) error += "; the WAV '" + options.output + "' was written";
    return ok;
}

// The command; `options` and `wavWritten` live with the caller, which still needs them when
// memory runs out.
int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const ProgressSink& progress, Options& options, bool& wavWritten) {
    std::string error;
    if (!parseOptions(args, options, error)) return fail(err, error, exitUsage);
    if (options.help) {
        out << usage();
        return exitOk;
    }
    const SystemPaths paths = systemPaths(options);
    WavReader reader;
    if (!reader.open(paths.input, options.input, maxFloatStereoFrames, error))
        return fail(err, error, exitFailed);
    if (!checkTargets(options, paths, error)) return fail(err, error, exitUsage);

    const std::string moduleName = options.module.empty() ? paths.module : options.module;
    host::Module module(paths.module);
    if (!module.loaded())
        return fail(err, "cannot load module '" + moduleName + "': " + module.loadError(),
                    exitFailed);
    host::OwnedInstance plugin = host::OwnedInstance::open(module, error);
    if (!plugin)
        return fail(err, "module '" + moduleName + "' is not a VST 2.4 plug-in: " + error,
                    exitFailed);
    if (!usableEffect(plugin.effect(), error)) return fail(err, error, exitFailed);
    if (!applySettings(plugin, options.settings, error)) return fail(err, error, exitUsage);

    tellLowestPitch(plugin.effect(), reader.source().sampleRate, out, err);
    RenderReport report;
    switch (renderToFile(plugin, options, paths, reader, progress, report.renderSeconds, error)) {
    case RenderEnd::Complete: wavWritten = true; break;
    case RenderEnd::Failed: return fail(err, error, exitFailed);
    case RenderEnd::Interrupted:
        return fail(err, "interrupted; nothing was written to '" + options.output +
                             "' and the partial file was removed", exitInterrupted);
    }
    report.parameters = readParameters(plugin);
    report.input = options.input;
    report.output = options.output;
    report.source = &reader.source();
    report.blockFrames = options.blockFrames;
    const bool pictured = options.editorPng.empty() || savePicture(plugin, options, paths, error);
    if (pictured) report.picture = options.editorPng;
    printSummary(out, report);
    return pictured ? exitOk : fail(err, error, exitAfterWav);
}

}  // namespace

int runRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              const ProgressSink& progress) {
    const InterruptWatch watch;
    Options options;
    bool wavWritten = false;
    try {
        return runCommand(args, out, err, progress, options, wavWritten);
    } catch (const std::bad_alloc&) {
        // Whatever ran out, the partial files went on the way here.
        if (!wavWritten) return fail(err, "out of memory", exitFailed);
        err << "vireska-render: error: out of memory; the WAV '" << options.output
            << "' was written\n";
        return exitAfterWav;
    }
}

}  // namespace render
