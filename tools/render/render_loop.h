// Runs a WAV file through an instance block by block, writing each output block as it comes:
// memory stays that of one block whatever the file's length. The instance's thread.
#pragma once

#include <string>

#include "host/vst_host.h"
#include "progress.h"
#include "wav_reader.h"
#include "wav_writer.h"

namespace render {

enum class RenderEnd { Complete, Failed, Interrupted };

// Every frame of the source through processReplacing in blocks of at most `blockFrames`, the
// instance resumed at the source's rate and that block size. Failed with a message when the
// input cannot be read or the output cannot be written; Interrupted when the user asked to
// stop (checked before each block).
RenderEnd renderAudio(const host::Instance& plugin, WavReader& reader, int blockFrames,
                 FloatWavWriter& writer, ProgressLine& progress, std::string& error);

}  // namespace render
