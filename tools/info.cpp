// Loads the module as a host does and prints its descriptor and parameters.
// Usage: vireska-info [module.dll]; the name as the render tool takes it (an absolute Unix
// path too), from the wide command line.
#include <cstdio>

#include "host/owned_instance.h"
#include "render/user_paths.h"
#include "render/utf8_paths.h"

namespace {

// Prints the value in hex and as four characters, highest byte first; e.g. 0x41424344 shows
// 'ABCD'.
void printFourCharacters(const char* name, VstInt32 value) {
    const auto v = static_cast<unsigned>(value);
    std::printf("  %-22s 0x%08X '%c%c%c%c'\n", name, v, (v >> 24) & 0xFF, (v >> 16) & 0xFF,
                (v >> 8) & 0xFF, v & 0xFF);
}

void printDescriptor(const AEffect& e) {
    std::printf("descriptor\n");
    printFourCharacters("magic", e.magic);
    std::printf("  %-22s %d\n", "numPrograms", e.numPrograms);
    std::printf("  %-22s %d\n", "numParams", e.numParams);
    std::printf("  %-22s %d\n", "numInputs", e.numInputs);
    std::printf("  %-22s %d\n", "numOutputs", e.numOutputs);
    // Names only these two flags; any other set bits appear in the hex value alone.
    std::printf("  %-22s 0x%X%s%s\n", "flags", static_cast<unsigned>(e.flags),
                (e.flags & effFlagsHasEditor) ? " HasEditor" : "",
                (e.flags & effFlagsCanReplacing) ? " CanReplacing" : "");
    std::printf("  %-22s %d\n", "initialDelay", e.initialDelay);
    printFourCharacters("uniqueID", e.uniqueID);
    std::printf("  %-22s %d\n", "version", e.version);
    std::printf("  %-22s %s\n", "processReplacing", e.processReplacing ? "set" : "null");
    std::printf("  %-22s %s\n", "processDoubleReplacing",
                e.processDoubleReplacing ? "set" : "null");
}

// Each row gives the index, the name, the display text, the label and the raw value to seven
// decimals, the texts read through the dispatcher's text opcodes.
void printParameters(const host::Instance& plugin, int count) {
    std::printf("parameters\n");
    for (int i = 0; i < count; ++i) {
        std::printf("  %d  %-16s %-12s %-3s %.7f\n", i, plugin.paramName(i).c_str(),
                    plugin.paramDisplay(i).c_str(), plugin.paramLabel(i).c_str(),
                    static_cast<double>(plugin.getParameter(i)));
    }
}

}  // namespace

int main() {
    const std::vector<std::string> args = render::commandArguments();
    // With no argument, the module beside this program is used; only the first argument is read.
    const std::string path = args.empty() ? host::defaultModulePath() : args[0];
    // The system opens the converted path, while the messages keep the name as the user gave it.
    host::Module module(render::systemPath(path));
    if (!module.loaded()) {
        std::fprintf(stderr, "vireska-info: cannot load %s: %s\n", path.c_str(),
                     module.loadError().c_str());
        return 1;
    }
    std::string error;
    // On failure, plugin is empty and error holds the reason; otherwise the instance is switched
    // off and closed when main returns.
    const host::OwnedInstance plugin = host::OwnedInstance::open(module, error);
    if (!plugin) {
        std::fprintf(stderr, "vireska-info: %s is not a VST 2.4 plug-in: %s\n", path.c_str(),
                     error.c_str());
        return 1;
    }
    const AEffect* effect = plugin.effect();
    std::printf("module %s\n", path.c_str());
    std::printf("effect \"%s\" by \"%s\", product \"%s\"\n", plugin.effectName().c_str(),
                plugin.vendorString().c_str(), plugin.productString().c_str());
    printDescriptor(*effect);
    // The count comes from the descriptor itself; with 0 parameters, only the heading prints.
    printParameters(plugin, effect->numParams);
    return 0;
}
