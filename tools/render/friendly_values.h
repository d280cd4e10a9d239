// The musician's forms of the parameters (--key F#, --retune-ms 9, --gain-db 2.5, ...) turned
// into normalised settings. Pure functions on constant tables.
#pragma once

#include <string>

#include "settings.h"

namespace render {

// Whether `option` is one of the friendly options.
bool isFriendlyOption(const std::string& option);

// Converts the option's value; false with a message when it is malformed or out of range.
bool friendlySetting(const std::string& option, const std::string& value, Setting& setting,
                     std::string& error);

// Parses a whole text as a number; false for anything else, NaN included. Infinities parse
// (every range then refuses them as out of range).
bool parseNumber(const std::string& text, double& number);

// The option list for the usage text.
extern const char friendlyUsage[];

}  // namespace render
