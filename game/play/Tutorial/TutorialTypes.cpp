#include "game/play/Tutorial/TutorialTypes.h"

namespace Tumblix {

void RegisterTutorialTypes() {}

} // namespace Tumblix
