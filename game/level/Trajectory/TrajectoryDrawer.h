#pragma once

#include "engine/curves/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "game/level/Dev/TumblixDevContent.h"
#include "game/level/Trajectory/TrajectoryCalculator.h"

#include <optional>
#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::Level {

// Draws a predicted path as dots on the HUD canvas, `interval` world units apart, crawling along it.
class TrajectoryDrawer : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    // One dot: where it sits in the world and where it reads the gradient.
    struct Dot {
        Orvo::Vector3 position;
        float gradientTime = 0.0f;
    };

    Orvo::Gradient gradient;
    Orvo::Ref<Orvo::UiImage> protoformPoint;
    float interval = 0.5f;
    float speed = 1.0f;

    // Hides every dot for none.
    void Set(const std::optional<TrajectoryInfo>& info);
    int VisibleDotsCount() const;

    // The most points a drawn prediction has (a gravity arc's time steps), how far from the origin they may
    // lie, and the most dots drawn.
    static constexpr size_t MaxPoints = 20;
    static constexpr float MaxWorldExtent = 1000.0f;
    static constexpr size_t MaxDots = 512;

    // The dots of a path at arc lengths offset x interval, offset+1 x interval, ... below its length; none
    // for a path of more than MaxPoints points or one reaching past MaxWorldExtent, at most MaxDots.
    static std::vector<Dot> PlaceDots(const TrajectoryInfo& info, float interval, float offset);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<Orvo::Ref<Orvo::UiImage>> points;
    Orvo::Ref<Orvo::UiCanvas> canvas;
    float offset = 0.0f;
    TumblixDevContent::EventTrajectory::Action onTrajectory{
        [this](bool show) { sceneObject().SetActive(show); }};
};

} // namespace Tumblix::Level
