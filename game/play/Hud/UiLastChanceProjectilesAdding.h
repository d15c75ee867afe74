#pragma once

#include "engine/scene/Ref.h"
#include "framework/core/Scheduling/SchedulerTask.h"
#include "game/play/Hud/UiProjectilesAddingModule.h"
#include "game/runtime/Units/UiUnit.h"
#include "game/shell/Config/ResourceAsset.h"

#include <any>
#include <functional>
#include <memory>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

// The bonus level's last chance paid out: the granted shots fly into the HUD one by one, then the popup
// hides itself.
class UiLastChanceProjectilesAdding : public Core::UiUnit<std::any> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    float hideDelay = 0.5f;
    Orvo::Ref<UiProjectilesAddingModule> projectilesAddingModule;

    static inline ResourceScenePiece<UiLastChanceProjectilesAdding> Protoform{
        "UiLastChanceProjectilesAdding"};

    // onProjectileAdded runs for each landed icon; onHided once the last one has landed and the popup hid.
    void Show(Callback onHided, std::function<void()> onProjectileAdded, int projectilesCount);
    void Hide(std::any result) override;
    // Leaving the scene mid-way: the pending start and the flying icons go, without a result.
    void Close() override;

protected:
    void OnDestroyed() override;

private:
    using Core::UiUnit<std::any>::Show;
    void StartAnimation();

    std::function<void()> onProjectileAdded;
    std::shared_ptr<Modules::General::SchedulerTask> startTask;
    bool shown = false;
    bool hiding = false;
};

} // namespace Tumblix
