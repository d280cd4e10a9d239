#include "lowest_pitch.h"

#include "engine/engine.h"

namespace render {

double lowestFollowedHz(std::uint32_t sampleRate) {
    // The detector's own rate and lag range, as the effect computes them.
    const float rate = float(sampleRate);
    const LagRange lags = detectorLagRange(rate);
    return lags.valid && lags.maxLag > 0 ? double(rate) / lags.maxLag : 0.0;
}

}  // namespace render
