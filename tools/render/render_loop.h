// Runs a WAV source through an instance block by block, writing each output block.
// The instance's thread.
#pragma once

#include <cstdint>
#include <string>

#include "host/vst_host.h"
#include "progress.h"
#include "wav_reader.h"
#include "wav_writer.h"

namespace render {

// Tells the instance the source's rate and the block size, as a host does before audio.
void prepareInstance(const host::Instance& plugin, std::uint32_t sampleRate, int blockFrames);

// Every frame of the source through processReplacing in blocks of at most `blockFrames`;
// false with a message when the output cannot be written.
bool renderAudio(const host::Instance& plugin, const WavSource& source, int blockFrames,
                 FloatWavWriter& writer, ProgressLine& progress, std::string& error);

}  // namespace render
