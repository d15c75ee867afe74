#pragma once

#include "engine/curves/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/runtime/Effects/ParticleEffect.h"

#include <memory>
#include <optional>
#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Core {

// The configured source of one kind of announcer: picks the picture (no repeat until all were shown), the
// start and finish points, and keeps the finish on screen.
class AnnouncerPlayer : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    float lifeTime = 1.0f;
    float angle = 10.0f;
    std::vector<std::shared_ptr<Orvo::Sprite>> spriteList;
    Orvo::Vector2 finishPositionOffset;
    std::shared_ptr<Orvo::Material> material;
    int sortingLayer = 0;
    Orvo::Ref<ParticleEffect> announcerFinishEffect;
    bool hasPoints = false;
    Orvo::Vector2 startPoint;
    Orvo::Vector2 finishPoint;
    std::optional<Orvo::AnimationCurve> moveCurve;
    std::optional<Orvo::AnimationCurve> scaleCurve;
    std::optional<Orvo::AnimationCurve> alphaCurve;
    // The finish point's allowed box in the main camera's viewport.
    float xMin = 0.15f;
    float xMax = 0.85f;
    float yMin = 0.1f;
    float yMax = 0.9f;

    Orvo::Vector2 startPosition;
    Orvo::Vector2 finishPosition;
    std::shared_ptr<Orvo::Sprite> sprite;
    std::vector<std::shared_ptr<Orvo::Sprite>> unUsedSprites;
    Orvo::Ref<Orvo::Camera> gameCamera;

    // From the start of a show (its delay included) to the end of the announcer's life.
    bool IsShowing = false;

    // `delay` in game seconds, `position` in the world. A finish outside the allowed box is pulled into it
    // when `shouldCorrectFinishPosition`, else nothing is shown. Does not look at IsShowing.
    void Play(float delay, Orvo::Vector2 position, bool shouldCorrectFinishPosition);

    void Awake() override;

private:
    Orvo::Routine Show(float delay);
};

} // namespace Core
