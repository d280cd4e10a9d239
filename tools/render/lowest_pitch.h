// The lowest pitch the effect follows at a sample rate: its detector looks back at most 1023
// samples (and no further than 65 Hz needs), so at high rates low voices go uncorrected.
// Any thread; pure.
#pragma once

#include <cstdint>

namespace render {

// Above this a low male voice (E2 to about A2) passes uncorrected: say so before rendering.
constexpr double lowPitchWarningHz = 80.0;

// In Hz, for a rate the tool accepts (22050 Hz or more).
double lowestFollowedHz(std::uint32_t sampleRate);

}  // namespace render
