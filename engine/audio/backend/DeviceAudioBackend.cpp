#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace Orvo {

namespace {

constexpr int DeviceFrequency = 44100;
constexpr int DeviceChunk = 1024;

// Our own voices on the window system's audio device: its callback asks for each block, the voice mixer
// resamples (for pitch), filters and sums.
class DeviceAudioBackend final : public AudioBackend {
public:
    DeviceAudioBackend(int frequency, int channels) : channels(channels), voices(frequency) {
        name =
            "sound device (" + std::to_string(frequency) + " Hz, " + std::to_string(channels) + " channels)";
    }
    ~DeviceAudioBackend() override {
        if (device)
            SDL_CloseAudioDevice(device); // waits for a running callback to finish
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SDL_AudioDeviceID device = 0;

    std::string_view Name() const override { return name; }
    bool IsSilent() const override { return false; }
    void Submit(std::vector<MixVoice> next) override { voices.Submit(std::move(next)); }

    // Mixing thread.
    static void Mix(void* userdata, Uint8* stream, int length) {
        std::memset(stream, 0, static_cast<std::size_t>(length)); // signed 16-bit silence
        auto* self = static_cast<DeviceAudioBackend*>(userdata);
        self->Render(reinterpret_cast<Sint16*>(stream), length / static_cast<int>(sizeof(Sint16)));
    }

private:
    void Render(Sint16* out, int samples) {
        int frames = samples / channels;
        stereo.resize(static_cast<std::size_t>(frames) * 2);
        voices.Render(stereo.data(), frames);
        for (int i = 0; i < frames; ++i) {
            float left = stereo[static_cast<std::size_t>(i) * 2];
            float right = stereo[static_cast<std::size_t>(i) * 2 + 1];
            for (int c = 0; c < channels; ++c) {
                float value = channels == 1 ? (left + right) * 0.5f : (c == 0 ? left : c == 1 ? right : 0.0f);
                Sint16& o = out[i * channels + c];
                o = static_cast<Sint16>(
                    std::clamp(static_cast<float>(o) + value * 32767.0f, -32768.0f, 32767.0f));
            }
        }
    }

    const int channels;
    std::string name;
    VoiceMixer voices;
    std::vector<float> stereo; // mixing thread only
};

} // namespace

std::unique_ptr<AudioBackend> OpenDeviceAudioBackend(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound device: ") + SDL_GetError();
        return nullptr;
    }
    // The backend exists before the device so the callback has it from the first block; the device starts
    // paused and plays once it is handed over.
    SDL_AudioSpec wanted{};
    wanted.freq = DeviceFrequency;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = DeviceChunk;
    wanted.callback = &DeviceAudioBackend::Mix;
    auto backend = std::make_unique<DeviceAudioBackend>(DeviceFrequency, 2);
    wanted.userdata = backend.get();
    SDL_AudioSpec got{};
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device == 0) {
        error = std::string("no sound device: ") + SDL_GetError();
        backend.reset();
        return nullptr;
    }
    backend->device = device;
    SDL_PauseAudioDevice(device, 0);
    return backend;
}

} // namespace Orvo
