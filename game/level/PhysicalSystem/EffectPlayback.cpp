/*
 * Holds one play function for the whole process, which SetPlayFunction replaces and Play calls.
 */
#include "game/level/PhysicalSystem/EffectPlayback.h"

namespace Tumblix::PhysicalSystem {

namespace {
EffectPlayback::PlayFunction& Function() {
    // Created on first use, so it exists however early SetPlayFunction is called.
    static EffectPlayback::PlayFunction function;
    return function;
}
} // namespace

void EffectPlayback::Play(Orvo::SceneObject* effect, Orvo::Vector3 position) {
    if (effect && Function())
        Function()(*effect, position);
}

void EffectPlayback::SetPlayFunction(PlayFunction function) {
    Function() = std::move(function);
}

} // namespace Tumblix::PhysicalSystem
