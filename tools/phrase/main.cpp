// vireska-phrase: writes a short voice-like test phrase, its notes slightly off A minor, as a
// 48 kHz 32-bit float stereo WAV. Usage: vireska-phrase OUTPUT.wav
// The name is read from the wide command line and may be an absolute Unix path, as the render
// tool takes its names: the ANSI argv cannot spell most names a user's folders hold.
#include <cstdio>
#include <string>

#include "render/pending_file.h"
#include "render/user_paths.h"
#include "render/utf8_paths.h"
#include "render/wav_writer.h"
#include "voice_phrase.h"

namespace {

constexpr unsigned sampleRate = 48000;

// `given` is the name as the user wrote it (for messages), `path` the one the system opens.
bool writePhrase(const std::string& given, const std::string& path, double& seconds,
                 std::string& error) {
    const std::vector<float> voice = phrase::synthesizePhrase(sampleRate);
    seconds = double(voice.size()) / sampleRate;
    render::PendingFile file(path, "output file '" + given + "'");
    render::FloatWavWriter writer;
    std::FILE* stream = nullptr;
    return file.create(error) && (stream = file.openStream(error)) != nullptr &&
           writer.open(stream, given, sampleRate, voice.size(), error) &&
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

int main() {
    const std::vector<std::string> args = render::commandArguments();
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: vireska-phrase OUTPUT.wav\n");
        return 2;
    }
    std::string error;
    double seconds = 0.0;
    if (!writePhrase(args[0], render::systemPath(args[0]), seconds, error)) {
        std::fprintf(stderr, "vireska-phrase: error: %s\n", error.c_str());
        return 1;
    }
    std::printf("vireska-phrase: %.2f s at 48000 Hz stereo, notes sung off A minor:\n", seconds);
    printNotes();
    return 0;
}
