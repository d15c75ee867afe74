#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiRect.h"
#include "game/runtime/Audio/AudioManager.h"

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Core {

// Clicks while the content of the scroll view on its object moves. It sums movement times frame time, so
// the click rate follows the frame rate (at 60 frames a second and 10, a click per ~600 units).
class ScrollRatchet : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    AudioManager::Clip scrollClip;
    float distanceForScrollSound = 10.0f;
    Orvo::Ref<Orvo::UiRect> contentAnchor;
    float currentDistance = 0.0f;
    float currentContentPosition = 0.0f;

    void ScrollStep();

protected:
    void Awake() override;
    void Update() override { ScrollStep(); }
};

} // namespace Core
