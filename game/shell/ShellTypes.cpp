#include "game/shell/ShellTypes.h"

#include "game/shell/Feedback/PlaySoundStateMachine.h"

namespace Tumblix {

void RegisterShellTypes() {
    PlaySoundStateMachine::Register();
}

} // namespace Tumblix
