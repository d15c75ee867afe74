/*
 * Turns a predicted path into a row of UI images. Set asks PlaceDots for world positions along the
 * path, converts them to canvas coordinates and assigns them to a pool of images that grows on
 * demand and is reused. Update only advances the shared offset, so the dots crawl only if Set is
 * called again with the path. An event switches the whole object on and off.
 */
#include "game/level/Trajectory/TrajectoryDrawer.h"

#include "engine/curves/AnimationCurve.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/UiRect.h"
#include "game/runtime/Animation/AnimationCurveExtension.h"

#include <cmath>

namespace Tumblix::Level {

std::vector<TrajectoryDrawer::Dot> TrajectoryDrawer::PlaceDots(const TrajectoryInfo& info, float interval,
                                                               float offset) {
    std::vector<Dot> dots;
    // Written as a negated comparison so that a NaN interval is rejected too.
    if (info.positions.size() < 2 || !(interval > 0.0f) || !std::isfinite(interval))
        return dots;
    // A prediction has at most MaxPoints points inside the world; anything else (a level placing its cannon
    // absurdly far away, say) draws nothing rather than dots without end.
    if (info.positions.size() > MaxPoints)
        return dots;
    for (const Orvo::Vector3& p : info.positions)
        for (float c : {p.x, p.y, p.z})
            if (!std::isfinite(c) || std::fabs(c) > MaxWorldExtent)
                return dots;
    // Keying x and y by distance travelled, not by point index, spaces the dots evenly however far
    // apart the points are.
    Orvo::AnimationCurve xs, ys;
    float length = 0.0f;
    for (size_t k = 0; k < info.positions.size(); ++k) {
        if (k > 0)
            length += (info.positions[k] - info.positions[k - 1]).Magnitude();
        xs.AddKey(length, info.positions[k].x);
        ys.AddKey(length, info.positions[k].y);
    }
    if (length <= 0.0f)
        return dots;
    if (!info.useSmoothedCurves) {
        Utils::AnimationCurveExtension::RemoveSmoothing(xs);
        Utils::AnimationCurveExtension::RemoveSmoothing(ys);
    }
    // Counted, not summed: a step too small for the length would never move s on.
    for (size_t k = 0; k < MaxDots; ++k) {
        // With interval 0.5, offset 0.25 and length 1.2, dots land at 0.125, 0.625 and 1.125; the
        // next, 1.625, ends the loop. The first reads the gradient at about 0.10, the last at
        // about 0.94.
        const float s = (offset + static_cast<float>(k)) * interval;
        if (!(s < length))
            break;
        dots.push_back({{xs.Evaluate(s), ys.Evaluate(s), 0.0f}, s / length});
    }
    return dots;
}

void TrajectoryDrawer::Awake() {
    // The walk does not stop at a match, so the topmost canvas above this object wins over nested
    // ones.
    for (Orvo::Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->sceneObject().GetComponent<Orvo::UiCanvas>())
            canvas = c;
    TumblixDevContent::EventTrajectory::Subscribe(onTrajectory);
}

void TrajectoryDrawer::OnDestroy() {
    // The handler captures this object, so leaving it subscribed would let the event call into a
    // destroyed drawer.
    TumblixDevContent::EventTrajectory::Unsubscribe(onTrajectory);
}

void TrajectoryDrawer::Update() {
    // The offset is a fraction of one interval. Near 1 each dot nearly reaches the place its
    // successor holds at 0, so the wrap shows no jump along the path.
    offset = std::fmod(offset + speed * Orvo::Time::deltaTime(), 1.0f);
}

void TrajectoryDrawer::Set(const std::optional<TrajectoryInfo>& info) {
    size_t k = 0;
    if (info) {
        Orvo::UiCanvas* root = canvas.Get();
        const Orvo::Camera* camera = root ? root->worldCamera.Get() : nullptr;
        if (!camera)
            camera = Orvo::Camera::main();
        auto* rect = root ? root->sceneObject().GetComponent<Orvo::UiRect>() : nullptr;
        for (const Dot& dot : PlaceDots(*info, interval, offset)) {
            // Without a camera or canvas rect, the world x and y serve as the canvas position.
            Orvo::Vector2 local{dot.position.x, dot.position.y};
            if (camera && rect) {
                Orvo::Vector3 screen = camera->WorldToScreenPoint(dot.position);
                rect->ScreenPointToLocalPoint({screen.x, screen.y}, root->eventCamera(), local);
            }
            // Every pooled image is in use, so one more is cloned; with no template to clone, the
            // remaining dots are dropped.
            if (k == points.size()) {
                if (!protoformPoint)
                    break;
                Orvo::SceneObject& copy = Orvo::Instantiate(protoformPoint->sceneObject(), &transform());
                points.emplace_back(copy.GetComponent<Orvo::UiImage>());
            }
            Orvo::UiImage* point = points[k].Get();
            if (point) {
                if (auto* pointRect = point->sceneObject().GetComponent<Orvo::UiRect>())
                    pointRect->SetAnchoredPosition(local);
                point->SetColor(gradient.Evaluate(dot.gradientTime));
                point->sceneObject().SetActive(true);
                point->SetEnabled(true);
            }
            ++k;
        }
    }
    // Here k is the number of images used, 0 when there is no path. The rest are disabled but stay
    // in the pool for later calls.
    for (; k < points.size(); ++k)
        if (Orvo::UiImage* point = points[k].Get())
            point->SetEnabled(false);
}

int TrajectoryDrawer::VisibleDotsCount() const {
    int count = 0;
    // Checking the hierarchy as well makes the count 0 while the drawer itself is switched off,
    // even though its images stay enabled.
    for (const auto& point : points)
        count += point && point->enabled() && point->sceneObject().activeInHierarchy() ? 1 : 0;
    return count;
}

void TrajectoryDrawer::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<TrajectoryDrawer>("TrajectoryDrawer")
        .ORVO_FIELD(TrajectoryDrawer, gradient)
        .ORVO_FIELD(TrajectoryDrawer, protoformPoint)
        .ORVO_FIELD(TrajectoryDrawer, interval)
        .ORVO_FIELD(TrajectoryDrawer, speed);
}

} // namespace Tumblix::Level
