#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/runtime/Scenes/SwitcherScenes.h"

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

// The boot scene's root: switches to the launch scene, starts vibration and takes the splash away a
// second later.
class GameTumblix : public Core::Game {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr float SplashLifetime = 1.0f;

    Orvo::Ref<Orvo::SceneObject> canvasSplashScreen;

protected:
    void OnStarted() override;
};

} // namespace Tumblix
