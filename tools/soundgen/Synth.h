#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Building blocks of the generated sounds. Everything is plain arithmetic on doubles with a seeded
// generator, so the same table gives the same bytes on every run.
namespace SoundGen {

inline constexpr int SampleRate = 22050;

using Samples = std::vector<double>;

// xorshift64*, seeded from a clip's name.
class Rng {
public:
    explicit Rng(std::string_view seed);
    double Next(); // uniform in [-1, 1)

private:
    std::uint64_t state;
};

enum class Wave { Sine, Square, Saw, Triangle };

// How loudness moves: a straight rise over `attack` seconds, then an exponential fall with time constant
// `decay` seconds (0: holds), and a short fade at the very end so no clip stops on a click.
struct Envelope {
    double attack = 0.005;
    double decay = 0.0;
};

// Sample count of `seconds`.
std::size_t Frames(double seconds);

// A tone gliding exponentially from f0 to f1 Hz.
Samples Tone(Wave wave, double f0, double f1, double seconds, Envelope envelope, double vibratoHz = 0.0,
             double vibratoDepth = 0.0);
// Noise through a lowpass whose cutoff glides from c0 to c1 Hz (and a highpass at `highpass` Hz when > 0).
Samples Noise(Rng& rng, double seconds, double c0, double c1, Envelope envelope, double highpass = 0.0);
// A voice-like sound: a buzzing source gliding from f0 to f1 Hz through two formant bands that glide from
// (a1, a2) to (b1, b2) Hz.
Samples Vowel(double f0, double f1, double seconds, double a1, double a2, double b1, double b2,
              Envelope envelope);
// A bell-like note: a few inharmonic partials with their own decays.
Samples Bell(double frequency, double seconds, double decay);
// A plucked or blown note with a few harmonics, as music uses.
Samples Note(Wave wave, double frequency, double seconds, Envelope envelope);

// Adds `add` times `gain` into `into` from `at` seconds on, growing `into` as needed.
void Mix(Samples& into, const Samples& add, double at = 0.0, double gain = 1.0);
// Like Mix, but wraps past the end to the start (for loops).
void MixWrapped(Samples& into, const Samples& add, double at, double gain = 1.0);
// Folds the last `fade` seconds into the start with a crossfade, so the clip loops without a seam.
Samples Looped(Samples body, double fade);
// Gently rounds peaks above 1.
void Saturate(Samples& s, double drive);

// 16-bit mono WAV at SampleRate, scaled so the loudest sample is `peak` of full scale.
std::string Wav(const Samples& samples, double peak = 0.8);

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double Midi(int note);

} // namespace SoundGen
