/*
 * Show prepares the adding module and schedules StartAnimation after hideDelay; the module then
 * plays the icons and its completion calls Hide, which reports to the owner. The startTask handle
 * is set only while that start is pending. Close and OnDestroyed cancel it, and neither calls
 * Hided itself.
 */
#include "game/play/Hud/UiLastChanceProjectilesAdding.h"

#include "engine/scene/TypeRegistry.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "game/runtime/Units/UnitTypes.h"

namespace Tumblix {

void UiLastChanceProjectilesAdding::Show(Callback onHided, std::function<void()> onProjectileAdded,
                                         int projectilesCount) {
    UiUnit::Show(std::move(onHided));
    shown = true;
    hiding = false;
    this->onProjectileAdded = std::move(onProjectileAdded);
    if (UiProjectilesAddingModule* module = projectilesAddingModule.Get()) {
        // Stop clears what an earlier showing left in flight before Init writes the new count.
        module->Stop();
        module->Init(projectilesCount);
    }
    Modules::General::Abstraction::IScheduler& scheduler = Modules::General::Scheduler::Instance();
    // Showing again before the delay has passed replaces the pending start, so only one animation
    // begins.
    if (startTask)
        scheduler.UnscheduleTask(startTask);
    startTask = scheduler.CallMethodWithDelay(
        this, Orvo::Delegate<void()>(this, &UiLastChanceProjectilesAdding::StartAnimation), hideDelay, true);
}

void UiLastChanceProjectilesAdding::StartAnimation() {
    startTask.reset();
    UiProjectilesAddingModule* module = projectilesAddingModule.Get();
    // With no module there is nothing to play, but the popup still hides so that the owner gets
    // its callback.
    if (!module) {
        Hide(std::any{});
        return;
    }
    Orvo::Ref<UiLastChanceProjectilesAdding> self(this);
    module->PlayAnimation(
        [self] {
            // The popup may be gone by the time the last icon lands, so it is looked up again
            // through the reference.
            if (UiLastChanceProjectilesAdding* popup = self.Get())
                popup->Hide(std::any{});
        },
        onProjectileAdded);
}

// The hide callback runs once per showing, whatever asks for the hide.
void UiLastChanceProjectilesAdding::Hide(std::any result) {
    if (!shown || hiding)
        return;
    // Set before the base call, so a Hide made from inside it returns at once. Both flags are
    // settled before Hided, which lets the callback show the popup again without its new state
    // being overwritten.
    hiding = true;
    UiUnit::Hide(std::move(result));
    shown = false;
    hiding = false;
    Hided(std::any{});
}

void UiLastChanceProjectilesAdding::Close() {
    // A Hide arriving after this finds nothing shown and does not run the callback.
    shown = false;
    if (startTask)
        if (Modules::General::Abstraction::IScheduler* scheduler =
                Modules::General::Scheduler::InstanceIfExist())
            scheduler->UnscheduleTask(startTask);
    startTask.reset();
    if (UiProjectilesAddingModule* module = projectilesAddingModule.Get())
        module->Stop();
    UiUnit::Close();
}

void UiLastChanceProjectilesAdding::OnDestroyed() {
    if (startTask)
        if (Modules::General::Abstraction::IScheduler* scheduler =
                Modules::General::Scheduler::InstanceIfExist())
            scheduler->UnscheduleTask(startTask);
    startTask.reset();
    UiUnit::OnDestroyed();
}

void UiLastChanceProjectilesAdding::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<UiLastChanceProjectilesAdding>("UiLastChanceProjectilesAdding");
    Core::UiUnitFields(b);
    b.ORVO_FIELD(UiLastChanceProjectilesAdding, hideDelay)
        .ORVO_FIELD(UiLastChanceProjectilesAdding, projectilesAddingModule);
}

} // namespace Tumblix
