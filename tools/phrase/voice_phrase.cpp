#include "voice_phrase.h"

#include <cmath>
#include <cstdio>

#include "shell/names.h"
#include "voice.h"

namespace phrase {

const PhraseNote phraseNotes[] = {
    {57, +30.0, 0.60},  // A3
    {60, -25.0, 0.55},  // C4
    {62, +35.0, 0.55},  // D4
    {64, -30.0, 0.60},  // E4
    {67, +25.0, 0.55},  // G4
    {64, +20.0, 0.55},  // E4
    {69, -35.0, 0.90},  // A4
};
const int phraseNoteCount = int(sizeof phraseNotes / sizeof phraseNotes[0]);

namespace {

// A sung "ah", peaks about 0.5, with a slow vibrato that grows in after each note's start.
constexpr vocal::Voice singer = {0.0, 12.0, 5.5, 0.33f, 0.35};

double noteHz(const PhraseNote& note) {
    return 440.0 * std::pow(2.0, (note.midiNote - 69 + note.centsOff / 100.0) / 12.0);
}

}  // namespace

const char* noteName(int midiNote, char* text, int size) {
    std::snprintf(text, std::size_t(size), "%s%d", noteNames[midiNote % 12], midiNote / 12 - 1);
    return text;
}

// It ends on the last note's fade, without silence, so the editor still shows that note
// afterwards.
std::vector<float> synthesizePhrase(double sampleRate) {
    std::vector<vocal::SungNote> notes;
    for (int n = 0; n < phraseNoteCount; ++n)
        notes.push_back({noteHz(phraseNotes[n]), phraseNotes[n].seconds});
    return vocal::sing(notes, singer, sampleRate);
}

}  // namespace phrase
