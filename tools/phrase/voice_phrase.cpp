#include "voice_phrase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "shell/names.h"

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

constexpr double pi = 3.14159265358979323846;

struct Formant {
    double hz;
    double bandwidth;
    double gain;
};

// An open "ah" vowel.
constexpr Formant formants[] = {{700.0, 110.0, 1.0}, {1220.0, 120.0, 0.5}, {2600.0, 160.0, 0.25}};

constexpr double vibratoHz = 5.5;
constexpr double vibratoCents = 12.0;
constexpr double vibratoOnsetSeconds = 0.15;
constexpr double glideSeconds = 0.02;
constexpr double fadeSeconds = 0.04;
constexpr double peak = 0.5;

double noteHz(const PhraseNote& note) {
    return 440.0 * std::pow(2.0, (note.midiNote - 69 + note.centsOff / 100.0) / 12.0);
}

// The sung frequency at time t within a note: the note's pitch with vibrato fading in.
double sungHz(const PhraseNote& note, double t) {
    const double depth = vibratoCents * std::min(1.0, std::max(0.0, t - vibratoOnsetSeconds) / 0.2);
    return noteHz(note) * std::pow(2.0, depth * std::sin(2.0 * pi * vibratoHz * t) / 1200.0);
}

// A pulse train summed from its harmonics below 0.45 of the rate, so nothing aliases.
double pulse(double phase, double hz, double sampleRate) {
    const int harmonics = std::max(1, std::min(60, int(0.45 * sampleRate / hz)));
    double sum = 0.0;
    for (int k = 1; k <= harmonics; ++k) sum += std::sin(k * phase) / k;
    return sum;
}

// The glottal source of the whole phrase, with note envelopes and short glides. It ends on
// the last note's fade, without silence, so the editor still shows that note afterwards.
std::vector<double> source(double sampleRate) {
    std::vector<double> out;
    double phase = 0.0, hz = noteHz(phraseNotes[0]);
    const double glide = 1.0 - std::exp(-1.0 / (glideSeconds * sampleRate));
    for (int n = 0; n < phraseNoteCount; ++n) {
        const PhraseNote& note = phraseNotes[n];
        const auto frames = std::size_t(note.seconds * sampleRate);
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = double(i) / sampleRate;
            hz += glide * (sungHz(note, t) - hz);
            phase = std::fmod(phase + 2.0 * pi * hz / sampleRate, 2.0 * pi);
            const bool first = n == 0, last = n == phraseNoteCount - 1;
            double envelope = 1.0;
            if (first) envelope = std::min(envelope, t / fadeSeconds);
            if (last) envelope = std::min(envelope, (note.seconds - t) / fadeSeconds);
            out.push_back(envelope * pulse(phase, hz, sampleRate));
        }
    }
    return out;
}

// The source through the formant resonators in parallel.
std::vector<double> voiced(const std::vector<double>& in, double sampleRate) {
    std::vector<double> out(in.size(), 0.0);
    for (const Formant& f : formants) {
        const double r = std::exp(-pi * f.bandwidth / sampleRate);
        const double a1 = 2.0 * r * std::cos(2.0 * pi * f.hz / sampleRate), a2 = r * r;
        double y1 = 0.0, y2 = 0.0;
        for (std::size_t i = 0; i < in.size(); ++i) {
            const double y = (1.0 - r) * in[i] + a1 * y1 - a2 * y2;
            y2 = y1;
            y1 = y;
            out[i] += f.gain * y;
        }
    }
    return out;
}

}  // namespace

const char* noteName(int midiNote, char* text, int size) {
    std::snprintf(text, std::size_t(size), "%s%d", noteNames[midiNote % 12], midiNote / 12 - 1);
    return text;
}

std::vector<float> synthesizePhrase(double sampleRate) {
    const std::vector<double> voice = voiced(source(sampleRate), sampleRate);
    double loudest = 1e-12;
    for (double v : voice) loudest = std::max(loudest, std::fabs(v));
    std::vector<float> out(voice.size());
    for (std::size_t i = 0; i < voice.size(); ++i) out[i] = float(voice[i] * peak / loudest);
    return out;
}

}  // namespace phrase
