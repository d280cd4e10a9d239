#include "plugin_state.h"

#include <cmath>

#include "gdiplus_users.h"
#include "param_texts.h"
#include "maths/maths.h"

namespace {

// Sieve of Eratosthenes over 0..512.
void buildPrimeFlags(std::vector<bool>& flags) {
    flags.assign(primeFlagCount, true);
    flags[0] = false;
    flags[1] = false;
    for (int i = 2; i * i <= primeFlagCount - 1; ++i) {
        if (!flags[i]) continue;
        for (int j = i * i; j <= primeFlagCount - 1; j += i) flags[j] = false;
    }
}

}  // namespace

PluginState::PluginState() {
    acquireGdiplusUser();
    try {
        buildPrimeFlags(primeFlags);
    } catch (...) {
        // A failed construction leaves no GDI+ user behind; the caller frees the memory.
        releaseGdiplusUser();
        throw;
    }
    for (int i = 0; i < paramCount; ++i) params[i] = parameterTable[i].defaultValue;
    updateRateCoefficients();
}

void PluginState::updateRateCoefficients() {
    const double r = sampleRate;
    const float rate = static_cast<float>(r);
    detector.detectorRate = rate > 22050.0f ? rate : 22050.0f;
    peakDecayCoeff = maths::exp(-1.0 / (1.5 * r));
    attackCoeff = maths::exp(-1.0 / (0.001 * r));
    releaseCoeff = maths::exp(-1.0 / (0.06 * r));
    fastCoeff = 1.0 - maths::exp(-1.0 / (0.005 * r));
    transientDecayCoeff = maths::exp(-1.0 / (0.5 * r));
    transientSmoothCoeff = 1.0 - maths::exp(-1.0 / (0.004 * r));
    // Guard the conversion: a product outside the int32 range (or NaN) is undefined to convert.
    const double period = 0.002 * r;
    std::int32_t n = 1;
    if (period >= 1.0 && period < 2147483648.0) n = static_cast<std::int32_t>(period);
    decimation = n;
}
