#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/resources/Resources.h"
#include "game/runtime/Audio/AudioManager.h"
#include "tests/game/runtime/RuntimeFixture.h"

#include <filesystem>
#include <vector>

namespace Core::Testing {

// The runtime with the game's audio settings, and a count of what the mix plays.
struct WidgetsFixture : RuntimeFixture {
    std::filesystem::path previousRoot = Orvo::Resources::contentRoot();

    WidgetsFixture() {
        Orvo::Resources::SetContentRoot(std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content");
    }
    ~WidgetsFixture() override { Orvo::Resources::SetContentRoot(previousRoot); }

    static AudioManager::Clip MakeClip(const char* name) {
        return Orvo::AudioClip::FromSamples(name, std::vector<float>(2000, 0.5f), 1, 1000);
    }
    // Voices of the clip in the mix of the last frame (each play is one voice while the clip lasts).
    int Plays(const AudioManager::Clip& clip) {
        int n = 0;
        for (const Orvo::MixVoice& v : static_cast<Orvo::SilentAudioBackend&>(audio->Backend()).Voices())
            n += v.clip == clip;
        return n;
    }
};

} // namespace Core::Testing
