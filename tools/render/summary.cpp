/*
 * Formats the closing report of a render: the source format, any non-finite input samples, the
 * block size, the parameter table and the render speed. readParameters takes its rows from the
 * instance. printSummary writes a filled RenderReport, whose source pointer must be set, to a
 * stream one line at a time.
 */
#include "summary.h"

#include <cstdarg>
#include <cstdio>

namespace render {

namespace {

// Indexed by the SampleEncoding value, so its order must follow that enum's order.
const char* const encodingNames[] = {"16-bit PCM", "24-bit PCM", "32-bit PCM", "32-bit float"};

// The format attribute lets the compiler check each call's arguments against its pattern, as it
// does for printf.
std::string line(const char* pattern, ...) __attribute__((format(gnu_printf, 1, 2)));
std::string line(const char* pattern, ...) {
    char text[256];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return std::string(text) + "\n";
}

// Said only when there are some: the effect gets them as they are.
std::string nonFiniteLine(const WavSource& s, const NonFiniteSamples& n) {
    if (n.count == 0) return std::string();
    const char* const channels[] = {"left", "right"};
    // A mono source names no channel. Otherwise firstChannel, 0 or 1, picks the word.
    const std::string where =
        s.channels == 1 ? "" : std::string(" in the ") + channels[n.firstChannel] + " channel";
    const auto count = static_cast<unsigned long long>(n.count);
    // The time is the frame divided by the rate: frame 48000 at 48000 Hz shows as 1.000 s.
    return line("  not finite  %llu input sample%s (NaN or infinite), the first at frame %llu "
                "(%.3f s)%s",
                count, count == 1 ? "" : "s", static_cast<unsigned long long>(n.firstFrame),
                double(n.firstFrame) / s.sampleRate, where.c_str());
}

}  // namespace

std::vector<ParameterRow> readParameters(const host::Instance& plugin) {
    std::vector<ParameterRow> rows;
    // One row per index from 0 to numParams - 1, each field read from the instance at the time of
    // the call.
    for (int i = 0; i < plugin.effect()->numParams; ++i)
        rows.push_back({plugin.paramName(i), plugin.paramDisplay(i), plugin.paramLabel(i),
                        plugin.getParameter(i)});
    return rows;
}

void printSummary(std::ostream& out, const RenderReport& report) {
    const WavSource& s = *report.source;
    const double audio = s.seconds();
    out << "vireska-render: " << report.input << " -> " << report.output << "\n";
    out << line("  input       %u Hz, %s, %s, %llu frames (%.3f s)", s.sampleRate,
                s.channels == 1 ? "mono" : "stereo", encodingNames[int(s.encoding)],
                static_cast<unsigned long long>(s.frames), audio);
    out << nonFiniteLine(s, report.nonFinite);
    out << line("  block       %d frames", report.blockFrames);
    out << "  parameters  (name, display, label, value)\n";
    for (std::size_t i = 0; i < report.parameters.size(); ++i) {
        const ParameterRow& p = report.parameters[i];
        out << line("    %zu  %-16s %-14s %-3s %.4f", i, p.name.c_str(), p.display.c_str(),
                    p.label.c_str(), double(p.value));
    }
    // A render time of zero gives a speed of 0 instead of a division by zero. For example, 10 s of
    // audio rendered in 0.5 s shows 20.0x.
    const double speed = report.renderSeconds > 0.0 ? audio / report.renderSeconds : 0.0;
    out << line("  rendered    %llu frames in %.3f s for %.3f s of audio (%.1fx real time)",
                static_cast<unsigned long long>(s.frames), report.renderSeconds, audio, speed);
    out << "  output      " << report.output << " (32-bit float stereo)\n";
    if (!report.picture.empty()) out << "  editor      " << report.picture << "\n";
}

}  // namespace render
