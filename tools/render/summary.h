// The render tool's closing summary: the parameters as the effect shows them, the frames
// and the time taken against the audio's duration. One thread.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "host/vst_host.h"
#include "wav_reader.h"

namespace render {

// One parameter as a host's generic editor lists it.
struct ParameterRow {
    std::string name;
    std::string display;
    std::string label;
    float value = 0.0f;
};

struct RenderReport {
    std::string input;
    std::string output;
    std::string picture;  // empty: none saved
    const WavSource* source = nullptr;
    NonFiniteSamples nonFinite;
    int blockFrames = 0;
    double renderSeconds = 0.0;
    std::vector<ParameterRow> parameters;
};

// Reads the names, display texts, labels and values through the dispatcher.
std::vector<ParameterRow> readParameters(const host::Instance& plugin);

void printSummary(std::ostream& out, const RenderReport& report);

}  // namespace render
