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

// Every frame of the source through processReplacing in blocks of at most `blockFrames`, the
// instance resumed at the source's rate and that block size;
// false with a message when the output cannot be written.
bool renderAudio(const host::Instance& plugin, const WavSource& source, int blockFrames,
                 FloatWavWriter& writer, ProgressLine& progress, std::string& error);

}  // namespace render
