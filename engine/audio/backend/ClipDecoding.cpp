/*
 * Reads a sound file, brings its samples to interleaved floats and hands them to an AudioClip with
 * at most two channels. The WAV path lets SDL load and convert the data, while the Ogg path
 * decodes to 16-bit samples and scales them here. Both keep the file's own sample rate, and both
 * free the library's buffer on success and on failure.
 */
#include "engine/audio/backend/ClipDecoding.h"

#include <SDL.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cstdlib>

namespace Orvo {

namespace {

// Keeps at most two channels: further ones (surround) are dropped.
std::vector<float> FirstTwoChannels(const std::vector<float>& samples, int& channels) {
    if (channels <= 2)
        return samples;
    // With 6 channels, 12 samples are 2 frames, and samples 0, 1, 6 and 7 are kept.
    std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    std::vector<float> out(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        out[i * 2] = samples[i * static_cast<std::size_t>(channels)];
        out[i * 2 + 1] = samples[i * static_cast<std::size_t>(channels) + 1];
    }
    // `channels` is also an output: the caller passes the new count on to the clip.
    channels = 2;
    return out;
}

} // namespace

std::shared_ptr<const AudioClip> DecodeWav(const std::string& path, const std::string& name,
                                           std::string& error) {
    SDL_AudioSpec wavFormat{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wavFormat, &buffer, &length)) {
        error = "cannot read the sound \"" + path + "\": " + SDL_GetError();
        return nullptr;
    }
    SDL_AudioCVT cvt;
    // Source and target differ only in sample format; VoiceMixer handles the rate during playback.
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS,
                          wavFormat.channels, wavFormat.freq) < 0) {
        error = "cannot convert the sound \"" + path + "\": " + SDL_GetError();
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size: 16-bit input
    // at least doubles as it becomes float. The minimum of 1 keeps room for the input itself.
    std::vector<Uint8> work(static_cast<std::size_t>(length) *
                            static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::copy(buffer, buffer + length, work.begin());
    // The data now lives in `work`, so the later returns have nothing left to free.
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = "cannot convert the sound \"" + path + "\": " + SDL_GetError();
        return nullptr;
    }
    // `len_cvt` is only filled in by a conversion; float input keeps its length.
    int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    std::vector<float> samples(static_cast<std::size_t>(bytes) / sizeof(float));
    std::copy(work.begin(), work.begin() + static_cast<std::ptrdiff_t>(samples.size() * sizeof(float)),
              reinterpret_cast<Uint8*>(samples.data()));
    int channels = wavFormat.channels;
    samples = FirstTwoChannels(samples, channels);
    return AudioClip::FromSamples(name, std::move(samples), channels, wavFormat.freq);
}

std::shared_ptr<const AudioClip> DecodeOgg(const std::string& path, const std::string& name,
                                           std::string& error) {
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &decoded);
    // A negative frame count is the decoder's error result. `decoded` starts as null, so freeing
    // it is harmless when nothing was allocated.
    if (frames < 0 || channels <= 0 || rate <= 0) {
        std::free(decoded);
        error = "cannot decode the sound \"" + path + "\": not a readable Ogg Vorbis stream";
        return nullptr;
    }
    // `frames` counts samples per channel, hence the multiplication.
    std::vector<float> samples(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    // Maps 16-bit values into [-1, 1): -32768 becomes -1 and 16384 becomes 0.5.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(decoded[i]) / 32768.0f;
    std::free(decoded);
    samples = FirstTwoChannels(samples, channels);
    return AudioClip::FromSamples(name, std::move(samples), channels, rate);
}

} // namespace Orvo
