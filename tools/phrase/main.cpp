// vireska-phrase: writes a short voice-like test phrase, its notes slightly off A minor, as a
// 48 kHz 32-bit float stereo WAV. Usage: vireska-phrase OUTPUT.wav
#include <cstdio>
#include <string>

#include "render/pending_file.h"
#include "render/wav_writer.h"
#include "voice_phrase.h"

namespace {

constexpr unsigned sampleRate = 48000;

bool writePhrase(const std::string& path, double& seconds, std::string& error) {
    const std::vector<float> voice = phrase::synthesizePhrase(sampleRate);
    seconds = double(voice.size()) / sampleRate;
    render::PendingFile file(path, "output file '" + path + "'");
    render::FloatWavWriter writer;
    std::FILE* stream = nullptr;
    return file.create(error) && (stream = file.openStream(error)) != nullptr &&
           writer.open(stream, path, sampleRate, voice.size(), error) &&
           writer.write(voice.data(), voice.data(), int(voice.size()), error) &&
           writer.close(error) && file.commit(error);
}

void printNotes() {
    char name[8];
    for (int n = 0; n < phrase::phraseNoteCount; ++n) {
        const phrase::PhraseNote& note = phrase::phraseNotes[n];
        std::printf("  %-3s %+3.0f cents  %.2f s\n", phrase::noteName(note.midiNote, name, 8),
                    note.centsOff, note.seconds);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vireska-phrase OUTPUT.wav\n");
        return 2;
    }
    std::string error;
    double seconds = 0.0;
    if (!writePhrase(argv[1], seconds, error)) {
        std::fprintf(stderr, "vireska-phrase: error: %s\n", error.c_str());
        return 1;
    }
    std::printf("vireska-phrase: %.2f s at 48000 Hz stereo, notes sung off A minor:\n", seconds);
    printNotes();
    return 0;
}
