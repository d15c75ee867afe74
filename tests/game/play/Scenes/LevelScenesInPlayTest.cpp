// The shipped level scenes in play over the shipped levels: what breaks, blasts, sounds and calls out, and
// what the hero in the cannon wears.
#include "engine/audio/AudioSystem.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/level/AnnouncersManager.h"
#include "game/level/LevelsRepository/LevelsContainer.h"
#include "game/level/Objects/Feedback/CollisionFeedback.h"
#include "game/level/Objects/Switching/SwitchingObjects.h"
#include "game/level/PhysicalSystem/DestructionInfo.h"
#include "game/level/PhysicalSystem/DestructionSystem.h"
#include "game/level/PhysicalSystem/Explosion.h"
#include "game/level/PhysicalSystem/ExplosionSystem.h"
#include "game/level/PhysicalSystem/PhysicalBody.h"
#include "game/level/PhysicalSystem/PhysicalBodyPart.h"
#include "game/level/Projectiles/AnimatorZubboInCannon.h"
#include "game/level/Projectiles/ProjectileBase.h"
#include "game/level/Trajectory/TrajectoryDrawer.h"
#include "game/play/Autoplay/Autoplayer.h"
#include "game/play/Camera/CameraController.h"
#include "game/play/Hud/UiLevel.h"
#include "game/runtime/Audio/AudioManager.h"
#include "game/shell/Rules/SuperZubboConfig.h"
#include "game/shell/Skins/CharacterView.h"
#include "game/shell/Skins/SkinConfig.h"
#include "game/shell/Skins/Skins.h"
#include "tests/game/play/PlayFixture.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

namespace Tumblix::Testing {
namespace {

using Level::Objects::CannonBase;
using PhysicalSystem::DestructionInfo;

// Keeps the name of every clip that started sounding.
struct HeardBackend final : Orvo::AudioBackend {
    std::set<std::uint64_t> voices;
    std::vector<std::string> heard;
    std::string_view Name() const override { return "heard"; }
    bool IsSilent() const override { return true; }
    void Submit(std::vector<Orvo::MixVoice> list) override {
        for (const Orvo::MixVoice& v : list)
            if (v.clip && voices.insert(v.id).second)
                heard.push_back(v.clip->Name());
    }
};

// The shipped content with its own levels, and an audio system that notes what is heard.
struct LevelScenesInPlay : PlayFixture {
    HeardBackend* heard = nullptr;
    std::unique_ptr<Orvo::AudioSystem> audio;

    LevelScenesInPlay() {
        auto backend = std::make_unique<HeardBackend>();
        heard = backend.get();
        audio = std::make_unique<Orvo::AudioSystem>(std::move(backend));
        engine.AddFrameSystem(*audio);
        const std::filesystem::path shipped = std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content";
        std::filesystem::copy(shipped / "LevelsRepository", Content() / "LevelsRepository",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        LevelsRepository::LevelsContainer::LoadData();
    }
    ~LevelScenesInPlay() override {
        for (Orvo::Scene* scene : engine.loadedScenes())
            engine.UnloadScene(*scene);
        Step();
        engine.RemoveFrameSystem(*audio);
    }

    bool Heard(const std::string& clip) const {
        return std::find(heard->heard.begin(), heard->heard.end(), clip) != heard->heard.end();
    }
    // The level's objects built from that catalogue template.
    static std::vector<Level::LevelObject*> ObjectsOf(Level::Level& level, int index) {
        std::vector<Level::LevelObject*> found;
        for (Level::LevelObject* o : level.LevelObjects())
            if (o && o->Index() == index)
                found.push_back(o);
        return found;
    }
    static int Broken(const std::vector<Level::LevelObject*>& objects) {
        int count = 0;
        for (Level::LevelObject* o : objects)
            count += o->sceneObject().activeSelf() ? 0 : 1;
        return count;
    }
};

constexpr int WoodenPlank = 20;

TEST_F(LevelScenesInPlay, BothScenesHoldTheBreakingBlastingSoundingAndAnnouncingSystems) {
    for (const char* path : {"Scenes/Level", "Scenes/BonusLevel"}) {
        SCOPED_TRACE(path);
        Orvo::Scene* scene = engine.LoadScene(path);
        ASSERT_NE(scene, nullptr);
        auto find = [&]<class T>(T*) -> T* {
            for (Orvo::SceneObject* root : scene->GetRootObjects())
                if (T* found = root->GetComponentInChildren<T>(true))
                    return found;
            return nullptr;
        };
        auto* destruction = find(static_cast<PhysicalSystem::DestructionSystem*>(nullptr));
        auto* explosions = find(static_cast<PhysicalSystem::ExplosionSystem*>(nullptr));
        ASSERT_TRUE(destruction && explosions);
        EXPECT_TRUE(destruction->isActiveAndEnabled() && explosions->isActiveAndEnabled());
        // The sphere template: a trigger sphere with the body the blast's tags go on, kept off.
        PhysicalSystem::Explosion* sphere = explosions->explosionProtoform.Get();
        ASSERT_NE(sphere, nullptr);
        EXPECT_FALSE(sphere->sceneObject().activeSelf());
        ASSERT_TRUE(sphere->sphereCollider && sphere->body);
        EXPECT_TRUE(sphere->sphereCollider->isTrigger());
        EXPECT_NE(find(static_cast<Level::Sounds::PhysicalInteractionSoundsPlayer*>(nullptr)), nullptr);
        EXPECT_NE(find(static_cast<Level::FX::PhysicalInteractionEffectsSpawner*>(nullptr)), nullptr);
        auto* announcers = find(static_cast<Level::AnnouncersManager*>(nullptr));
        ASSERT_NE(announcers, nullptr);
        using Type = Level::AnnouncerType;
        for (Type type : {Type::Hello, Type::Aiming, Type::Fly, Type::Collision, Type::Target})
            EXPECT_NO_THROW(EXPECT_FALSE(announcers->GetPlayer(type).spriteList.empty()))
                << Level::ToString(type);
        engine.UnloadScene(*scene);
        Step();
    }
}

// The launch before the level waits on the start-up services' threads; a fast build runs many frames
// meanwhile. They are the launch's, not the level's: the level still gets its whole frame cap.
TEST_F(LevelScenesInPlay, TheAutoplayerDoesNotCountTheFramesSpentWaitingForItsLevel) {
    Autoplayer player(30.0);
    ASSERT_EQ(dynamic_cast<LevelScene*>(Core::SwitcherScenes::Current()), nullptr);
    const long capOfTheLevel = static_cast<long>(30.0 * 240.0);
    for (long frame = 0; frame < capOfTheLevel + 100; ++frame)
        ASSERT_FALSE(player.Tick()) << "frame " << frame << ": " << player.GetResult().error;
    StartLevelScene(GameMode::Classic, 2);
    ASSERT_TRUE(RunUntil([&] { return player.Tick(); }, 60.0));
    EXPECT_EQ(player.GetResult().outcome, Autoplayer::Outcome::Victory) << player.GetResult().error;
    EXPECT_GE(player.GetResult().shots, 1);
}

// "Wooden arch": the autoplayer's shot hits the target on the arch harder than it withstands, so it breaks;
// the contact sounds by the tags of its bodies and the hard hit gets its call-out.
TEST_F(LevelScenesInPlay, TheHerosHardHitBreaksTheTargetAndSoundsAndCallsOut) {
    LevelScene& scene = StartLevelScene(GameMode::Classic, 2);
    ASSERT_EQ(ObjectsOf(LevelOf(scene), WoodenPlank).size(), 3u);
    Autoplayer player(120.0);
    ASSERT_TRUE(RunUntil([&] { return player.Tick(); }, 150.0));
    EXPECT_EQ(player.GetResult().outcome, Autoplayer::Outcome::Victory);
    std::string all;
    for (const std::string& clip : heard->heard)
        all += clip + " ";
    EXPECT_TRUE(Heard("BreakWood1") || Heard("BreakWood2")) << all;
    EXPECT_TRUE(Heard("HitHero") || Heard("HitWood1") || Heard("HitWood2")) << all;
    EXPECT_TRUE(Heard("AnnouncerHey") || Heard("AnnouncerWow") || Heard("AnnouncerWoohoo")) << all;
}

// "Arch over the fuse" (the second cannon's area): the stick under the arch blasts it apart and throws the
// target on top.
TEST_F(LevelScenesInPlay, DynamiteBreaksTheArchAroundItAndThrowsTheTarget) {
    LevelScene& scene = StartLevelScene(GameMode::MultiCannon, 5);
    Level::Level& level = LevelOf(scene);
    const std::vector<Level::LevelObject*> planks = ObjectsOf(level, WoodenPlank);
    ASSERT_EQ(planks.size(), 3u);
    auto* dynamite = dynamic_cast<Level::Objects::Dynamite*>(
        level.FindObject([](Level::LevelObject* o) { return dynamic_cast<Level::Objects::Dynamite*>(o); }));
    ASSERT_NE(dynamite, nullptr);
    Level::Objects::Target* onTop = nullptr;
    for (Level::Objects::Target* t : level.ActiveTargets())
        if (Orvo::Vector3::Distance(t->transform().position(), {18.0f, 4.85f, 0.0f}) < 0.5f)
            onTop = t;
    ASSERT_NE(onTop, nullptr);
    const Orvo::Vector3 before = onTop->transform().position();

    dynamite->Detonate();
    ASSERT_TRUE(RunUntil([&] { return !dynamite->sceneObject().activeSelf(); }, 3.0)) << "it burns out";
    Step(0.02, 10);
    EXPECT_EQ(Broken(planks), 3) << "a destructive blast damages what it reaches by its distance";
    EXPECT_TRUE(Heard("DynamiteExplosion"));
    EXPECT_TRUE(Heard("BreakWood1") || Heard("BreakWood2"));
    const bool thrown = !onTop->sceneObject().activeSelf() ||
                        Orvo::Vector3::Distance(onTop->transform().position(), before) > 0.5f;
    EXPECT_TRUE(thrown) << "the blast pushes the target";
}

// "Powder keg": the shot knocks the first target off and leaves the hero by the stick it lit; the blast
// breaks the other two targets and throws the hero.
TEST_F(LevelScenesInPlay, TheBlastBreaksTheTargetsAroundTheStickAndThrowsTheHero) {
    LevelScene& scene = StartLevelScene(GameMode::Classic, 7);
    Level::Level& level = LevelOf(scene);
    auto* dynamite = dynamic_cast<Level::Objects::Dynamite*>(
        level.FindObject([](Level::LevelObject* o) { return dynamic_cast<Level::Objects::Dynamite*>(o); }));
    ASSERT_NE(dynamite, nullptr);
    Level::ProjectileBase* hero = nullptr;
    CannonBase::EventShotEnd::Action onShot{
        [&](Level::Objects::ICannonProjectile* p, CannonBase::Trajectory) {
            hero = dynamic_cast<Level::ProjectileBase*>(p);
        }};
    CannonBase::EventShotEnd::Subscribe(onShot);
    Autoplayer player(60.0);
    Orvo::Vector3 before;
    const bool blasted = RunUntil([&] {
        player.Tick();
        if (hero && dynamite->sceneObject().activeSelf())
            before = hero->transform().position();
        return !dynamite->sceneObject().activeSelf();
    });
    CannonBase::EventShotEnd::Unsubscribe(onShot);
    ASSERT_TRUE(blasted) << "the hero lit the stick";
    ASSERT_NE(hero, nullptr);
    Step(0.02, 10);
    EXPECT_TRUE(level.IsWon()) << "the targets by the stick break in the blast";
    EXPECT_GT(Orvo::Vector3::Distance(hero->transform().position(), before), 1.0f) << "the hero is thrown";
}

// The dots show the aim; once the shot leaves they would cover the hero and what it hits.
TEST_F(LevelScenesInPlay, TheShotClearsTheAimingDotsForTheFlight) {
    LevelScene& scene = StartLevelScene(GameMode::Classic, 2);
    UiLevel* hud = UiLevel::Protoform.Instance();
    ASSERT_NE(hud, nullptr);
    Level::TrajectoryDrawer* dots = hud->trajectory.Get();
    ASSERT_NE(dots, nullptr);
    int drawnWhileAiming = -1;
    int drawnAtShot = -1;
    CannonBase::EventAiming::Action onAim{[&](CannonBase::Trajectory info, Orvo::Vector2) {
        if (info)
            drawnWhileAiming = std::max(drawnWhileAiming, dots->VisibleDotsCount());
    }};
    CannonBase::EventShotEnd::Action onShot{[&](Level::Objects::ICannonProjectile*, CannonBase::Trajectory) {
        drawnAtShot = dots->VisibleDotsCount();
    }};
    CannonBase::EventAiming::Subscribe(onAim);
    CannonBase::EventShotEnd::Subscribe(onShot);
    Autoplayer player(60.0);
    const bool shot = RunUntil([&] {
        player.Tick();
        return drawnAtShot >= 0;
    });
    CannonBase::EventAiming::Unsubscribe(onAim);
    CannonBase::EventShotEnd::Unsubscribe(onShot);
    ASSERT_TRUE(shot);
    EXPECT_GT(drawnWhileAiming, 0) << "the aim was drawn";
    EXPECT_EQ(drawnAtShot, 0) << "the figure leaves the cannon with no dots in its way";
    Step(0.02, 25);
    EXPECT_EQ(dots->VisibleDotsCount(), 0) << "nothing comes back during the flight";
    (void)scene;
}

// The win, the shot, the targets and the cannon hand-off each play an effect of the shipped content.
TEST_F(LevelScenesInPlay, AWonLevelPlaysTheMuzzleBlastTheTargetBurstAndTheWinConfetti) {
    LevelScene& scene = StartLevelScene(GameMode::Classic, 2);
    std::set<std::string> played;
    const std::function<void(Orvo::Transform&)> note = [&](Orvo::Transform& t) {
        if (!t.sceneObject().activeInHierarchy())
            return;
        if (t.sceneObject().GetComponent<Orvo::ParticleSystem>())
            played.insert(t.sceneObject().name());
        for (int i = 0; i < t.childCount(); ++i)
            note(t.GetChild(i));
    };
    Autoplayer player(60.0);
    const bool won = RunUntil([&] {
        for (Orvo::Scene* loaded : engine.loadedScenes())
            for (Orvo::SceneObject* root : loaded->GetRootObjects())
                note(root->transform());
        return player.Tick() && LevelOf(scene).IsWon();
    });
    ASSERT_TRUE(won);
    Step(0.02, 3);
    for (Orvo::Scene* loaded : engine.loadedScenes())
        for (Orvo::SceneObject* root : loaded->GetRootObjects())
            note(root->transform());
    for (const char* effect : {"MuzzleBlast", "TargetShine", "TargetLastBurst", "WinConfetti"}) {
        const bool seen = std::any_of(played.begin(), played.end(), [&](const std::string& name) {
            return name.find(effect) != std::string::npos;
        });
        EXPECT_TRUE(seen) << effect << " played";
    }
}

TEST_F(LevelScenesInPlay, TheHeroInTheCannonWearsTheChosenSkinAndTheSuperSkinForSuperFigures) {
    Skins::InitLocalData();
    const SkinType chosen = Skins::SkinTypes.size() > 1 ? Skins::SkinTypes[1] : SkinType::Classic;
    Player::BuySkin(chosen, GameAnalytics::ItemGetType::Gems);
    Player::SetCurrentSkin(chosen);
    SkinConfig* skin = Skins::GetConfig(chosen);
    ASSERT_NE(skin, nullptr);

    LevelScene& scene = StartLevelScene(GameMode::Classic, 1);
    CannonBase* cannon = LevelOf(scene).CurrentCannon();
    ASSERT_NE(cannon, nullptr);
    auto* seated = dynamic_cast<Level::AnimatorZubboInCannon*>(cannon->zubboInCannon.Get());
    ASSERT_NE(seated, nullptr);
    auto* seatView = dynamic_cast<CharacterView*>(seated->view.Get());
    ASSERT_NE(seatView, nullptr);
    EXPECT_EQ(cannon->currentSkin, skin);
    EXPECT_EQ(seatView->currentConfig.Get(), skin);

    SkinConfig* super = SuperZubboConfig::Skin();
    ASSERT_NE(super, nullptr);
    cannon->SetSuperZubbo();
    EXPECT_EQ(cannon->currentSkin, super);
    EXPECT_EQ(seatView->currentConfig.Get(), super);
    Level::Objects::ICannonProjectile* fired = nullptr;
    const Orvo::Vector2 atTarget = Autoplayer::ChooseTouch(LevelOf(scene), true);
    cannon->ShootSuperZubbo(atTarget, [&](Level::Objects::ICannonProjectile* p) { fired = p; });
    ASSERT_TRUE(RunUntil([&] { return fired != nullptr; }, 3.0));
    auto* figure = dynamic_cast<Level::ProjectileBase*>(fired);
    ASSERT_NE(figure, nullptr);
    auto* figureView = dynamic_cast<CharacterView*>(figure->view.Get());
    ASSERT_NE(figureView, nullptr);
    EXPECT_EQ(figureView->currentConfig.Get(), super);
}

// The first MultiCannon level's crates lie out of the first cannon's view: the autoplayer touches the screen
// as a player does, never beyond its edge where the crates are (it reaches them by an arc through a point on
// screen or by a hand-off).
TEST_F(LevelScenesInPlay, TheAutoplayerTouchesTheScreenEvenWhenTheTargetsAreOutOfView) {
    LevelScene& scene = StartLevelScene(GameMode::MultiCannon, 0);
    Level::Level& level = LevelOf(scene);
    ASSERT_NE(level.Camera(), nullptr);
    const float w = static_cast<float>(Orvo::Screen::width()), h = static_cast<float>(Orvo::Screen::height());
    bool outOfView = false;
    for (Level::Objects::Target* t : level.ActiveTargets()) {
        const Orvo::Vector3 at = level.Camera()->Camera()->WorldToScreenPoint(t->transform().position());
        outOfView = outOfView || at.x > w;
    }
    ASSERT_TRUE(outOfView) << "the level no longer shows the case";
    const Orvo::Vector2 touch = Autoplayer::ChooseTouch(level, true);
    EXPECT_GE(touch.x, 0.0f);
    EXPECT_LE(touch.x, w);
    EXPECT_GE(touch.y, 0.0f);
    EXPECT_LE(touch.y, h);
}

} // namespace

// The MultiCannon levels: no touch on the screen aims the first cannon's figure onto a crate (the path
// of a shot ends at the first thing it meets, the waiting cannon included), so each is won through the
// hand-off. Hand-off walls its crates off with a roof over the first cannon and a wall past the second, About
// turn with a roof over the first cannon and a wall before the crates.
struct HandOffMultiCannonLevel : LevelScenesInPlay,
                                 testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(HandOffMultiCannonLevel, IsWonOnlyThroughTheHandOff) {
    const auto [index, title] = GetParam();
    auto header = LevelsRepository::LevelsContainer::GetEnabledHeader(GameMode::MultiCannon, index);
    ASSERT_TRUE(header);
    ASSERT_EQ(header->title, title);
    LevelScene& scene = StartLevelScene(GameMode::MultiCannon, index);
    Level::Level& level = LevelOf(scene);
    CannonBase* first = level.CurrentCannon();
    ASSERT_NE(first, nullptr);
    const float w = static_cast<float>(Orvo::Screen::width()), h = static_cast<float>(Orvo::Screen::height());
    int aimed = 0, onCrate = 0;
    for (int gy = 1; gy < 24; ++gy)
        for (int gx = 1; gx < 40; ++gx) {
            const Orvo::Vector2 touch(w * gx / 40.0f, h * gy / 24.0f);
            Level::CannonAiming::DragInfo info = first->AimingStrategy()->Drag(touch);
            if (!info.canShoot)
                continue;
            first->Drag(info, touch);
            const auto& path = first->LastCalculatedTrajectory();
            ASSERT_TRUE(path);
            ++aimed;
            const PhysicalSystem::PhysicalBodyPart* hit = path->firstHitObject.Get();
            bool crate = path->wasTargetHit;
            for (Level::Objects::Target* t : level.ActiveTargets())
                crate = crate || (hit && hit->parentBody.Get() == t->PhysicalBody());
            if (crate && ++onCrate <= 3)
                ADD_FAILURE() << "a touch at " << touch.x << ", " << touch.y << " aims onto a crate";
        }
    EXPECT_EQ(onCrate, 0);
    EXPECT_GT(aimed, 100);
}

INSTANTIATE_TEST_SUITE_P(Levels, HandOffMultiCannonLevel,
                         testing::Values(std::pair{0, "Hand-off"}, std::pair{1, "Switchback"},
                                         std::pair{2, "Relay"}, std::pair{3, "About turn"},
                                         std::pair{4, "Jailbreak"}, std::pair{5, "Demolition"}),
                         [](const testing::TestParamInfo<std::pair<int, const char*>>& info) {
                             std::string name;
                             for (const char* c = info.param.second; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

} // namespace Tumblix::Testing
