#include "framework/platform/PlatformStartup.h"

#include "engine/scene/Engine.h"
#include "framework/core/Platform/NxApplicationStateRegister.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "framework/platform/Activity/NxActivity.h"

namespace Modules::General {

void PlatformStartup::Install() {
    if (Orvo::Engine::Current())
        Scheduler::Instance();
    NxApplicationStateRegister::SetVisibilityHook(
        [](Orvo::Delegate<void(bool)> handler) { NxActivity::AddOnChangeVisibleState(std::move(handler)); });
}

} // namespace Modules::General
