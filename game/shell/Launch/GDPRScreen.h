#pragma once

#include "game/runtime/Units/UiUnit.h"
#include "game/shell/Config/ResourceAsset.h"

#include <any>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

// The launch scene's cover while the consent window and the services start: no animation either way.
class GDPRScreen : public Core::UiUnit<std::any> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static inline ResourceScenePiece<GDPRScreen> Protoform{"GDPRScreen"};

    void Show(Callback onHided) override {
        Core::UiUnit<std::any>::Show(std::move(onHided));
        Showed();
    }
    void Hide(std::any result) override {
        if (!sceneObject().activeSelf())
            return;
        Core::UiUnit<std::any>::Hide(result);
        Hided(std::move(result));
    }
};

} // namespace Tumblix
