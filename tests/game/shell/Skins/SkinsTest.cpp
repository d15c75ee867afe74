/*
 * Covers the skin catalogue from remote record to dressed figure. Prices and availability come
 * from the recording Firebase or the shipped defaults, GetConfig supplies the material, headwear
 * and trails of a skin, and CharacterView and Trails put them on scene objects. The figures and
 * limbs are built by hand, so each expected parent, layer and position can be read from the test
 * itself.
 */
#include "game/shell/Skins/Skins.h"

#include "engine/render/MeshDrawer.h"
#include "game/shell/Rules/FreeSkin.h"
#include "game/shell/Rules/SuperZubboConfig.h"
#include "game/shell/Skins/CharacterView.h"
#include "game/shell/Skins/SkinConfig.h"
#include "game/shell/Skins/Trails.h"
#include "tests/game/shell/ShellFixture.h"

#include <set>

namespace {

using Tumblix::CharacterView;
using Tumblix::RemoteKeys;
using Tumblix::SkinConfig;
using Tumblix::SkinPurchase;
using Tumblix::Skins;
using Tumblix::SkinType;

using SkinsTest = Tumblix::Testing::ShellFixture;

TEST_F(SkinsTest, TheRemoteRecordSetsPriceStarsAndAvailabilityByAnalyticsKey) {
    // The ids are analytics keys: "pirate" lands on Skin3 and "ninja" on Skin2. A value in remote
    // replaces the shipped default for that key as a whole, so Skin4, which this list leaves out,
    // ends up disabled and free of cost.
    firebase->remote[RemoteKeys::Skins] = R"([{"id":"pirate","enable":true,"cost":250,"need_stars":12},
        {"id":"ninja","enable":false,"cost":99,"need_stars":0}])";
    const SkinPurchase* pirate = Skins::GetPurchase(SkinType::Skin3);
    ASSERT_NE(pirate, nullptr);
    EXPECT_TRUE(pirate->isEnabled);
    EXPECT_EQ(pirate->price, 250);
    EXPECT_EQ(pirate->needStars, 12);
    EXPECT_FALSE(Skins::GetPurchase(SkinType::Skin2)->isEnabled);
    const SkinPurchase* robot = Skins::GetPurchase(SkinType::Skin4);
    EXPECT_FALSE(robot->isEnabled) << "no remote record keeps the defaults";
    EXPECT_EQ(robot->price, 0);
    EXPECT_EQ(robot->needStars, 0);
    // A skin outside the catalogue gives null, unlike Skin4 above, which is in it and merely lacks
    // a remote record.
    EXPECT_EQ(Skins::GetPurchase(SkinType::Skin19), nullptr);
}

TEST_F(SkinsTest, TheShippedCatalogueDressesFiguresWithEverySkin) {
    Skins::InitLocalData();
    ASSERT_GE(Skins::SkinTypes.size(), 3u);
    EXPECT_EQ(Skins::SkinTypes.front(), SkinType::Classic);
    std::set<std::string> keys;
    int withTrails = 0;
    for (const Skins::Skin& skin : Skins::GetSkins()) {
        SCOPED_TRACE(skin.purchase.analyticsKey);
        // The second member of insert's result is false when the key was already in the set, which
        // is how a duplicate shows.
        EXPECT_TRUE(keys.insert(skin.purchase.analyticsKey).second) << "keys are unique";
        EXPECT_TRUE(skin.purchase.isEnabled) << "the shipped remote default enables every skin";
        SkinConfig* config = Skins::GetConfig(skin.type);
        ASSERT_NE(config, nullptr);
        EXPECT_NE(config->Skin(), nullptr);
        EXPECT_EQ(Skins::GetConfig(skin.type), config) << "made once";
        // The whole condition is one bool and adds 0 or 1, so a skin with several trails still
        // counts once.
        withTrails += config->trails.pelvis || config->trails.handLeft || config->trails.footLeft;
    }
    EXPECT_GE(withTrails, 3);
    EXPECT_EQ(Skins::GetPurchase(SkinType::Classic)->type, SkinPurchase::Type::Included);
    ASSERT_NE(Skins::GetPurchase(Tumblix::FreeSkin::freeSkin), nullptr)
        << "the free skin is in the catalogue";
    EXPECT_NE(Tumblix::SuperZubboConfig::Skin(), nullptr);
    EXPECT_GT(Tumblix::SuperZubboConfig::AddedSuperZubbos(), 0);
}

TEST_F(SkinsTest, ApplyingASkinDressesTheFigureOnceAndSwapsTheHeadwear) {
    Orvo::SceneObject& figure = engine.CreateObject("Figure");
    // The figure is on layer 3 and the holder on layer 5, so a hat on layer 5 can only have taken
    // its layer from the holder.
    figure.SetLayer(3);
    auto& body = engine.CreateObject("Body", &figure.transform()).AddComponent<Orvo::MeshDrawer>();
    Orvo::SceneObject& head = engine.CreateObject("Head", &figure.transform());
    Orvo::SceneObject& holder = engine.CreateObject("Holder", &figure.transform());
    holder.SetLayer(5);
    auto& view = figure.AddComponent<CharacterView>();
    view.renderers = {Orvo::Ref<Orvo::Renderer>(&body)};
    view.headwearBone = Orvo::Ref<Orvo::Transform>(&head.transform());
    view.headwearHolder = Orvo::Ref<Orvo::Transform>(&holder.transform());

    SkinConfig* ninja = Skins::GetConfig(SkinType::Skin2);
    SkinConfig* robot = Skins::GetConfig(SkinType::Skin4);
    ASSERT_TRUE(ninja && robot);
    view.Apply(ninja);
    EXPECT_EQ(body.sharedMaterial(), ninja->Skin());
    Orvo::SceneObject* hat = view.headwear.Get();
    ASSERT_NE(hat, nullptr);
    EXPECT_TRUE(hat->activeSelf());
    EXPECT_EQ(hat->transform().parent(), &holder.transform());
    EXPECT_EQ(hat->layer(), 5);

    view.Apply(ninja);
    EXPECT_EQ(view.headwear.Get(), hat) << "the same skin again rebuilds nothing";

    view.Apply(robot);
    // The children are counted after a frame has passed, so the old headwear may leave at once or
    // at the end of the frame.
    Step();
    EXPECT_EQ(body.sharedMaterial(), robot->Skin());
    EXPECT_NE(view.headwear.Get(), nullptr);
    EXPECT_EQ(holder.transform().childCount(), 1) << "the old headwear is gone";

    // The holder is a sibling of the head, not its child, so it moves along only if the view
    // copies the head's position in its update.
    head.transform().SetPosition({1, 2, 3});
    Step();
    EXPECT_EQ(holder.transform().position(), (Orvo::Vector3{1, 2, 3})) << "the holder follows the head";
}

TEST_F(SkinsTest, TrailsFollowTheirLimbsAndStayOnThemAcrossATeleport) {
    SkinConfig* robot = Skins::GetConfig(SkinType::Skin4);
    ASSERT_NE(robot, nullptr);
    Tumblix::TrailsPlace place;
    std::vector<Orvo::SceneObject*> limbs;
    for (auto* anchor :
         {&place.pelvis, &place.footLeft, &place.footRight, &place.handLeft, &place.handRight}) {
        Orvo::SceneObject& limb = engine.CreateObject("Limb");
        // Each limb stands at its own index on x: the pelvis at 0, the left foot at 1, up to the
        // right hand at 4. A trail tied to the wrong limb would therefore show in its position.
        limb.transform().SetPosition({static_cast<float>(limbs.size()), 0, 0});
        *anchor = Orvo::Ref<Orvo::Transform>(&limb.transform());
        limbs.push_back(&limb);
    }
    // The first vector is the pelvis trail's offset from its limb, so a pelvis at (0, 0, 0) puts
    // the trail at (0, 1, 0).
    Tumblix::Trails live = robot->trails.Play(place, {0, 1, 0}, {}, {}, {}, {});
    ASSERT_TRUE(live.pelvis && live.handRight);
    Step();
    EXPECT_EQ(live.pelvis->transform().position(), (Orvo::Vector3{0, 1, 0}));

    live.Pause();
    // The limb jumps while the trail is paused. After Resume the trail must keep both its target
    // and its offset: (10, 0, 0) plus (0, 1, 0) gives (10, 1, 0).
    limbs[0]->transform().SetPosition({10, 0, 0});
    live.Resume();
    Step();
    EXPECT_EQ(live.pelvis->transform().position(), (Orvo::Vector3{10, 1, 0})) << "still on its limb";
    EXPECT_EQ(live.pelvis->targetTransform.Get(), &limbs[0]->transform());

    // Returning to the pool switches the trail's object off instead of destroying it, which is why
    // live.pelvis can still be read below.
    live.ReturnToPool();
    Step();
    EXPECT_FALSE(live.pelvis->sceneObject().activeSelf());

    // Classic has no pelvis trail, so Play leaves that handle empty, and Pause has to cope with
    // it.
    Tumblix::Trails none = Skins::GetConfig(SkinType::Classic)->trails.Play(place, {}, {}, {}, {}, {});
    EXPECT_FALSE(none.pelvis);
    none.Pause(); // nothing to do, and nothing fails
}

} // namespace
