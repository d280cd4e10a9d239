#include "render_command.h"

#include <chrono>

#include "apply_settings.h"
#include "editor_picture.h"
#include "options.h"
#include "pending_file.h"
#include "host/owned_instance.h"
#include "png_file.h"
#include "render_loop.h"
#include "summary.h"

namespace render {

namespace {

int fail(std::ostream& err, const std::string& message, int code) {
    err << "vireska-render: error: " << message << "\n";
    return code;
}

bool usableEffect(const AEffect* effect, std::string& error) {
    if ((effect->flags & effFlagsCanReplacing) == 0 || effect->numInputs < 2 ||
        effect->numOutputs < 2 || effect->processReplacing == nullptr) {
        error = "the module is not a stereo effect with processReplacing";
        return false;
    }
    return true;
}

// The audio into a temporary file beside the output, renamed over it when complete.
bool renderToFile(host::OwnedInstance& plugin, const Options& options, const WavSource& source,
                  bool showProgress, std::ostream& err, double& seconds, std::string& error) {
    PendingFile file(options.output);
    FloatWavWriter writer;
    if (!writer.open(file.temporary(), file.target(), source.sampleRate, source.frames, error)) return false;
    ProgressLine progress(err, showProgress);
    const auto start = std::chrono::steady_clock::now();
    plugin.resume(float(source.sampleRate), options.blockFrames);
    const bool ok = renderAudio(plugin, source, options.blockFrames, writer, progress, error);
    plugin.suspend();
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return ok && writer.close(error) && file.commit(error);
}

}  // namespace

int runRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              bool showProgress) {
    Options options;
    std::string error;
    if (!parseOptions(args, options, error)) return fail(err, error, exitUsage);
    if (options.help) {
        out << usage();
        return exitOk;
    }
    std::vector<std::uint8_t> bytes;
    WavSource source;
    if (!loadFile(options.input, bytes, error)) return fail(err, error, exitFailed);
    if (!parseWav(bytes, maxFloatStereoFrames, source, error))
        return fail(err, options.input + ": " + error, exitFailed);

    const std::string modulePath =
        options.module.empty() ? host::defaultModulePath() : options.module;
    host::Module module(modulePath);
    if (!module.loaded())
        return fail(err, "cannot load module '" + modulePath + "': " + module.loadError(),
                    exitFailed);
    host::OwnedInstance plugin = host::OwnedInstance::open(module, error);
    if (!plugin)
        return fail(err, "module '" + modulePath + "' is not a VST 2.4 plug-in: " + error,
                    exitFailed);
    if (!usableEffect(plugin.effect(), error)) return fail(err, error, exitFailed);
    if (!applySettings(plugin, options.settings, error)) return fail(err, error, exitUsage);

    RenderReport report;
    if (!renderToFile(plugin, options, source, showProgress, err, report.renderSeconds, error))
        return fail(err, error, exitFailed);
    report.parameters = readParameters(plugin);

    host::Pixels picture;
    if (!options.editorPng.empty() && !pictureEditor(plugin, picture, error))
        return fail(err, error, exitFailed);
    // GDI+ for the encoder starts in the tool after the instance's own use of it has ended.
    plugin.close();
    if (!options.editorPng.empty() && !savePng(picture, options.editorPng, error))
        return fail(err, error, exitFailed);

    report.input = options.input;
    report.output = options.output;
    report.picture = options.editorPng;
    report.source = &source;
    report.blockFrames = options.blockFrames;
    printSummary(out, report);
    return exitOk;
}

}  // namespace render
