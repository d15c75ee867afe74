/*
 * Adds to whatever fixture it is given a way to take a level object out of the catalogue by index
 * and fill it from a record. The constructor registers engine, runtime and level types before a
 * test body runs, and Place relies on that. Place does not start the object, so a test can still
 * set links or delays before calling StartGame.
 */
#pragma once

#include "engine/EngineRegistration.h"
#include "engine/scene/Template.h"
#include "game/level/LevelTypes.h"
#include "game/level/Levels/LevelObjectsContainer.h"
#include "game/runtime/RuntimeTypes.h"
#include "tests/game/level/PhysicalSystem/PhysicalSystemFixture.h"

#include <string>

namespace Tumblix::Testing {

// Level objects taken from the shipped catalogue, placed from a record as a level places them.
template <class Base>
struct CatalogueObjects : Base {
    CatalogueObjects() {
        Orvo::RegisterEngineTypes();
        Core::RegisterRuntimeTypes();
        Level::RegisterLevelTypes();
    }

    // T may be the object's own class or a base of it, as the cast looks at the real type.
    template <class T>
    T& Place(int index, Orvo::Vector3 at, std::string additionalInfo = {}, bool isActive = true,
             Orvo::Vector3 rotation = {}) {
        Level::LevelObject* object = Level::LevelObjectsContainer::Asset().Get(index);
        EXPECT_NE(object, nullptr) << index;
        T* kind = dynamic_cast<T*>(object);
        EXPECT_NE(kind, nullptr) << index;
        Level::LevelObject::Data data;
        data.index = index;
        data.position = at;
        data.rotation = rotation;
        data.IsLockZ = true;
        data.isActive = isActive;
        data.additionalInfo = std::move(additionalInfo);
        kind->SetData(data);
        return *kind;
    }
};

} // namespace Tumblix::Testing
