/*
 * Runs the scene, transform, routine and material helpers, most of them against a live engine. The
 * fixture builds the chain Figure, Body, Arm on a manual clock, so a test decides itself when a
 * frame runs. Searches are checked for their direction and for how they treat inactive objects,
 * the recursive setters for reaching the deepest child.
 */
#include "framework/core/Extensions/ScenePieceExtension.h"

#include "engine/render/MeshDrawer.h"
#include "engine/scene/Engine.h"
#include "engine/time/Clock.h"
#include "framework/core/Extensions/AsyncOperationExtension.h"
#include "framework/core/Extensions/MaterialExtension.h"
#include "framework/core/Extensions/OrvoClassesExtension.h"
#include "framework/core/Singletons/OrvoSingleton.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "tests/support/ProcessReset.h"

#include <gtest/gtest.h>

namespace {

struct Marker : Orvo::Behaviour {};

// Members are built in declaration order: the process state is reset first, then come the clock,
// the engine that refers to it, and the objects, parent before child. Destruction runs in reverse,
// so the engine goes before its clock.
struct Hierarchy : ::testing::Test {
    Orvo::Testing::FreshProcessState fresh;
    Orvo::ManualClock clock;
    Orvo::Engine engine{clock};
    Orvo::SceneObject& root = engine.CreateObject("Figure");
    Orvo::SceneObject& body = engine.CreateObject("Body", &root.transform());
    Orvo::SceneObject& arm = engine.CreateObject("Arm", &body.transform());

    // The clock moves before the frame runs, so that the frame already sees the new time.
    void Frame() {
        clock.Advance(0.02);
        engine.RunFrame();
    }
};

} // namespace

TEST_F(Hierarchy, SearchesDownFindInactiveChildrenOnlyWhenAsked) {
    Marker& onArm = arm.AddComponent<Marker>();
    // Switching off the body also hides the arm below it from searches that skip inactive objects.
    body.SetActive(false);
    EXPECT_EQ(ScenePieceExtension::FindComponentInChildren<Marker>(&root), &onArm);
    // Starts non-null, so the check below proves that a failed search clears the reference.
    Marker* found = &onArm;
    EXPECT_FALSE(ScenePieceExtension::TryGetComponentInChildren(root, found));
    EXPECT_EQ(found, nullptr);
    std::vector<Marker*> all;
    Marker& onRoot = root.AddComponent<Marker>();
    ScenePieceExtension::FindComponentsInChildren(&root, all);
    // The list form counts the object itself and inactive children, parent before child.
    EXPECT_EQ(all, (std::vector<Marker*>{&onRoot, &onArm}));
    EXPECT_EQ(ScenePieceExtension::FindComponentInChildren<Marker>(nullptr), nullptr);
}

TEST_F(Hierarchy, OnlyInParentSkipsTheObjectItselfAndInactiveAncestors) {
    arm.AddComponent<Marker>();
    Marker& onBody = body.AddComponent<Marker>();
    Marker& onRoot = root.AddComponent<Marker>();
    EXPECT_EQ(ScenePieceExtension::GetComponentOnlyInParent<Marker>(arm), &onBody);
    body.SetActive(false); // the arm's parent goes inactive, and the root stays active
    EXPECT_EQ(ScenePieceExtension::GetComponentOnlyInParent<Marker>(arm), &onRoot);
    // The root has no parent, and its own Marker does not count.
    EXPECT_EQ(ScenePieceExtension::GetComponentOnlyInParent<Marker>(root), nullptr);

    Marker* held = nullptr;
    EXPECT_EQ(&ScenePieceExtension::GetRequiredComponent(arm, held), arm.GetComponent<Marker>());
    // No Marker here yet, so the call below adds one and hands it back through the reference; the
    // arm above kept the one it had.
    Orvo::SceneObject& bare = engine.CreateObject("Bare");
    Marker* added = nullptr;
    ScenePieceExtension::GetRequiredComponent(bare, added);
    EXPECT_EQ(added, bare.GetComponent<Marker>());
}

TEST_F(Hierarchy, LayersAndSortingReachTheWholeHierarchy) {
    auto& rootRenderer = root.AddComponent<Orvo::MeshDrawer>();
    auto& armRenderer = arm.AddComponent<Orvo::MeshDrawer>();
    armRenderer.sortingOrder = 7;
    ScenePieceExtension::SetLayerRecursively(&root, 5);
    EXPECT_EQ(arm.layer(), 5);
    EXPECT_EQ(body.layer(), 5);
    ScenePieceExtension::SetSortingLayerRecursively(&root, 2);
    EXPECT_EQ(rootRenderer.sortingLayer, 2);
    EXPECT_EQ(armRenderer.sortingLayer, 2);
    EXPECT_EQ(armRenderer.sortingOrder, 7); // no order given: orders stay
    ScenePieceExtension::SetSortingLayerRecursively(&root, 3, 1);
    EXPECT_EQ(armRenderer.sortingOrder, 1);
    ScenePieceExtension::SetLayerRecursively(nullptr, 5);
}

TEST_F(Hierarchy, TransformsResetNameAndScale) {
    EXPECT_EQ(TransformExtension::FullTransformName(arm.transform()), "/Figure/Body/Arm");
    EXPECT_EQ(TransformExtension::FullTransformName(root.transform()), "/Figure");

    root.transform().SetLocalScale({4, 1, 1});
    // The root is scaled by 4 along x, so a global 2 needs a local 2 / 4 = 0.5 there. Along y and
    // z the parent scale is 1 and the local value stays 2.
    OrvoClassesExtension::SetGlobalScale(body.transform(), {2, 2, 2});
    EXPECT_FLOAT_EQ(body.transform().localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(body.transform().localScale().y, 2.0f);
    EXPECT_FLOAT_EQ(body.transform().localScale().z, 2.0f);

    TransformExtension::SetGlobalPositionY(arm.transform(), 3);
    EXPECT_FLOAT_EQ(arm.transform().position().y, 3);
    // The second argument becomes the local z, while x and y go to 0 and the scale to 1.
    OrvoClassesExtension::LocalReset(arm.transform(), 2);
    EXPECT_EQ(arm.transform().localPosition(), Orvo::Vector3(0, 0, 2));
    EXPECT_EQ(arm.transform().localScale(), Orvo::Vector3(1, 1, 1));

    // A plain transform is no UI rectangle: left alone.
    arm.transform().SetLocalScale({3, 3, 3});
    OrvoClassesExtension::FillParent(arm);
    EXPECT_EQ(arm.transform().localScale(), Orvo::Vector3(3, 3, 3));
}

TEST_F(Hierarchy, RoutinesCallBackWhenDoneAndOnlyTheirOwnStop) {
    int finished = 0;
    int steps = 0;
    // Returning true asks for another step. The first step runs inside StartRoutine; the third
    // gives 3 < 3, which is false, so the routine ends and calls back.
    AsyncOperationExtension::StartRoutine([&] { return ++steps < 3; }, [&] { ++finished; });
    EXPECT_EQ(steps, 1);
    bool done = true;
    AsyncOperationExtension::StartWaiting([&] { return done; }, [&] { ++finished; });
    EXPECT_EQ(finished, 1); // already done: before StartRoutine returned
    for (int i = 0; i < 3; ++i)
        Frame();
    // A finished routine that was still stepped would push this past 3.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(finished, 2);

    done = false;
    Orvo::RoutineHandle waiting =
        AsyncOperationExtension::StartWaiting([&] { return done; }, [&] { ++finished; });
    AsyncOperationExtension::StopRoutine(Orvo::RoutineHandle{999999}); // not started here: nothing
    AsyncOperationExtension::StopRoutine(waiting);
    // Fulfilled only after the stop: a wait still running would call back in the next frame and
    // raise finished to 3.
    done = true;
    Frame();
    EXPECT_EQ(finished, 2);
}

TEST(MaterialExtension, TheLightmapSlotIsLightmapThenAO) {
    Orvo::Material plain;
    EXPECT_FALSE(MaterialExtension::IsAOMaterial(plain));
    EXPECT_EQ(MaterialExtension::GetLightmapTexture(plain), nullptr);
    auto texture = std::make_shared<Orvo::Texture>(4, 4);
    // This material has no slot for a lightmap, so the texture is dropped and the getter still
    // gives null.
    MaterialExtension::SetLightmapTexture(plain, texture);
    EXPECT_EQ(MaterialExtension::GetLightmapTexture(plain), nullptr);

    Orvo::Material ao;
    // Setting the property even to null makes it exist, and its presence, not a texture in it,
    // marks an AO material.
    ao.SetTexture("_AO", nullptr);
    EXPECT_TRUE(MaterialExtension::IsAOMaterial(ao));
    MaterialExtension::SetLightmapTexture(ao, texture);
    EXPECT_EQ(MaterialExtension::GetLightmapTexture(ao), texture);
}
