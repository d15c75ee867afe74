#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

class SkinConfig;

// Dresses a figure in a skin: the body material on every renderer and the skin's headwear on the head.
class CharacterView : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    std::vector<Orvo::Ref<Orvo::Renderer>> renderers;
    Orvo::Ref<Orvo::Transform> headwearBone;
    Orvo::Ref<Orvo::Transform> headwearHolder;

    Orvo::Ref<Orvo::SceneObject> headwear;
    Orvo::Ref<SkinConfig> currentConfig;

    // Nothing when `config` is the one worn.
    void Apply(SkinConfig* config);

protected:
    // The holder follows the head bone.
    void LateUpdate() override;
};

} // namespace Tumblix
