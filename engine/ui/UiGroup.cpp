/*
 * Works out what the groups on an object and its ancestors add up to: alphas multiply, while the
 * two flags hold only if every group visited has them set. Each query walks the hierarchy anew and
 * keeps nothing, so changes to a group or a parent count at the next call.
 */
#include "engine/ui/UiGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace Orvo {

namespace {
// Every enabled group from the object up, stopping after one that ignores the groups above it.
template <class F>
void ForGroups(const SceneObject& object, F&& visit) {
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        if (!t->GetComponent<UiGroup>())
            continue;
        bool stop = false;
        for (UiGroup* g : t->GetComponents<UiGroup>()) {
            // A disabled group is passed over entirely, so its ignoreParentGroups does not stop
            // the walk either.
            if (!g->enabled())
                continue;
            visit(*g);
            // The remaining groups on this object are still visited; only its ancestors are cut
            // off.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop)
            return;
    }
}
} // namespace

float UiGroup::AlphaOf(const SceneObject& object) {
    // Without groups the result is 1; two nested groups at 0.5 give 0.25.
    float alpha = 1.0f;
    ForGroups(object, [&](UiGroup& g) { alpha *= g.alpha; });
    return alpha;
}

bool UiGroup::InteractableAt(const SceneObject& object) {
    bool result = true;
    ForGroups(object, [&](UiGroup& g) { result = result && g.interactable; });
    return result;
}

bool UiGroup::BlocksRaycastsAt(const SceneObject& object) {
    bool result = true;
    ForGroups(object, [&](UiGroup& g) { result = result && g.blocksRaycasts; });
    return result;
}

void UiGroup::RegisterFields(TypeRegistry& registry) {
    registry.Register<UiGroup>("UiGroup")
        .ORVO_FIELD(UiGroup, alpha)
        .ORVO_FIELD(UiGroup, interactable)
        .ORVO_FIELD(UiGroup, blocksRaycasts)
        .ORVO_FIELD(UiGroup, ignoreParentGroups);
}

void UiClip::RegisterFields(TypeRegistry& registry) {
    registry.Register<UiClip>("UiClip");
}

void UiHitTester::RegisterFields(TypeRegistry& registry) {
    registry.Register<UiHitTester>("UiHitTester");
}

} // namespace Orvo
