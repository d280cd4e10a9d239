#include "render_loop.h"

#include <algorithm>
#include <vector>

namespace render {

bool renderAudio(const host::Instance& plugin, const WavSource& source, int blockFrames,
                 FloatWavWriter& writer, ProgressLine& progress, std::string& error) {
    const auto block = std::size_t(blockFrames);
    std::vector<float> buffers(4 * block);
    float* inputs[2] = {buffers.data(), buffers.data() + block};
    float* outputs[2] = {buffers.data() + 2 * block, buffers.data() + 3 * block};
    bool ok = true;
    for (std::uint64_t done = 0; ok && done < source.frames;) {
        const int count = int(std::min<std::uint64_t>(block, source.frames - done));
        source.decode(done, count, inputs[0], inputs[1]);
        // A module that leaves an output untouched gives silence, not the last block.
        std::fill(outputs[0], outputs[0] + count, 0.0f);
        std::fill(outputs[1], outputs[1] + count, 0.0f);
        plugin.processReplacing(inputs, outputs, count);
        ok = writer.write(outputs[0], outputs[1], count, error);
        done += std::uint64_t(count);
        progress.update(done, source.frames);
    }
    progress.finish();
    return ok;
}

}  // namespace render
