#include "game/runtime/Ui/ScrollRatchet.h"

#include "engine/time/Time.h"
#include "engine/ui/UiScrollView.h"

#include <cmath>

namespace Core {

void ScrollRatchet::Awake() {
    if (Orvo::UiScrollView* view = GetComponent<Orvo::UiScrollView>())
        contentAnchor = view->content;
    if (Orvo::UiRect* content = contentAnchor.Get())
        currentContentPosition = content->anchoredPosition().Magnitude();
}

void ScrollRatchet::ScrollStep() {
    Orvo::UiRect* content = contentAnchor.Get();
    if (!content)
        return;
    const float p = content->anchoredPosition().Magnitude();
    currentDistance += std::fabs(currentContentPosition - p) * Orvo::Time::deltaTime();
    currentContentPosition = p;
    if (currentDistance > distanceForScrollSound) {
        currentDistance = 0.0f;
        AudioManager::Instance()->PlaySound(scrollClip, 1.0f, 0.0f, false, true);
    }
}

} // namespace Core
