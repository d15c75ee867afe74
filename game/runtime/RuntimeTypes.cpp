#include "game/runtime/RuntimeTypes.h"

#include "game/runtime/Animation/ActionStateMachine.h"
#include "game/runtime/Audio/ParticleSystemSound.h"
#include "game/runtime/Effects/EffectTypes.h"
#include "game/runtime/Ui/UiWidgetTypes.h"

namespace Core {

void RegisterRuntimeTypes() {
    RegisterEffectTypes();
    ParticleSystemSound::RegisterType();
    RegisterStateMachines();
    RegisterUiWidgetTypes();
}

} // namespace Core
