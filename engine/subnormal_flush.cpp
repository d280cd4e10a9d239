// Ends the subnormal tails of the decaying state. After a voice the followers and the mixes
// decay geometrically towards 0 and would sit at subnormal values, whose arithmetic is many
// times slower, for as long as the silence lasts. A subnormal value here only ever adds to
// or scales results far below the normal range, so 0 in its place changes no normal result.
#include <cmath>
#include <limits>

#include "engine.h"

namespace {

template <class T>
void flushIfSubnormal(T& v) {
    if (std::fabs(v) < std::numeric_limits<T>::min()) v = T(0);
}

}  // namespace

void flushSubnormalState(PluginState& s) {
    flushIfSubnormal(s.inputLevel);
    flushIfSubnormal(s.fastPeak);
    for (double& h : s.fastPeakHistory) flushIfSubnormal(h);
    flushIfSubnormal(s.transient);
    flushIfSubnormal(s.transientLevel);
    flushIfSubnormal(s.voicedMix);
    flushIfSubnormal(s.warmthDrive);
}
