/*
 * Sums up how far scroll content moves and plays a clip when the sum passes a threshold. Awake
 * finds the content and takes its starting position; each frame's step then measures against the
 * position the previous one stored.
 */
#include "game/runtime/Ui/ScrollRatchet.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/UiScrollView.h"
#include "game/runtime/Audio/ClipField.h"

#include <cmath>

namespace Core {

void ScrollRatchet::Awake() {
    if (Orvo::UiScrollView* view = GetComponent<Orvo::UiScrollView>())
        contentAnchor = view->content;
    // Without this baseline, content that starts away from zero would count as movement in the
    // first step.
    if (Orvo::UiRect* content = contentAnchor.Get())
        currentContentPosition = content->anchoredPosition().Magnitude();
}

void ScrollRatchet::ScrollStep() {
    Orvo::UiRect* content = contentAnchor.Get();
    if (!content)
        return;
    // Compares distances from the anchored origin: going from (0, 100) to (0, 130) counts 30
    // before the frame-time factor.
    const float p = content->anchoredPosition().Magnitude();
    currentDistance += std::fabs(currentContentPosition - p) * Orvo::Time::deltaTime();
    currentContentPosition = p;
    if (currentDistance > distanceForScrollSound) {
        currentDistance = 0.0f;
        AudioManager::Instance()->PlaySound(scrollClip, 1.0f, 0.0f, false, true);
    }
}

void ScrollRatchet::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<ScrollRatchet>("ScrollRatchet");
    ClipField(b, "scrollClip", &ScrollRatchet::scrollClip);
    b.ORVO_FIELD(ScrollRatchet, distanceForScrollSound);
}

} // namespace Core
