// A short voice-like phrase whose notes sit slightly off the notes of A minor, sung by the
// project's voice (voice.h). Pure computation.
#pragma once

#include <vector>

namespace phrase {

struct PhraseNote {
    int midiNote;      // the intended note, 69 = A4
    double centsOff;   // how far the singer misses it
    double seconds;
};

extern const PhraseNote phraseNotes[];
extern const int phraseNoteCount;

// The note's name with octave, e.g. "A3".
const char* noteName(int midiNote, char* text, int size);

// The whole phrase at `sampleRate`, mono, peak about 0.5.
std::vector<float> synthesizePhrase(double sampleRate);

}  // namespace phrase
