/*
 * Registers the engine's types twice in a row, then looks up one component name after another in
 * the global registry, printing the name of any that is not found.
 */
#include "engine/EngineRegistration.h"
#include "engine/scene/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace Orvo;

TEST(EngineRegistration, OneCallRegistersEveryModulesTypes) {
    RegisterEngineTypes();
    RegisterEngineTypes(); // again is harmless
    for (const char* name :
         {"Rigidbody", "BoxCollider", "HingeJoint", "Camera", "MeshDrawer", "SpriteRenderer", "LineRenderer",
          "ParticleDrawer", "TrailStripRenderer", "ParticleSystem", "TrailRenderer", "SoundEmitter",
          "Animator", "UiCanvas", "UiButton"})
        EXPECT_NE(TypeRegistry::Global().Find(name), nullptr) << name;
}
