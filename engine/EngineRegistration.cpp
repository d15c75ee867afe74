#include "engine/EngineRegistration.h"

#include "engine/anim/AnimRegistration.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/fx/FxRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/RenderRegistration.h"
#include "engine/ui/UiTypes.h"

namespace Orvo {

void RegisterEngineTypes() {
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterFxTypes();
    RegisterAudioTypes();
    RegisterAnimTypes();
    RegisterUiTypes();
}

} // namespace Orvo
