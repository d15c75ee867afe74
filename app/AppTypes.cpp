/*
 * Registers the panel's fields with the global type registry, once, guarded by a static flag.
 */
#include "app/AppTypes.h"

#include "app/BlurredCameraPanel.h"
#include "engine/scene/TypeRegistry.h"

namespace Tumblix::App {

void RegisterAppTypes() {
    static bool done = false;
    if (done)
        return;
    done = true;
    BlurredCameraPanel::RegisterFields(Orvo::TypeRegistry::Global());
}

} // namespace Tumblix::App
