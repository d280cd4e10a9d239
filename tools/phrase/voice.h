// The one voice-like synthesiser of the project, for the tests, the benchmark and the phrase
// tool: a harmonic source shaped by three vowel formants, with vibrato; a steady note, or notes
// sung legato with glides. Pure computation, any thread; allocates its output.
#pragma once

#include <cstdint>
#include <vector>

namespace vocal {

struct Voice {
    double frequency = 220.0;  // fundamental in Hz (a steady note)
    double vibratoCents = 0.0;
    double vibratoHz = 5.5;
    float amplitude = 0.3f;            // the level; peaks come out 1.2 to 1.5 times it
    double vibratoOnsetSeconds = 0.0;  // the vibrato grows to full depth over this, each note
};

// Mono samples of a steady note at the voice's frequency.
std::vector<float> voice(const Voice& v, double rate, std::int64_t count);

struct SungNote {
    double hz;
    double seconds;
};

// The notes in a row, each gliding in from the pitch before it with the voice's vibrato and
// level; the first fades in and the last fades out, with no silence around them.
std::vector<float> sing(const std::vector<SungNote>& notes, const Voice& style, double rate);

}  // namespace vocal
