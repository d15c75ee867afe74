#pragma once

#include "engine/json/Json.h"
#include "game/level/Objects/LevelObject.h"

#include <cstdint>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::Level::Objects {

enum class MarkerType : std::int32_t { None = 0, Tutorial = 1 };

// An invisible object whose kind tells the level where a tutorial points.
class Marker : public LevelObject {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    struct SerializableData {
        MarkerType type = MarkerType::None;

        ORVO_JSON_FIELDS(SerializableData, type)
    };

    MarkerType Type() const { return type; }

    // Throws Orvo::JsonError for malformed settings text; empty text means no settings.
    void SetData(const Data& data) override;

private:
    MarkerType type = MarkerType::None;
};

} // namespace Tumblix::Level::Objects
