#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/shell/Skins/Trails.h"

#include <memory>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

// One skin's look, the root component of a skin template: the body material (authored on `skinSample`, a
// renderer of the template that only carries it), a headwear template (an inactive child; may be empty) and
// the limb trail templates.
class SkinConfig : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<Orvo::Renderer> skinSample;
    Orvo::Ref<Orvo::SceneObject> headwear;
    Trails trails;

    // The figure's body material; null when the template carries none.
    std::shared_ptr<Orvo::Material> Skin() const {
        Orvo::Renderer* sample = skinSample.Get();
        return sample ? sample->sharedMaterial() : nullptr;
    }
};

} // namespace Tumblix
