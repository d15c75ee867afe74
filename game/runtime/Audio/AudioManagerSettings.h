#pragma once

#include "engine/json/Json.h"
#include "framework/core/Singletons/AssetSingleton.h"

#include <string>

namespace Core {

// What the audio manager's object is authored with: its timings, the mixer asset and the names of the groups
// and snapshots it routes to. Read from the settings asset "AudioManagerSettings".
struct AudioManagerSettings : Modules::General::AssetSingleton<AudioManagerSettings> {
    float soundCooldown = 0.1f;
    float timeToReachSnapshot = 0.5f;
    std::string mixer = "audio/GameMixer";
    std::string soundGroup = "Sounds";
    std::string prioritySoundGroup = "PrioritySounds";
    std::string jingleGroup = "Jingles";
    std::string musicGroup = "Music";
    std::string ambientGroup = "Ambient";
    std::string normalSnapshot = "Normal";
    std::string muffleSnapshot = "Muffle";
    // Folder of the clips the game names.
    std::string soundsFolder = "sounds";

    ORVO_JSON_FIELDS(AudioManagerSettings, soundCooldown, timeToReachSnapshot, mixer, soundGroup,
                     prioritySoundGroup, jingleGroup, musicGroup, ambientGroup, normalSnapshot,
                     muffleSnapshot, soundsFolder)
};

} // namespace Core
