#pragma once

#include "engine/scene/Behaviour.h"

namespace Orvo {

class SceneObject;
class TypeRegistry;

// Fades, disables or lets the pointer through everything below it at once.
class UiGroup final : public Behaviour {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Stops the groups above from applying here.
    bool ignoreParentGroups = false;

    // What the enabled groups on the object and above it say.
    static float AlphaOf(const SceneObject& object);
    static bool InteractableAt(const SceneObject& object);
    static bool BlocksRaycastsAt(const SceneObject& object);
};

// Clips what is drawn below it, and what the pointer can hit, to its rectangle (the scroll view's
// viewport).
class UiClip final : public Behaviour {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);
};

// Lets the pointer hit the raycast targets of its canvas. Switching it off makes the canvas ignore the
// pointer.
class UiHitTester final : public Behaviour {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);
};

} // namespace Orvo
