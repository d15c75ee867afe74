/*
 * Describes a skin's fields for the type registry, flattening the nested trails into five
 * properties of the skin itself.
 */
#include "game/shell/Skins/SkinConfig.h"

#include "engine/scene/TypeRegistry.h"
#include "game/runtime/Effects/VfxFollowerParticle.h"

#include <utility>

namespace Tumblix {

// limb is a pointer to member, so "trails.footLeft" reads and writes c.trails.footLeft. The
// accessors capture it by value and don't depend on the loop's variables, which end with each
// pass.
void SkinConfig::RegisterFields(Orvo::TypeRegistry& registry) {
    using Effect = Orvo::Ref<Core::VfxFollowerParticle>;
    auto b = registry.Register<SkinConfig>("SkinConfig");
    b.ORVO_FIELD(SkinConfig, skinSample).ORVO_FIELD(SkinConfig, headwear);
    // The five trail templates, authored flat as "trails.<limb>".
    for (auto [name, limb] :
         {std::pair{"trails.pelvis", &Trails::pelvis}, std::pair{"trails.footLeft", &Trails::footLeft},
          std::pair{"trails.footRight", &Trails::footRight}, std::pair{"trails.handLeft", &Trails::handLeft},
          std::pair{"trails.handRight", &Trails::handRight}})
        b.Property<Effect>(
            name, [limb](const SkinConfig& c) { return c.trails.*limb; },
            [limb](SkinConfig& c, Effect effect) { c.trails.*limb = effect; });
}

} // namespace Tumblix
