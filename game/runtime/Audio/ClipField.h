#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/TypeRegistry.h"
#include "game/runtime/Audio/AudioManager.h"

#include <string>

namespace Core {

// A sound-clip field in a field table, authored by the sound's name ("ButtonClick"; "" for none).
template <class T, class C>
void ClipField(Orvo::ComponentTypeBuilder<T>& b, std::string name, AudioManager::Clip C::*member) {
    b.template Property<std::string>(
        std::move(name), [member](const T& t) { return t.*member ? (t.*member)->Name() : std::string(); },
        [member](T& t, std::string clip) { t.*member = AudioManager::LoadClip(clip); });
}

} // namespace Core
