/*
 * Connects framework services with the platform layer: the scheduler is created here, and a
 * visibility hook and a popup manager are handed over.
 */
#include "framework/platform/PlatformStartup.h"

#include "engine/scene/Engine.h"
#include "framework/core/Platform/NxApplicationStateRegister.h"
#include "framework/core/Platform/SystemPopupService.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "framework/platform/Activity/NxActivity.h"
#include "framework/platform/SystemManagers/NativeSystemPopupManager.h"

namespace Modules::General {

void PlatformStartup::Install(Orvo::Engine& engine) {
    // Called for its effect of creating the scheduler; it comes before the hook that can bring in
    // visibility reports.
    Scheduler::Instance(engine);
    NxApplicationStateRegister::SetVisibilityHook(
        [](Orvo::Delegate<void(bool)> handler) { NxActivity::AddOnChangeVisibleState(std::move(handler)); });
    // The framework's popup service reaches the native popups through this layer.
    SystemPopupService::SetManager(std::make_shared<NativeSystemPopupManager>());
}

} // namespace Modules::General
