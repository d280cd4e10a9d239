#include "render_command.h"

#include <chrono>

#include "apply_settings.h"
#include "editor_picture.h"
#include "options.h"
#include "pending_file.h"
#include "png_file.h"
#include "render_loop.h"
#include "summary.h"

namespace render {

namespace {

int fail(std::ostream& err, const std::string& message, int code) {
    err << "vireska-render: error: " << message << "\n";
    return code;
}

// An instance closed when the command is done with it, on every path.
class OpenInstance {
public:
    explicit OpenInstance(AEffect* effect) : effect_(effect) {}
    ~OpenInstance() { close(); }
    OpenInstance(const OpenInstance&) = delete;
    OpenInstance& operator=(const OpenInstance&) = delete;
    host::Instance plugin() const { return host::Instance(effect_); }
    void close() {
        if (effect_ != nullptr) host::Instance(effect_).close();
        effect_ = nullptr;
    }

private:
    AEffect* effect_;
};

bool usableEffect(const AEffect* effect, std::string& error) {
    if (effect == nullptr) {
        error = "the module gave no instance";
        return false;
    }
    if ((effect->flags & effFlagsCanReplacing) == 0 || effect->numInputs < 2 ||
        effect->numOutputs < 2 || effect->processReplacing == nullptr) {
        error = "the module is not a stereo effect with processReplacing";
        return false;
    }
    return true;
}

// The audio into a temporary file beside the output, renamed over it when complete.
bool renderToFile(const host::Instance& plugin, const Options& options, const WavSource& source,
                  bool showProgress, std::ostream& err, double& seconds, std::string& error) {
    PendingFile file(options.output);
    FloatWavWriter writer;
    if (!writer.open(file.temporary(), file.target(), source.sampleRate, source.frames, error)) return false;
    ProgressLine progress(err, showProgress);
    const auto start = std::chrono::steady_clock::now();
    const bool ok = renderAudio(plugin, source, options.blockFrames, writer, progress, error);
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
    if (!module.loaded()) return fail(err, "cannot load module '" + modulePath + "'", exitFailed);
    AEffect* effect = module.create();
    if (!usableEffect(effect, error)) return fail(err, error, exitFailed);
    OpenInstance instance(effect);
    const host::Instance plugin = instance.plugin();
    if (!applySettings(plugin, options.settings, error)) return fail(err, error, exitUsage);
    prepareInstance(plugin, source.sampleRate, options.blockFrames);

    RenderReport report;
    if (!renderToFile(plugin, options, source, showProgress, err, report.renderSeconds, error))
        return fail(err, error, exitFailed);
    report.parameters = readParameters(plugin);

    host::Pixels picture;
    if (!options.editorPng.empty() && !pictureEditor(plugin, picture, error))
        return fail(err, error, exitFailed);
    // GDI+ for the encoder starts in the tool after the instance's own use of it has ended.
    instance.close();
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
