/*
 * Tests object pooling from the single ObjectPool up to the shared PoolManager and the one-call
 * forms in ObjectPoolHelper. The manager finds or creates one pool per template, the pool hands
 * out parked copies or builds new ones, and PoolableObjectInfo on a copy leads back to its pool. A
 * pool finishes its setup in its first frame, so whether a test calls Frame before using it
 * changes the result. The first fixture uses scene objects as templates; the second adds template
 * assets loaded from JSON files.
 */
#include "framework/core/Pools/ObjectPool.h"
#include "engine/base/LogCapture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Clock.h"
#include "framework/core/AssetLinks/GUIDMapper.h"
#include "framework/core/AssetLinks/OrvoResourceLoaders.h"
#include "framework/core/AssetLinks/PathUtils.h"
#include "framework/core/Debug/BuildInfo.h"
#include "framework/core/Pools/IPoolCallback.h"
#include "framework/core/Pools/ObjectCloner.h"
#include "framework/core/Pools/ObjectPoolHelper.h"
#include "framework/core/Pools/PoolManager.h"
#include "framework/core/Pools/PoolableObjectInfo.h"
#include "framework/core/Pools/PoolableReference.h"
#include "framework/core/ServiceLocator/OrvoResources.h"
#include "tests/engine/resources/ContentFixture.h"
#include "tests/support/ProcessReset.h"

#include <gtest/gtest.h>

#include <string>

using namespace Modules::General;
using namespace Modules::General::Obsolete;

namespace {

std::string& Journal() {
    // A static, because probes are created by the engine and have no link to the fixture. It
    // outlives a single test, so the fixture's constructor clears it.
    static std::string journal;
    return journal;
}

// Appends the callback's name and the object's tag with a trailing space, so one string shows both
// which objects were called and in which order.
class CallbackProbe : public Orvo::Behaviour, public IPoolCallback {
public:
    std::string tag;
    void OnCreateFromPool() override { Journal() += "create:" + tag + " "; }
    void OnReturnToPool() override { Journal() += "return:" + tag + " "; }
    void OnPop() override { Journal() += "pop:" + tag + " "; }
    void OnPush() override { Journal() += "push:" + tag + " "; }
};

// Holds the template of what it fires, as a cannon does.
struct Launcher : Orvo::Behaviour {
    std::shared_ptr<const Orvo::Template> projectile;
};

struct ObjectPoolTest : ::testing::Test {
    // Comes first so that the process state is reset before the engine exists. clock in turn
    // precedes engine, which is built on it.
    Orvo::Testing::FreshProcessState fresh;
    Orvo::ManualClock clock;
    Orvo::Engine engine{clock};
    Orvo::LogCapture log;

    ObjectPoolTest() {
        BuildInfo::SetDebugBuild(true);
        // Makes the component and its field available under the names that the JSON templates
        // below use.
        Orvo::TypeRegistry::Global()
            .Register<CallbackProbe>("PoolTestCallbackProbe")
            .Field("tag", &CallbackProbe::tag);
        Orvo::TypeRegistry::Global()
            .Register<Launcher>("PoolTestLauncher")
            .Field("projectile", &Launcher::projectile);
        Journal().clear();
    }
    void Frame() {
        clock.Advance(0.02);
        engine.RunFrame();
    }
    Orvo::SceneObject& Template(const std::string& name = "Crate") {
        Orvo::SceneObject& t = engine.CreateObject(name);
        // A position away from the origin lets a test tell a copy placed like its template from
        // one left at zero or at the parking position.
        t.transform().SetPosition({1, 2, 3});
        return t;
    }
    bool Logged(const std::string& text) {
        for (auto& e : log.Entries())
            if (e.message.find(text) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(ObjectPoolTest, EmptyPoolMakesCopiesNamedAsTheTemplateAndHandsBackTheLastPushedFirst) {
    Orvo::SceneObject& crate = Template();
    ObjectPool& pool = PoolManager::Instance()->PoolForObject(crate);
    // Lets the pool start, so that copies pushed later are parked under the pool's own transform.
    Frame();
    Orvo::SceneObject* a = pool.Pop();
    Orvo::SceneObject* b = pool.Pop();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "Crate");
    EXPECT_EQ(b->name(), "Crate");
    EXPECT_EQ(a->transform().position(), Orvo::Vector3(1, 2, 3))
        << "a new copy stands where the template does";
    EXPECT_EQ(a->transform().parent(), nullptr);

    pool.Push(*a);
    // b goes on top of the stack, so the next Pop returns b and a stays parked.
    pool.Push(*b);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(b->transform().position(), ObjectPool::POOL_POSITION);
    // currentCount follows the parked copies, not those in use: 2 after both pushes, 1 after the
    // Pop below.
    EXPECT_EQ(pool.currentCount, 2);
    EXPECT_EQ(pool.Pop(), b);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FALSE(b->GetComponent<PoolableObjectInfo>()->inPool);
    EXPECT_EQ(b->transform().parent(), &pool.transform())
        << "a reused copy stays under its pool until placed";
    EXPECT_EQ(pool.currentCount, 1);
}

TEST_F(ObjectPoolTest, ReturningTwiceParksOnce) {
    Orvo::SceneObject& copy = ObjectPoolHelper::Clone(Template());
    ObjectPoolHelper::ReturnToPool(copy);
    ObjectPoolHelper::ReturnToPool(copy);
    ObjectPool* pool = copy.GetComponent<PoolableObjectInfo>()->GetPool();
    EXPECT_EQ(pool->GetStackLength(), 1);
    // A direct second push is refused as well, so the copy can never be handed out twice.
    pool->Push(copy);
    EXPECT_EQ(pool->GetStackLength(), 1);
    EXPECT_EQ(pool->Pop(), &copy);
    // The one parked entry has been taken, so this Pop has to build a new copy. Getting the same
    // object again would mean it had been parked twice.
    Orvo::SceneObject* next = pool->Pop();
    EXPECT_NE(next, &copy);
}

TEST_F(ObjectPoolTest, CopyWithoutPoolIsDestroyedOnReturn) {
    Orvo::SceneObject& crate = Template();
    Orvo::SceneObject& copy = ObjectPoolHelper::Clone(crate, false);
    EXPECT_EQ(copy.name(), "Crate");
    // Without this component nothing links the copy to a pool, which is why returning it destroys
    // it. The call did not create a pool for the template either.
    EXPECT_EQ(copy.GetComponent<PoolableObjectInfo>(), nullptr);
    EXPECT_EQ(PoolManager::Instance()->FindPool(crate), nullptr);
    Orvo::Ref<Orvo::SceneObject> ref(copy);
    ObjectPoolHelper::ReturnToPool(copy);
    // The Ref turns empty when its object is destroyed; the frame gives that destruction time to
    // happen.
    Frame();
    EXPECT_FALSE(ref);
}

TEST_F(ObjectPoolTest, ExhaustedPoolThatDoesNotExtendYieldsNothingAndCloneMakesAPlainCopy) {
    Orvo::SceneObject& crate = Template();
    ObjectPool& pool = PoolManager::Instance()->PoolForObject(crate);
    pool.autoExtend = false;
    // Nothing is parked and the pool may not grow, so callers of Pop must be ready for null.
    EXPECT_EQ(pool.Pop(), nullptr);
    bool called = false;
    Orvo::SceneObject& copy =
        ObjectPoolHelper::Clone(crate, true, [&](Orvo::SceneObject&) { called = true; });
    // Clone still returns an object, but one outside the pool, so returning it later would not
    // park it.
    EXPECT_EQ(copy.GetComponent<PoolableObjectInfo>(), nullptr);
    EXPECT_FALSE(called) << "the plain path does not run the pre-action";
}

TEST_F(ObjectPoolTest, PoolPushedBeforeItsFirstFrameParksUnderPoolObjectsRoot) {
    Orvo::SceneObject& crate = Template();
    ObjectPool& pool = PoolManager::Instance()->PoolForObject(crate);
    Orvo::SceneObject& copy = pool.CreateNewObject();
    // The pool has had no frame yet and its Parent is not set, so the copy goes under a separate
    // root object instead.
    pool.Push(copy);
    Orvo::Transform* parent = copy.transform().parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->name(), "PoolObjectsRoot");
    EXPECT_EQ(parent->parent(), nullptr);
    Frame();
    // From the first frame on, Parent is the pool's own transform, and copies parked later go
    // there.
    EXPECT_EQ(pool.Parent.Get(), &pool.transform());
    Orvo::SceneObject& later = pool.CreateNewObject();
    pool.Push(later);
    EXPECT_EQ(later.transform().parent(), &pool.transform());
}

TEST_F(ObjectPoolTest, OnDemandPoolSitsAtTheOriginUnderTheManager) {
    PoolManager* manager = PoolManager::Instance();
    // Moving the manager off the origin makes the position check meaningful: a pool that merely
    // had a zero local position would stand at (5, 5, 5).
    manager->transform().SetPosition({5, 5, 5});
    ObjectPool& pool = manager->PoolForObject(Template());
    EXPECT_EQ(pool.name(), "CratePool");
    EXPECT_EQ(pool.transform().parent(), &manager->transform());
    EXPECT_EQ(pool.transform().position(), Orvo::Vector3::zero());
    EXPECT_TRUE(pool.autoExtend);
    // Looking up the pool's own template leads back to the same pool, so no second one is made.
    EXPECT_EQ(&manager->PoolForObject(*pool.protoform), &pool);
}

TEST_F(ObjectPoolTest, PreInstantiatedCopiesAreParkedWhenThePoolStarts) {
    Orvo::SceneObject& crate = Template();
    ObjectPool& pool = PoolManager::Instance()->PoolForObject(crate);
    // Must be set before the first frame, because the copies are made when the pool starts.
    pool.preInstantiateCount = 3;
    Frame();
    EXPECT_EQ(pool.GetStackLength(), 3);
    EXPECT_EQ(pool.transform().childCount(), 3);
}

TEST_F(ObjectPoolTest, CallbacksRunAfterThePreActionOnActiveDescendantsThenOnTheCopy) {
    Orvo::SceneObject& crate = Template();
    crate.AddComponent<CallbackProbe>().tag = "root";
    Orvo::SceneObject& child = engine.activeScene().CreateObject("Lid", &crate.transform());
    child.AddComponent<CallbackProbe>().tag = "lid";
    Orvo::SceneObject& hidden = engine.activeScene().CreateObject("Hidden", &crate.transform());
    hidden.AddComponent<CallbackProbe>().tag = "hidden";
    // An inactive descendant receives no pool callbacks, so the tag "hidden" must not appear in
    // the journal.
    hidden.SetActive(false);

    Orvo::SceneObject& copy =
        ObjectPoolHelper::Clone(crate, true, [](Orvo::SceneObject&) { Journal() += "pre "; });
    // The pre-action runs before any callback. OnCreateFromPool then goes to the root and to Lid,
    // while OnPop reaches the copy's root alone.
    EXPECT_EQ(Journal(), "pre create:root create:lid pop:root ");
    Journal().clear();
    ObjectPoolHelper::ReturnToPool(copy);
    EXPECT_EQ(Journal(), "return:root return:lid push:root ");
}

TEST_F(ObjectPoolTest, DestroyedParkedCopyIsNeverHandedOut) {
    Orvo::SceneObject& crate = Template();
    ObjectPool& pool = PoolManager::Instance()->PoolForObject(crate);
    Orvo::SceneObject* a = pool.Pop();
    pool.Push(*a);
    Orvo::DestroyImmediate(*a);
    // The stack still had an entry for the destroyed copy. Pop has to discard it and build a new
    // one, which leaves the stack empty.
    Orvo::SceneObject* b = pool.Pop();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(pool.GetStackLength(), 0);
}

TEST_F(ObjectPoolTest, PlacedPoolsWithoutTemplateOrWithADuplicateAreLoggedAndNotMapped) {
    Orvo::SceneObject& crate = Template();
    Orvo::SceneObject& root = engine.CreateObject("Pools");
    // The pools are placed under root before the manager is added, because the manager takes up
    // the pools it finds below it.
    auto place = [&](const std::string& name, Orvo::SceneObject* protoform) -> ObjectPool& {
        auto& pool = engine.activeScene().CreateObject(name, &root.transform()).AddComponent<ObjectPool>();
        pool.protoform = Orvo::Ref<Orvo::SceneObject>(protoform);
        return pool;
    };
    ObjectPool& first = place("First", &crate);
    place("Second", &crate);
    ObjectPool& empty = place("Empty", nullptr);
    auto& manager = root.AddComponent<PoolManager>();
    EXPECT_EQ(PoolManager::Instance(), &manager);
    // All three pools are listed, although just First is mapped to a template: Second repeats the
    // template and Empty has none.
    EXPECT_EQ(manager.pools.size(), 3u);
    EXPECT_EQ(manager.FindPool(crate), &first);
    EXPECT_TRUE(Logged("Missing protoform in pool : Empty"));
    EXPECT_TRUE(Logged("Duplicate : Crate"));
    try {
        // The missing template is only logged when the manager is set up; it becomes an exception
        // once the pool is asked to build something.
        empty.CreateNewObject();
        FAIL() << "a pool without template cannot make copies";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Missing protoform in pool : Empty");
    }
    manager.RemoveObjectPool(&first);
    // Removing First drops its mapping as well, and Second does not move up to take its place.
    EXPECT_EQ(manager.FindPool(crate), nullptr);
    EXPECT_EQ(manager.pools.size(), 2u);
    // A null pool is accepted and ignored.
    manager.RemoveObjectPool(nullptr);
}

TEST_F(ObjectPoolTest, AfterTheManagersSceneGoesANewManagerMakesNewPools) {
    Orvo::Scene& level = engine.CreateScene("Level");
    // Makes Level the active scene before the manager is first asked for, so the manager and its
    // pool are created in Level and go away with it.
    engine.SetActiveScene(level);
    Orvo::SceneObject& crate = engine.CreateObject("Crate");
    engine.DontDestroyOnLoad(crate);
    PoolManager* first = PoolManager::Instance();
    Orvo::Ref<ObjectPool> oldPool(&first->PoolForObject(crate));
    Orvo::SceneObject& inUse = *oldPool->Pop();
    // The template and this copy are kept out of Level, so they survive the unloading that
    // destroys the pool.
    engine.DontDestroyOnLoad(inUse);

    engine.SetActiveScene(engine.bootScene());
    engine.UnloadScene(level);
    Frame();
    EXPECT_FALSE(oldPool) << "the old pool died with its scene";
    PoolManager* second = PoolManager::Instance();
    ASSERT_NE(second, nullptr);
    // The new manager starts without the old mappings, although the template itself is still
    // alive.
    EXPECT_EQ(second->FindPool(crate), nullptr);
    ObjectPool& newPool = second->PoolForObject(crate);
    EXPECT_EQ(&newPool.sceneObject().scene(), &engine.bootScene());
    // A copy whose pool died stays where it is.
    ObjectPoolHelper::ReturnToPool(inUse);
    // With its pool gone there is nowhere to park the copy, so the return neither deactivates nor
    // destroys it.
    EXPECT_TRUE(inUse.activeSelf());
}

TEST_F(ObjectPoolTest, CheckPoolAttachesATemplateToItsPool) {
    Orvo::SceneObject& crate = Template();
    auto& info = crate.AddComponent<PoolableObjectInfo>();
    EXPECT_EQ(info.poolReference.Get(), nullptr);
    // A component added by hand has no pool yet. Asking for one creates it with this very object
    // as the template, and copies made later refer to the same pool.
    ObjectPool* pool = info.GetPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->protoform.Get(), &crate);
    Orvo::SceneObject& copy = ObjectPoolHelper::Clone(crate);
    EXPECT_EQ(copy.GetComponent<PoolableObjectInfo>()->poolReference.Get(), pool);
}

TEST_F(ObjectPoolTest, PoolableReferenceForgetsAComponentOnceItsObjectIsRecycled) {
    Orvo::SceneObject& crate = Template();
    crate.AddComponent<CallbackProbe>();
    Orvo::SceneObject& copy = ObjectPoolHelper::Clone(crate);
    auto* probe = copy.GetComponent<CallbackProbe>();
    PoolableReference<CallbackProbe> ref(probe);
    EXPECT_EQ(ref.Get(), probe);
    // Copied while the component is still in use, so that one reference is read after parking and
    // the other after reuse.
    PoolableReference<CallbackProbe> kept(ref);
    ObjectPoolHelper::ReturnToPool(copy);
    EXPECT_EQ(ref.Get(), nullptr) << "parked";
    ObjectPoolHelper::Clone(crate);
    // The Clone above takes the parked object out again, so the component is alive at the same
    // address. The reference stays empty all the same, because it stands for one use of the object
    // and not for its memory.
    EXPECT_EQ(kept.Get(), nullptr) << "reused for someone else";

    auto& plain = engine.CreateObject("Plain").AddComponent<CallbackProbe>();
    PoolableReference<CallbackProbe> strict;
    strict.Set(&plain);
    EXPECT_TRUE(Logged("Object for PoolableReference must be poolable"));
    // The strict form logs the complaint but still keeps the component.
    EXPECT_EQ(strict.Get(), &plain);
    PoolableReference<CallbackProbe> lenient;
    lenient.Set(&plain, true);
    EXPECT_EQ(lenient.Get(), &plain);
    lenient.Set(nullptr);
    EXPECT_EQ(lenient.Get(), nullptr);
}

struct TemplateAssetPoolTest : ObjectPoolTest {
    Orvo::Testing::TempContent content;
    TemplateAssetPoolTest() {
        // Ball is an asset with its own position and tag. Cannon refers to it by path, and Fort
        // holds a Cannon as a child, so three separately placed launchers can end up with the same
        // projectile.
        content.Write("Figures/Ball.json", R"({"name": "Ball", "position": {"x": 0, "y": 4, "z": 0},
            "components": [{"type": "PoolTestCallbackProbe", "fields": {"tag": "ball"}}]})");
        content.Write("Objects/Cannon.json", R"({"name": "Cannon", "components": [{"type": "PoolTestLauncher",
            "fields": {"projectile": {"template": "Figures/Ball"}}}]})");
        // Another object kind that places a cannon of its own.
        content.Write("Objects/Fort.json",
                      R"({"name": "Fort", "children": [{"template": "Objects/Cannon"}]})");
    }
    Launcher& Place(const char* path) {
        auto t = Orvo::Template::Load(path);
        Orvo::SceneObject* o = t ? Orvo::Instantiate(*t, engine.activeScene()) : nullptr;
        // Throws because callers use the returned reference directly; a path that cannot be placed
        // has to stop the test here.
        if (!o)
            throw std::runtime_error(std::string("cannot place ") + path);
        // Searches the children too, since in Fort the launcher sits on the nested cannon.
        return *o->GetComponentInChildren<Launcher>();
    }
};

TEST_F(TemplateAssetPoolTest, EveryHolderOfATemplateAssetSharesOnePool) {
    Launcher& first = Place("Objects/Cannon");
    Launcher& second = Place("Objects/Cannon");
    Launcher& fortCannon = Place("Objects/Fort");
    PoolManager* manager = PoolManager::Instance();
    // The key is the template asset and not the launcher holding it, so the launchers below reach
    // this same pool.
    ObjectPool& pool = manager->PoolForObject(first.projectile);
    EXPECT_EQ(&manager->PoolForObject(second.projectile), &pool);
    EXPECT_EQ(&manager->PoolForObject(fortCannon.projectile), &pool);
    EXPECT_EQ(manager->pools.size(), 1u);
    EXPECT_EQ(pool.name(), "BallPool");
    Frame();

    Orvo::SceneObject* ball = pool.Pop();
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->name(), "Ball");
    EXPECT_EQ(ball->transform().position(), Orvo::Vector3(0, 4, 0)) << "built where the template puts it";
    EXPECT_EQ(Journal(), "create:ball pop:ball ");
    ObjectPoolHelper::ReturnToPool(*ball);
    EXPECT_EQ(manager->PoolForObject(fortCannon.projectile).Pop(), ball) << "the fort's cannon reuses it";
    ObjectPoolHelper::ReturnToPool(*ball);
    // The parked ball is handed out again. It is then in use, so the next Clone has to build
    // another one.
    EXPECT_EQ(ObjectPoolHelper::Clone(second.projectile), ball) << "the one-call form takes the same pool";
    EXPECT_EQ(ObjectPoolHelper::Clone(second.projectile)->name(), "Ball");
    EXPECT_EQ(manager->pools.size(), 1u);
    // An empty template pointer is refused with an exception rather than given a pool of its own.
    EXPECT_THROW(manager->PoolForObject(std::shared_ptr<const Orvo::Template>()), std::invalid_argument);
}

TEST_F(TemplateAssetPoolTest, ATemplateNamedByAssetIdIsTheOneItsPathNames) {
    // Maps the id to a full asset path; the loaders have to reduce it to the same asset that
    // Cannon names as "Figures/Ball".
    content.Write("StreamingAssets/guids", R"({"ball": "Assets/Game/Resources/Figures/Ball.json"})");
    content.Write("Objects/Mortar.json", R"({"name": "Mortar", "components": [{"type": "PoolTestLauncher",
        "fields": {"projectile": {"templateGuid": "ball"}}}]})");
    PathUtils::SetDataRoot("");
    Orvo::Testing::ResetProcessState();
    OrvoResourceLoaders::Install();
    // The hooks and the resolver are process-wide. Clearing them in a destructor also covers an
    // early exit, for example when Place throws.
    struct Uninstall {
        ~Uninstall() {
            ServiceLocator::OrvoResources::SetHooks({});
            Orvo::Template::SetGuidResolver(nullptr);
        }
    } uninstall;
    Launcher& mortar = Place("Objects/Mortar");
    Launcher& cannon = Place("Objects/Cannon");
    // Compares the pointers, so both launchers must hold one loaded template and not two equal
    // ones.
    EXPECT_EQ(mortar.projectile, cannon.projectile);
    PoolManager* manager = PoolManager::Instance();
    EXPECT_EQ(&manager->PoolForObject(mortar.projectile), &manager->PoolForObject(cannon.projectile));
}

TEST_F(TemplateAssetPoolTest, AnAssetThatCannotBeBuiltYieldsNothingAndIsReportedOnce) {
    content.Write(
        "Figures/Broken.json",
        R"({"name": "Broken", "components": [{"type": "PoolTestCallbackProbe", "fields": {"tag": 5}}]})");
    // tag is text but the file gives the number 5. Loading accepts that, and the failure appears
    // only when a copy is built.
    auto broken = Orvo::Template::Load("Figures/Broken");
    ASSERT_TRUE(broken) << "a field's value kind is only known when set";
    // Emptied so that the count below covers this one Pop alone.
    log.Clear();
    EXPECT_EQ(PoolManager::Instance()->PoolForObject(broken).Pop(), nullptr);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(Logged("Template 'Figures/Broken' could not be built"));
    log.Clear();
    // Clone must not fall back to a plain copy here: that would try to build the same broken asset
    // again and log a second entry.
    EXPECT_EQ(ObjectPoolHelper::Clone(broken), nullptr);
    EXPECT_EQ(log.Entries().size(), 1u) << "not again through a plain copy";
}

TEST_F(TemplateAssetPoolTest, APlacedPoolServesTheAssetItNames) {
    // The scene file names PoolManager and ObjectPool as component types, so these must be
    // registered before it is loaded.
    ObjectCloner::EnsureTypesRegistered();
    content.Write("Scenes/Level.json",
                  R"({"objects": [{"name": "PoolManager", "components": [{"type": "PoolManager"}],
        "children": [{"name": "Balls", "components": [{"type": "ObjectPool", "fields": {
            "protoformAsset": {"template": "Figures/Ball"}, "preInstantiateCount": 2}}]}]}]})");
    Orvo::Scene* level = engine.LoadScene("Scenes/Level");
    ASSERT_TRUE(level);
    engine.SetActiveScene(*level);
    PoolManager* manager = PoolManager::Instance();
    // The manager placed in the scene is used, and no second one is created beside it.
    ASSERT_EQ(&manager->sceneObject().scene(), level);
    ObjectPool* placed = manager->FindPool(*Orvo::Template::Load("Figures/Ball"));
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->name(), "Balls");
    Frame();
    // The pool's first frame made the two copies that preInstantiateCount asks for.
    EXPECT_EQ(placed->GetStackLength(), 2);
    // A cannon placed later gets the pool called "Balls" from the scene, not a new one made on
    // demand.
    EXPECT_EQ(&manager->PoolForObject(Place("Objects/Cannon").projectile), placed);
}

} // namespace
