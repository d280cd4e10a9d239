/*
 * Reads stereo blocks, runs each through processReplacing and writes it, checking for a stop
 * before each block; ends Complete, Interrupted or Failed.
 */
#include "render_loop.h"

#include <algorithm>
#include <vector>

#include "interrupt.h"

namespace render {

RenderEnd renderAudio(const host::Instance& plugin, WavReader& reader, int blockFrames,
                 FloatWavWriter& writer, ProgressLine& progress, std::string& error) {
    const auto block = std::size_t(blockFrames);
    // One allocation holds two input and two output channels of block floats each: 512 frames give
    // 2048 floats.
    std::vector<float> buffers(4 * block);
    float* inputs[2] = {buffers.data(), buffers.data() + block};
    float* outputs[2] = {buffers.data() + 2 * block, buffers.data() + 3 * block};
    const std::uint64_t frames = reader.source().frames;
    RenderEnd end = RenderEnd::Complete;
    // A failed write sets end, so the loop condition ends the loop after that block's progress
    // update.
    for (std::uint64_t done = 0; end == RenderEnd::Complete && done < frames;) {
        if (interruptRequested()) {
            end = RenderEnd::Interrupted;
            break;
        }
        // The last block is shorter: 1000 frames in blocks of 512 give 512, then 488.
        const int count = int(std::min<std::uint64_t>(block, frames - done));
        if (!reader.read(count, inputs[0], inputs[1], error)) {
            end = RenderEnd::Failed;
            break;
        }
        // A module that leaves an output untouched gives silence, not the last block.
        std::fill(outputs[0], outputs[0] + count, 0.0f);
        std::fill(outputs[1], outputs[1] + count, 0.0f);
        plugin.processReplacing(inputs, outputs, count);
        if (!writer.write(outputs[0], outputs[1], count, error)) end = RenderEnd::Failed;
        done += std::uint64_t(count);
        progress.update(done, frames);
    }
    // Reached on every ending, so an interrupted or failed render also clears its line.
    progress.finish();
    return end;
}

}  // namespace render
