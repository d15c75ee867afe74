#include "framework/pools/PoolManager.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Clock.h"
#include "framework/pools/IPoolRestorable.h"
#include "tests/support/ProcessReset.h"

#include <gtest/gtest.h>

using namespace Modules::General::Pool;

namespace {

class Counter : public Orvo::Behaviour, public IPoolRestorable {
public:
    int restored = 0;
    void Restore() override { ++restored; }
};

struct Bullet {
    int damage = 7;
};

struct UnitPoolTest : ::testing::Test {
    Orvo::Testing::FreshProcessState fresh;
    Orvo::ManualClock clock;
    Orvo::Engine engine{clock};
    Orvo::SceneObject* crate = nullptr;

    UnitPoolTest() {
        Orvo::TypeRegistry::Global().Register<Counter>("UnitPoolTestCounter");
        crate = &engine.CreateObject("Crate");
        crate->AddComponent<Counter>();
    }
    void Frame() {
        clock.Advance(0.02);
        engine.RunFrame();
    }
    Pool& pool() { return PoolManager::Instance().Pool(); }
};

TEST_F(UnitPoolTest, AnchorsAreMadeOnceWithIdleInactive) {
    PoolManager& manager = PoolManager::Instance();
    Orvo::Transform* work = manager.WorkAnchor();
    Orvo::Transform* idle = manager.IdleAnchor();
    ASSERT_TRUE(work && idle);
    EXPECT_EQ(work->name(), "Work");
    EXPECT_EQ(idle->name(), "Idle");
    EXPECT_EQ(work->parent(), idle->parent());
    EXPECT_EQ(work->parent()->name(), "PoolManager");
    EXPECT_TRUE(work->sceneObject().activeSelf());
    EXPECT_FALSE(idle->sceneObject().activeSelf());
}

TEST_F(UnitPoolTest, IdleUnitsAreReusedOldestFirst) {
    Orvo::SceneObject* a = pool().TakeScenePiece(*crate);
    Orvo::SceneObject* b = pool().TakeScenePiece(*crate);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool().CreatedCount(), 2);
    EXPECT_EQ(a->transform().parent(), PoolManager::Instance().WorkAnchor());
    EXPECT_TRUE(pool().Restore(a));
    EXPECT_TRUE(pool().Restore(b));
    EXPECT_EQ(a->transform().parent(), PoolManager::Instance().IdleAnchor());
    EXPECT_FALSE(a->activeInHierarchy()) << "hidden by its anchor";
    EXPECT_TRUE(a->activeSelf()) << "without being switched off itself";
    EXPECT_EQ(pool().TakeScenePiece(*crate), a);
    EXPECT_EQ(pool().TakeScenePiece(*crate), b);
    EXPECT_EQ(pool().CreatedCount(), 2);
}

TEST_F(UnitPoolTest, GivingBackAnIdleUnitChangesNothing) {
    Orvo::SceneObject* a = pool().TakeScenePiece(*crate);
    auto* counter = a->GetComponent<Counter>();
    pool().Restore(a);
    pool().Restore(a);
    EXPECT_EQ(counter->restored, 1);
    UnitGroup& group = pool().GetUnitGroup<Orvo::SceneObject>(crate);
    EXPECT_EQ(group.idleList.size(), 1u);
    EXPECT_TRUE(group.workList.empty());
    int outsider = 0;
    EXPECT_FALSE(pool().Restore(&outsider));
}

TEST_F(UnitPoolTest, RestoringComponentsCanBeSwitchedOff) {
    pool().SetRestoreComponentsForObject<Orvo::SceneObject>(crate, false);
    Orvo::SceneObject* a = pool().TakeScenePiece(*crate);
    pool().Restore(a);
    EXPECT_EQ(a->GetComponent<Counter>()->restored, 0);
    pool().SetRestoreComponentsByDefault(true, true);
    pool().TakeScenePiece(*crate);
    pool().Restore(a);
    EXPECT_EQ(a->GetComponent<Counter>()->restored, 1);
}

TEST_F(UnitPoolTest, ComponentUnitIsTheCopysFirstComponent) {
    Orvo::Component* c = pool().TakeObject<Orvo::Component>(crate);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(&c->sceneObject(), crate);
    EXPECT_TRUE(pool().Restore(c));
    EXPECT_EQ(c->transform().parent(), PoolManager::Instance().IdleAnchor());
}

TEST_F(UnitPoolTest, PlainUnitsHaveNoTemplateAndNoSceneObject) {
    Pool& bullets = PoolManager::Instance().MakePool("Bullets");
    Bullet* a = bullets.TakeObject<Bullet>(static_cast<const void*>(nullptr));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->damage, 7);
    UnitGroup& group = bullets.GetUnitGroup<Bullet>(static_cast<const void*>(nullptr));
    EXPECT_EQ(group.template_.Get(), nullptr);
    ASSERT_FALSE(group.workList.empty());
    EXPECT_EQ(group.workList.front()->GetTargetGo(), nullptr);
    EXPECT_TRUE(bullets.Restore(a));
    EXPECT_EQ(group.idleList.size(), 1u);
    EXPECT_EQ(bullets.TakeObject<Bullet>(static_cast<const void*>(nullptr)), a);
    // The same group asked for another type hands out nothing.
    bullets.Restore(a);
    EXPECT_EQ(bullets.TakeObject<int>(static_cast<const void*>(nullptr)), nullptr);
}

TEST_F(UnitPoolTest, ClearDropsIdleGroupsAndKeepsGroupsWithUnitsInUse) {
    Orvo::SceneObject* a = pool().TakeScenePiece(*crate);
    Orvo::Ref<Orvo::SceneObject> aRef(a);
    pool().Restore(a);
    EXPECT_TRUE(pool().Clear(false));
    EXPECT_TRUE(pool().poolCache.empty());
    EXPECT_EQ(pool().CreatedCount(), 0);
    Frame();
    EXPECT_FALSE(aRef);

    Orvo::SceneObject* b = pool().TakeScenePiece(*crate);
    pool().TakeScenePiece(*crate);
    pool().Restore(b);
    EXPECT_FALSE(pool().Clear(false));
    EXPECT_EQ(pool().CreatedCount(), 1);
    EXPECT_EQ(pool().poolCache.size(), 1u);
    PoolManager::Instance().ClearPool("Pool", true);
    EXPECT_EQ(PoolManager::Instance().GetPool("Pool"), nullptr);
}

TEST_F(UnitPoolTest, SecondTemplateForAGroupIsRefused) {
    UnitGroup& group = pool().GetUnitGroup<Orvo::SceneObject>(crate);
    Orvo::SceneObject& other = engine.CreateObject("Other");
    group.SetTemplate(&other);
    EXPECT_EQ(group.template_.Get(), crate);
}

TEST_F(UnitPoolTest, AnchorsAreMadeAgainWhenTheirSceneHasGone) {
    Orvo::Scene& level = engine.CreateScene("Level");
    engine.SetActiveScene(level);
    PoolManager& manager = PoolManager::Instance();
    EXPECT_EQ(&manager.WorkAnchor()->sceneObject().scene(), &level);
    engine.SetActiveScene(engine.bootScene());
    engine.UnloadScene(level);
    Frame();
    Orvo::SceneObject* piece = manager.Pool().TakeScenePiece(*crate);
    ASSERT_NE(manager.WorkAnchor(), nullptr);
    EXPECT_EQ(piece->transform().parent(), manager.WorkAnchor());
    EXPECT_EQ(&manager.WorkAnchor()->sceneObject().scene(), &engine.bootScene());
    EXPECT_FALSE(manager.IdleAnchor()->sceneObject().activeSelf());
}

} // namespace
