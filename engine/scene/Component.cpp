/*
 * Forwards to the owning object, so both accessors need an attached component.
 */
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Orvo {

Transform& Component::transform() const {
    return owner->transform();
}

const std::string& Component::name() const {
    return owner->name();
}

} // namespace Orvo
