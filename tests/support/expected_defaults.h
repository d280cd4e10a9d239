// The parameters' documented defaults, by parameter index, written out as numbers rather than
// read from the effect's own table, so that a changed default fails the tests that use them.
#pragma once

#include <iterator>

#include "shell/plugin_state.h"

constexpr float expectedDefaults[] = {
    0.15f,         // Retune Speed: 9 ms
    9.0f / 11.0f,  // Root Key: A
    0.5f,          // Scale Type: Minor
    0.4f,          // Humanize: 40 %
    0.65f,         // Formant Warmth: 65 %
    0.5f,          // Output Gain: 0 dB
    0.0f,          // Bypass: off
};
static_assert(std::size(expectedDefaults) == paramCount, "one default per parameter");
