/*
 * Adds to the common record a marker kind read from the object's settings text.
 */
#include "game/level/Objects/Marker.h"

#include "engine/scene/TypeRegistry.h"
namespace Tumblix::Level::Objects {

void Marker::SetData(const Data& data) {
    LevelObject::SetData(data);
    // Assigned in both cases, so a pooled marker does not keep the kind of its previous level.
    type = data.additionalInfo.empty() ? MarkerType::None
                                       : Orvo::FromJsonText<SerializableData>(data.additionalInfo).type;
}

void Marker::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<Marker>("Marker").Inherit<LevelObject>();
}

} // namespace Tumblix::Level::Objects
