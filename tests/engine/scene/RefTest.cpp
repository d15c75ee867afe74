/*
 * Checks that a Ref reads as null once its target has been destroyed, even when another object has
 * since taken the target's slot, and that comparison and hashing go by the object referred to.
 * Destroy is deferred, so the first test needs a Step before the refs turn null, whereas
 * DestroyImmediate in the second needs none.
 */
#include "engine/scene/Ref.h"
#include "tests/engine/scene/SceneFixture.h"

#include <unordered_set>

using namespace Orvo;
using namespace Orvo::Testing;

namespace {
struct Thing : Behaviour {};
struct RefTest : SceneFixture {};
} // namespace

TEST_F(RefTest, ReadsNullOnceTheTargetIsDestroyed) {
    SceneObject& o = scene.CreateObject("o");
    Thing& thing = o.AddComponent<Thing>();
    Ref<SceneObject> object(o);
    Ref<Thing> component(thing);
    Ref<Behaviour> asBase = component;
    Ref<Component> viaBase = asBase;
    EXPECT_EQ(object.Get(), &o);
    EXPECT_EQ(viaBase.As<Thing>().Get(), &thing);
    EXPECT_EQ(viaBase.As<Transform>(), nullptr);

    Destroy(o);
    EXPECT_TRUE(object) << "alive until the end of the frame";
    Step();
    EXPECT_TRUE(object == nullptr);
    EXPECT_TRUE(component == nullptr);
    EXPECT_TRUE(asBase == nullptr);
    EXPECT_FALSE(viaBase);
    EXPECT_EQ(viaBase.As<Thing>(), nullptr);
}

TEST_F(RefTest, ASlotReusedByANewObjectDoesNotRevive) {
    Ref<SceneObject> old(scene.CreateObject("old"));
    DestroyImmediate(*old);
    SceneObject& fresh = scene.CreateObject("fresh"); // takes the freed slot
    Ref<SceneObject> now(fresh);
    // Equal slots make the next two checks meaningful: a comparison by slot number alone would let
    // old pass for now.
    EXPECT_EQ(old.rawSlot(), now.rawSlot());
    EXPECT_TRUE(old == nullptr);
    EXPECT_FALSE(old == now);
}

TEST_F(RefTest, EqualityIsIdentityAndWorksAsAKey) {
    SceneObject& a = scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b");
    Ref<SceneObject> ra(a), ra2(&a), rb(b), none;
    EXPECT_TRUE(ra == ra2);
    EXPECT_FALSE(ra == rb);
    EXPECT_TRUE(none == nullptr);
    std::unordered_set<Ref<SceneObject>> set{ra, ra2, rb};
    // ra and ra2 refer to a, so three refs leave two entries.
    EXPECT_EQ(set.size(), 2u);
    static_assert(sizeof(Ref<SceneObject>) == 8);
}
