/*
 * Resolves each command-line setting to a parameter index, by case-insensitive name or by number,
 * then sends them in order. All settings are resolved before any is sent, so one unknown name
 * changes nothing.
 */
#include "apply_settings.h"

#include <cctype>

namespace render {

namespace {

std::string lowered(std::string text) {
    for (char& ch : text) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

bool allDigits(const std::string& text) {
    // With at most four digits, stoi cannot overflow; a longer number is looked up as a name and
    // fails unless a parameter is called that.
    if (text.empty() || text.size() > 4) return false;
    for (char ch : text)
        if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
    return true;
}

std::string knownNames(const host::Instance& plugin) {
    std::string names;
    for (int i = 0; i < plugin.effect()->numParams; ++i)
        names += (i ? ", " : "") + plugin.paramName(i);
    return names;
}

}  // namespace

int findParameter(const host::Instance& plugin, const std::string& nameOrIndex) {
    const int count = plugin.effect()->numParams;
    if (allDigits(nameOrIndex)) {
        const int index = std::stoi(nameOrIndex);
        // An index at or past numParams is unknown: "12" with 10 parameters gives -1.
        return index < count ? index : -1;
    }
    const std::string wanted = lowered(nameOrIndex);
    for (int i = 0; i < count; ++i)
        if (lowered(plugin.paramName(i)) == wanted) return i;
    return -1;
}

bool applySettings(const host::Instance& plugin, const std::vector<Setting>& settings,
                   std::string& error) {
    std::vector<int> indices;
    for (const Setting& s : settings) {
        // Bypass names no parameter; the 0 only keeps indices aligned with settings.
        const int index = s.kind == Setting::Kind::Bypass ? 0 : findParameter(plugin, s.parameter);
        if (index < 0) {
            error = "unknown parameter '" + s.parameter + "' (the effect has: " +
                    knownNames(plugin) + ")";
            return false;
        }
        indices.push_back(index);
    }
    for (std::size_t i = 0; i < settings.size(); ++i) {
        if (settings[i].kind == Setting::Kind::Bypass)
            plugin.dispatch(effSetBypass, 0, settings[i].value > 0.5f ? 1 : 0);
        else
            plugin.setParameter(indices[i], settings[i].value);
    }
    return true;
}

}  // namespace render
