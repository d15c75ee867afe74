#include "game/level/Objects/Marker.h"

namespace Tumblix::Level::Objects {

void Marker::SetData(const Data& data) {
    LevelObject::SetData(data);
    type = data.additionalInfo.empty() ? MarkerType::None
                                       : Orvo::FromJsonText<SerializableData>(data.additionalInfo).type;
}

} // namespace Tumblix::Level::Objects
