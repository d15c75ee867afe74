#include "engine/EngineRegistration.h"

#include "engine/anim/AnimRegistration.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/fx/FxRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/RenderRegistration.h"
#include "engine/ui/UiTypes.h"

namespace Orvo {

void RegisterEngineTypes() {
    // The layer registers once; each module's function (and each class's table under it) may be called
    // again on its own, which starts that type's fields afresh.
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterFxTypes();
    RegisterAudioTypes();
    RegisterAnimTypes();
    RegisterUiTypes();
}

} // namespace Orvo
