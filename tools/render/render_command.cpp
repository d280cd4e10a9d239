#include "render_command.h"

#include <chrono>
#include <cstdio>
#include <new>

#include "apply_settings.h"
#include "editor_picture.h"
#include "host/owned_instance.h"
#include "input_watch.h"
#include "interrupt.h"
#include "lowest_pitch.h"
#include "module_error.h"
#include "options.h"
#include "output_place.h"
#include "pending_file.h"
#include "png_file.h"
#include "render_loop.h"
#include "run_files.h"
#include "shell/identity.h"
#include "summary.h"
#include "user_paths.h"
#include "window_system.h"

namespace render {

namespace {

int fail(std::ostream& err, const std::string& message, int code) {
    err << "vireska-render: error: " << message << "\n";
    return code;
}

// What the run has written, for the messages of a run that ends early.
struct Written {
    bool wav = false;
    bool picture = false;
};

bool usableEffect(const AEffect* effect, std::string& error) {
    if ((effect->flags & effFlagsCanReplacing) == 0 || effect->numInputs < 2 ||
        effect->numOutputs < 2 || effect->processReplacing == nullptr) {
        error = "the module is not a stereo effect with processReplacing";
        return false;
    }
    return true;
}

// What the effect can hear at the file's rate, before the user waits for the render (flushed:
// a pipe would hold it until the end); for this effect alone (by its unique ID), whose
// detector the figure describes.
void tellLowestPitch(const AEffect* effect, std::uint32_t rate, std::ostream& out,
                     std::ostream& err) {
    if (effect->uniqueID != effectUniqueId) return;
    const double lowest = lowestFollowedHz(rate);
    char text[200];
    std::snprintf(text, sizeof text, "at %u Hz the effect follows pitches from %.1f Hz up",
                  unsigned(rate), lowest);
    out << "vireska-render: " << text << std::endl;
    if (lowest > lowPitchWarningHz) {
        std::snprintf(text, sizeof text,
                      "at %u Hz pitches below %.1f Hz pass uncorrected (low voices); at 48000 Hz "
                      "the effect follows from %.1f Hz",
                      unsigned(rate), lowest, lowestFollowedHz(48000));
        err << "vireska-render: warning: " << text << "\n";
    }
}

// The audio into the output's temporary file, renamed over the output when complete.
RenderEnd renderToFile(host::OwnedInstance& plugin, const Options& options, PendingFile& file,
                       WavReader& reader, const ProgressSink& sink, double& seconds,
                       std::string& error) {
    const WavSource& source = reader.source();
    FloatWavWriter writer;
    std::FILE* stream = file.openStream(error);
    if (stream == nullptr ||
        !writer.open(stream, options.output, source.sampleRate, source.frames, error))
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
// GDI+ of its own. False with a message that says the WAV is there; false without one when
// the user asked to stop (the picture is then not kept).
bool savePicture(host::OwnedInstance& plugin, const Options& options, PendingFile& file,
                 std::string& error) {
    host::Pixels picture;
    bool ok = !interruptRequested() && pictureEditor(plugin, picture, error);
    plugin.close();
    if (interruptRequested()) {
        error.clear();
        return false;
    }
    ok = ok && savePng(picture, file, options.editorPng, error);
    if (!ok) error += "; the WAV '" + options.output + "' was written";
    return ok;
}

// The temporary file a script made (`given`, a name as the user's), when it made one.
bool adoptGiven(PendingFile& file, const std::string& given, std::string& error) {
    return given.empty() || file.adopt(systemPath(given), error);
}

// Every output's place, before the module loads: a fault there is known before rendering.
bool placeOutputs(const Options& options, const RunFiles& paths, RunFiles& targets,
                  std::string& error) {
    targets = paths;
    if (!placeOutput(paths.output, "output file '" + options.output + "'", targets.output, error))
        return false;
    return paths.picture.empty() ||
           placeOutput(paths.picture, "picture '" + options.editorPng + "'", targets.picture,
                       error);
}

// The command; `options` and `written` live with the caller, which still needs them when
// memory runs out or the user stopped the run.
int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const ProgressSink& progress, Options& options, Written& written) {
    std::string error;
    if (!parseOptions(args, options, error)) return fail(err, error, exitUsage);
    if (options.supervised) watchStandardInput();
    if (options.help) {
        out << usage();
        return exitOk;
    }
    if (!checkSpelling(options, error)) return fail(err, error, exitUsage);
    // A script's pending files are this run's from here on, so that a command refused below
    // removes them too (the script, when killed, cannot).
    PendingFile wav(std::string(), "output file '" + options.output + "'");
    PendingFile png(std::string(), "picture '" + options.editorPng + "'");
    if (!adoptGiven(wav, options.outputPending, error) ||
        !adoptGiven(png, options.picturePending, error))
        return fail(err, error, exitFailed);
    if (!checkInputName(options, error)) return fail(err, error, exitFailed);
    const RunFiles paths = systemPaths(options);
    WavReader reader;
    std::string warning;
    if (!reader.open(paths.input, options.input, maxFloatStereoFrames, error, warning))
        return fail(err, error, exitFailed);
    if (!warning.empty()) err << "vireska-render: warning: " << warning << "\n";
    RunFiles targets;
    if (!checkTargets(options, paths, error) || !placeOutputs(options, paths, targets, error))
        return fail(err, error, exitUsage);
    // The temporary files are made before any audio is processed: a missing or unwritable
    // folder is refused at once.
    wav.setTarget(targets.output);
    png.setTarget(targets.picture);
    if (!wav.create(error) || (!targets.picture.empty() && !png.create(error)))
        return fail(err, error, exitFailed);

    if (targets.picture.empty()) startWindowSystem();
    const std::string moduleName = options.module.empty() ? paths.module : options.module;
    host::Module module(paths.module);
    if (!module.loaded())
        return fail(err, "cannot load module '" + moduleName + "': " +
                             moduleLoadError(paths.module, module.loadCode(), module.loadError()),
                    exitFailed);
    host::OwnedInstance plugin = host::OwnedInstance::open(module, error);
    if (!plugin)
        return fail(err, "module '" + moduleName + "' is not a VST 2.4 plug-in: " + error,
                    exitFailed);
    if (!usableEffect(plugin.effect(), error)) return fail(err, error, exitFailed);
    if (!applySettings(plugin, options.settings, error)) return fail(err, error, exitUsage);

    tellLowestPitch(plugin.effect(), reader.source().sampleRate, out, err);
    RenderReport report;
    switch (renderToFile(plugin, options, wav, reader, progress, report.renderSeconds, error)) {
    case RenderEnd::Complete: written.wav = true; break;
    case RenderEnd::Failed: return fail(err, error, exitFailed);
    case RenderEnd::Interrupted:
        return fail(err, "interrupted; nothing was written to '" + options.output +
                             "' and the partial file was removed", exitInterrupted);
    }
    report.parameters = readParameters(plugin);
    report.input = options.input;
    report.output = options.output;
    report.source = &reader.source();
    report.nonFinite = reader.nonFinite();
    report.blockFrames = options.blockFrames;
    const bool pictured = options.editorPng.empty() || savePicture(plugin, options, png, error);
    written.picture = pictured && !options.editorPng.empty();
    if (written.picture) report.picture = options.editorPng;
    printSummary(out, report);
    return pictured || error.empty() ? exitOk : fail(err, error, exitAfterWav);
}

// A stop the render did not see (it came after the WAV was complete): the command still ends
// as interrupted, saying what was written.
int lateInterrupt(std::ostream& err, const Options& options, const Written& written) {
    std::string message = "interrupted; the WAV '" + options.output + "' was written";
    if (written.picture)
        message = "interrupted; the WAV '" + options.output + "' and the editor picture '" +
                  options.editorPng + "' were written";
    else if (!options.editorPng.empty())
        message += ", the editor picture was not";
    return fail(err, message, exitInterrupted);
}

}  // namespace

int runRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              const ProgressSink& progress) {
    InterruptWatch watch;
    Options options;
    Written written;
    int code = exitFailed;
    try {
        code = runCommand(args, out, err, progress, options, written);
    } catch (const std::bad_alloc&) {
        // Whatever ran out, the partial files went on the way here.
        if (!written.wav) {
            code = fail(err, "out of memory", exitFailed);
        } else {
            err << "vireska-render: error: out of memory; the WAV '" << options.output
                << "' was written\n";
            code = exitAfterWav;
        }
    }
    // Every request to stop ends the command with a code that is not success.
    if (watch.finish() && code == exitOk) code = lateInterrupt(err, options, written);
    // The script that runs the tool tells a result from a process ended from outside (which
    // Wine may end with 0) by this line.
    if (options.supervised) out << "vireska-render: exit " << code << std::endl;
    return code;
}

}  // namespace render
