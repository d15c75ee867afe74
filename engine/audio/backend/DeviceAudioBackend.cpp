#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace Orvo {

namespace {

constexpr int DeviceFrequency = 44100;
constexpr int DeviceChunk = 1024;

// Our own voices mixed into the mixer library's output through its music hook: the library opens and
// feeds the device, the voice mixer resamples (for pitch), filters and sums.
class DeviceAudioBackend final : public AudioBackend {
public:
    DeviceAudioBackend(int frequency, int channels) : channels(channels), voices(frequency) {
        name =
            "sound device (" + std::to_string(frequency) + " Hz, " + std::to_string(channels) + " channels)";
    }
    ~DeviceAudioBackend() override {
        Mix_HookMusic(nullptr, nullptr); // waits for a running mix to finish
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string_view Name() const override { return name; }
    bool IsSilent() const override { return false; }
    void Submit(std::vector<MixVoice> next) override { voices.Submit(std::move(next)); }

    // Mixing thread.
    static void Mix(void* userdata, Uint8* stream, int length) {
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
    if (Mix_OpenAudio(DeviceFrequency, AUDIO_S16SYS, 2, DeviceChunk) != 0) {
        error = std::string("no sound device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || format != AUDIO_S16SYS || channels < 1) {
        error = "the sound device opened in a format the engine does not mix";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto backend = std::make_unique<DeviceAudioBackend>(frequency, channels);
    Mix_HookMusic(&DeviceAudioBackend::Mix, backend.get());
    return backend;
}

} // namespace Orvo
