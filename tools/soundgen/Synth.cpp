/*
 * Renders sound as vectors of doubles and packs them into a WAV string. Tone and Noise are the two
 * sources; both run sample by sample and multiply by Level, which applies the envelope. Vowel,
 * Bell and Note are built on Tone, and Mix, MixWrapped, Looped and Saturate work on finished
 * buffers. Values may go beyond 1 on the way, because Wav rescales at the end. Random numbers come
 * from the Rng passed in, whose state moves on with each draw.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace SoundGen {

namespace {

constexpr double Pi = 3.14159265358979323846;
// Seconds of closing fade, about 88 samples.
constexpr double EndFade = 0.004;

// One cycle for phase in [0, 1). The square is held to 0.6 because it sounds louder than the
// others at equal peak. The triangle starts at its top: 1 at phase 0, -1 at 0.5.
double Shape(Wave wave, double phase) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(2.0 * Pi * phase);
    case Wave::Square:
        return phase < 0.5 ? 0.6 : -0.6;
    case Wave::Saw:
        return 2.0 * phase - 1.0;
    case Wave::Triangle:
        return 4.0 * std::fabs(phase - 0.5) - 1.0;
    }
    return 0.0;
}

double Level(const Envelope& e, double t, double length) {
    // An attack of 0 goes straight to the second branch, so it is never divided by.
    double v = t < e.attack ? t / e.attack : (e.decay > 0.0 ? std::exp(-(t - e.attack) / e.decay) : 1.0);
    double left = length - t;
    // The fade multiplies the envelope: 0.001 seconds before the end a quarter of the level is
    // left.
    return left < EndFade ? v * std::max(left, 0.0) / EndFade : v;
}

// Equal ratios in equal times, so pitch moves evenly to the ear: 400 to 1600 passes 800 halfway.
// Both ends must be above zero when they differ.
double Glide(double a, double b, double t, double length) {
    if (a == b || length <= 0.0)
        return a;
    return a * std::pow(b / a, std::clamp(t / length, 0.0, 1.0));
}

// Share of the distance to the input that a one-pole lowpass covers per sample. It stays between 0
// and 1 for a positive cutoff, so the filter is stable.
double PoleAlpha(double cutoff) {
    return 1.0 - std::exp(-2.0 * Pi * cutoff / SampleRate);
}

// Band-pass biquad (peak gain 1) whose centre can move.
struct BandPass {
    // The middle input coefficient of this filter is zero, so b1 is left out.
    double b0 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // Changes the coefficients but keeps the sample history, so the centre can move mid-sound
    // without restarting the filter. A higher q narrows the band.
    void Tune(double centre, double q) {
        double w = 2.0 * Pi * centre / SampleRate;
        double alpha = std::sin(w) / (2.0 * q);
        double a0 = 1.0 + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2.0 * std::cos(w) / a0;
        a2 = (1.0 - alpha) / a0;
    }
    double Step(double x) {
        double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

} // namespace

// Hashes the name with FNV-1a.
Rng::Rng(std::string_view seed) : state(1469598103934665603ull) {
    for (char c : seed) {
        state ^= static_cast<unsigned char>(c);
        state *= 1099511628211ull;
    }
    // Zero is a fixed point of the shifts and xors in Next, which would then return the same value
    // forever.
    if (state == 0)
        state = 0x9E3779B97F4A7C15ull;
}

double Rng::Next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    std::uint64_t r = state * 2685821657736338717ull;
    // The top 53 bits fill a double's mantissa exactly; dividing by 2^53 gives [0, 1), then
    // stretched to [-1, 1).
    return static_cast<double>(r >> 11) / 9007199254740992.0 * 2.0 - 1.0;
}

std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * SampleRate));
}

Samples Tone(Wave wave, double f0, double f1, double seconds, Envelope envelope, double vibratoHz,
             double vibratoDepth) {
    Samples out(Frames(seconds));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / SampleRate;
        double f = Glide(f0, f1, t, seconds);
        if (vibratoHz > 0.0)
            f *= 1.0 + vibratoDepth * std::sin(2.0 * Pi * vibratoHz * t);
        out[i] = Shape(wave, phase) * Level(envelope, t, seconds);
        // Phase is accumulated instead of computed from f * t, which would jump in pitch while the
        // frequency glides. Dropping the whole part keeps it in the range Shape expects.
        phase += f / SampleRate;
        phase -= std::floor(phase);
    }
    return out;
}

// Two one-pole lowpasses in a row give a steeper slope than one. The highpass is what remains
// after subtracting a third, slower lowpass.
Samples Noise(Rng& rng, double seconds, double c0, double c1, Envelope envelope, double highpass) {
    Samples out(Frames(seconds));
    double p1 = 0.0, p2 = 0.0, h = 0.0;
    double hpAlpha = highpass > 0.0 ? PoleAlpha(highpass) : 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / SampleRate;
        double a = PoleAlpha(Glide(c0, c1, t, seconds));
        p1 += a * (rng.Next() - p1);
        p2 += a * (p1 - p2);
        double v = p2;
        if (highpass > 0.0) {
            h += hpAlpha * (v - h);
            v -= h;
        }
        out[i] = v * Level(envelope, t, seconds);
    }
    return out;
}

Samples Vowel(double f0, double f1, double seconds, double a1, double a2, double b1, double b2,
              Envelope envelope) {
    // The source is held flat so that the caller's envelope is applied once, after the filters.
    Samples source = Tone(Wave::Saw, f0, f1, seconds, Envelope{0.001, 0.0}, 5.5, 0.015);
    Samples out(source.size());
    BandPass first, second;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / SampleRate;
        // Retuning every 32 samples, about 1.5 ms, saves trigonometry. Sample 0 is included, and
        // must be, since untuned filters output silence.
        if (i % 32 == 0) {
            first.Tune(Glide(a1, b1, t, seconds), 6.0);
            second.Tune(Glide(a2, b2, t, seconds), 8.0);
        }
        out[i] = (first.Step(source[i]) + 0.6 * second.Step(source[i])) * Level(envelope, t, seconds);
    }
    return out;
}

// The ratios are not whole numbers, which makes the tone metallic. Higher partials are quieter and
// die sooner: with decay 0.2 the top one uses 0.05.
Samples Bell(double frequency, double seconds, double decay) {
    const double ratios[] = {1.0, 2.76, 5.40, 8.93};
    const double gains[] = {1.0, 0.5, 0.25, 0.12};
    const double decays[] = {1.0, 0.6, 0.4, 0.25};
    Samples out(Frames(seconds), 0.0);
    for (int k = 0; k < 4; ++k)
        Mix(out,
            Tone(Wave::Sine, frequency * ratios[k], frequency * ratios[k], seconds,
                 Envelope{0.002, decay * decays[k]}),
            0.0, gains[k]);
    return out;
}

Samples Note(Wave wave, double frequency, double seconds, Envelope envelope) {
    Samples out = Tone(wave, frequency, frequency, seconds, envelope);
    Mix(out, Tone(Wave::Sine, frequency * 2.0, frequency * 2.0, seconds, envelope), 0.0, 0.25);
    return out;
}

// `at` must not be negative, as Frames returns an unsigned count.
void Mix(Samples& into, const Samples& add, double at, double gain) {
    std::size_t start = Frames(at);
    if (into.size() < start + add.size())
        into.resize(start + add.size(), 0.0);
    for (std::size_t i = 0; i < add.size(); ++i)
        into[start + i] += add[i] * gain;
}

void MixWrapped(Samples& into, const Samples& add, double at, double gain) {
    if (into.empty())
        return;
    std::size_t start = Frames(at);
    for (std::size_t i = 0; i < add.size(); ++i)
        into[(start + i) % into.size()] += add[i] * gain;
}

// For 26460 samples and a 4410 sample fade, 22050 remain. The first output equals the sample that
// followed the last one kept, so the jump back continues the wave. The fade is capped at half the
// clip.
Samples Looped(Samples body, double fade) {
    std::size_t n = std::min(Frames(fade), body.size() / 2);
    std::size_t length = body.size() - n;
    Samples out(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(length));
    for (std::size_t i = 0; i < n; ++i) {
        double w = static_cast<double>(i) / static_cast<double>(n);
        out[i] = out[i] * w + body[length + i] * (1.0 - w);
    }
    return out;
}

// Dividing by tanh(drive) maps 1 to 1. With drive 1.8, 0.5 rises to about 0.76. The drive must not
// be zero.
void Saturate(Samples& s, double drive) {
    double norm = std::tanh(drive);
    for (double& v : s)
        v = std::tanh(drive * v) / norm;
}

std::string Wav(const Samples& samples, double peak) {
    double loudest = 0.0;
    for (double v : samples)
        loudest = std::max(loudest, std::fabs(v));
    // Silence keeps scale 0 and avoids a division by zero.
    double scale = loudest > 0.0 ? peak * 32767.0 / loudest : 0.0;

    std::string out;
    // Writes the low byte first, as WAV requires, on any host.
    auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out += "RIFF";
    // The RIFF size counts what follows this field: 36 more header bytes plus the data.
    put(36 + dataBytes, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(SampleRate, 4);
    put(SampleRate * 2, 4);
    put(2, 2);
    put(16, 2);
    out += "data";
    put(dataBytes, 4);
    for (double v : samples) {
        // Clamping covers a peak above 1. The cast through int16_t keeps the two's complement bits
        // of negative samples.
        long s = std::clamp(std::lround(v * scale), -32768l, 32767l);
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(s)), 2);
    }
    return out;
}

double Midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

} // namespace SoundGen
