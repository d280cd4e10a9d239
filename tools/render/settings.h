// One parameter change asked for on the command line, in the order given.
#pragma once

#include <string>

namespace render {

struct Setting {
    enum class Kind { Parameter, Bypass };
    Kind kind = Kind::Parameter;
    // The parameter's name (matched against the effect's names) or its index as text.
    std::string parameter;
    // Normalised 0..1; for Bypass 0 or 1, sent through the bypass opcode.
    float value = 0.0f;
};

}  // namespace render
