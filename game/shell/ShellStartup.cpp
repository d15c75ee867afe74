#include "game/shell/ShellStartup.h"

#include "game/shell/Analytics/Days.h"
#include "game/shell/Analytics/MatchCounter.h"
#include "game/shell/Analytics/Sessions.h"
#include "game/shell/Rules/TutorialManager.h"
#include "game/shell/ShellFigureLook.h"

namespace Tumblix {

void StartShellRules() {
    TutorialManager::Init();
    Days::Init();
    MatchCounter::Init();
    Sessions::Init();
    // Level play dresses its figures through the shell's skins.
    ShellFigureLook::InstallForGame();
}

} // namespace Tumblix
