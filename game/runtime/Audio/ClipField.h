/*
 * Lets a field table hold sound clips as text: reading a field gives clip names, and writing one
 * loads each name through AudioManager::LoadClip with the engine of the component's own scene
 * object.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/runtime/Audio/AudioManager.h"

#include <string>
#include <vector>

namespace Core {

// A sound-clip field in a field table, authored by the sound's name ("ButtonClick"; "" for none).
template <class T, class C>
void ClipField(Orvo::ComponentTypeBuilder<T>& b, std::string name, AudioManager::Clip C::*member) {
    // C is deduced apart from T, so a member inherited from a base class of T can be passed too.
    b.template Property<std::string>(
        std::move(name), [member](const T& t) { return t.*member ? (t.*member)->Name() : std::string(); },
        [member](T& t, std::string clip) {
            t.*member = AudioManager::LoadClip(t.sceneObject().engine(), clip);
        });
}

// A list of sound clips, authored as their names.
template <class T, class C>
void ClipsField(Orvo::ComponentTypeBuilder<T>& b, std::string name,
                std::vector<AudioManager::Clip> C::*member) {
    b.template Property<std::vector<std::string>>(
        std::move(name),
        [member](const T& t) {
            std::vector<std::string> names;
            // A null clip keeps its slot as an empty name, so a list of clip, null, clip reads as
            // three names.
            for (const auto& clip : t.*member)
                names.push_back(clip ? clip->Name() : std::string());
            return names;
        },
        [member](T& t, std::vector<std::string> names) {
            (t.*member).clear();
            for (const std::string& n : names)
                (t.*member).push_back(AudioManager::LoadClip(t.sceneObject().engine(), n));
        });
}

} // namespace Core
