/*
 * Exercises breaking from all its entrances: queued requests, scripted collisions, a direct
 * Destroy and a direct TryDestroy. Breakable supplies bodies that carry a limit, an effect and an
 * explosion of their own. What a break causes is observed from outside, through the noted effects,
 * the recorded explosion requests, OnBreak and the active state of the object. Requests and
 * contacts take effect during Step, so their results are checked after it.
 */
#include "game/level/PhysicalSystem/DestructionSystem.h"

#include "engine/audio/SoundEmitter.h"
#include "game/level/PhysicalSystem/DestructionInfo.h"
#include "game/level/PhysicalSystem/ExplosionSystem.h"
#include "tests/game/level/PhysicalSystem/PhysicalSystemFixture.h"

using namespace Tumblix::Testing;

namespace {

struct DestructionSystemTest : ScriptedFixture {
    // The order of these members matters: the system is added to the object created just above it,
    // and members are initialised in order of declaration.
    Orvo::SceneObject& systems = scene.CreateObject("systems");
    DestructionSystem& destruction = systems.AddComponent<DestructionSystem>();
    std::vector<std::pair<Orvo::Vector3, ExplosionSystem::ExplosionParameters>> explosions;
    ExplosionSystem::EventRequest::Action onExplosion{
        [this](Orvo::Vector3 p, ExplosionSystem::ExplosionParameters e) { explosions.emplace_back(p, e); }};
    NotedVfx& effect = MakeEffect("Splinters");

    DestructionSystemTest() { ExplosionSystem::EventRequest::Subscribe(onExplosion); }
    ~DestructionSystemTest() override { ExplosionSystem::EventRequest::Unsubscribe(onExplosion); }

    // A breakable body on its own object (a plank), at rest.
    std::pair<BodyRig, DestructionInfo*> Breakable(const std::string& name, float limit,
                                                   Orvo::Vector3 at = {}, float mass = 1.0f) {
        BodyRig rig = MakeBody(name, {Tag::Wood}, 0, true, at, mass);
        // Switched off while the settings are filled in, so that the body becomes active with its
        // limit and effect complete. The returned pointer refers to the component on the object,
        // which the scene keeps.
        rig.root->SetActive(false);
        auto& info = rig.root->AddComponent<DestructionInfo>();
        info.impulseToBreak = limit;
        info.destructionEffect = &effect;
        info.explosionParameters.power = 7;
        info.explosionParameters.radius = 2;
        rig.root->SetActive(true);
        return {rig, &info};
    }
};

TEST_F(DestructionSystemTest, ABodyBreaksOnlyStrictlyOverItsLimit) {
    struct Case {
        float limit, impulse;
        bool breaks;
    };
    // A limit of 0 still withstands 0: the centre of an explosion never breaks anything.
    for (Case c : {Case{10, 10.0f, false}, Case{10, 10.01f, true}, Case{10, 0.0f, false},
                   Case{0, 0.0f, false}, Case{0, 0.01f, true}}) {
        auto [rig, info] = Breakable("plank", c.limit);
        EXPECT_TRUE(rig.body->HasTag(Tag::Destructible)) << "tagged when created";
        // The comparison is strict: with a limit of 10, an impulse of 10 leaves the plank whole
        // and 10.01 breaks it. Every case gets a new plank, so no earlier break carries over.
        DestructionSystem::EventRequest::Register(rig.body, c.impulse);
        Step();
        EXPECT_EQ(info->IsBroken(), c.breaks) << c.limit << " / " << c.impulse;
        EXPECT_EQ(rig.root->activeSelf(), !c.breaks) << c.limit << " / " << c.impulse;
    }
}

TEST_F(DestructionSystemTest, BreakingShowsSoundsAndSetsOffTheBodysExplosionThenSwitchesItOff) {
    auto [rig, info] = Breakable("plank", 1, {2, 3, 0});
    auto clip = Orvo::AudioClip::FromSamples("Crack", std::vector<float>(1000, 0.5f), 1, 1000);
    info->sounds = {clip};
    int breaks = 0;
    info->OnBreak.Add([&] {
        ++breaks;
        EXPECT_TRUE(rig.root->activeSelf()) << "OnBreak comes before the object goes off";
    });
    // OnBreak, the effect and the switching off are checked right after this call. The explosion
    // is only requested through a channel, so it is looked for after the next Step.
    info->Destroy();
    EXPECT_EQ(breaks, 1);
    EXPECT_FALSE(rig.root->activeSelf());
    ASSERT_EQ(effectsPlayed.size(), 1u);
    EXPECT_EQ(effectsPlayed[0].first, "Splinters");
    EXPECT_EQ(effectsPlayed[0].second, Orvo::Vector3(2, 3, 0));
    Step();
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_EQ(explosions[0].first, Orvo::Vector3(2, 3, 0));
    EXPECT_FLOAT_EQ(explosions[0].second.power, 7);
    int sounding = 0;
    for (const Orvo::MixVoice& v : static_cast<Orvo::SilentAudioBackend&>(audio->Backend()).Voices())
        sounding += v.clip == clip;
    EXPECT_EQ(sounding, 1);
    EXPECT_TRUE(rig.body->HasTag(Tag::Destructible)) << "kept on the switched-off object";
}

TEST_F(DestructionSystemTest, ACollisionJudgesEachBodyByItsOwnEstimate) {
    auto [heavy, heavyInfo] = Breakable("heavy", 100, {0, 0, 0}, 10);
    auto [light, lightInfo] = Breakable("light", 5, {-1, 0, 0}, 1);
    Step(); // masses taken
    // The speed is set within the step rather than before it, so the estimate has to take in a
    // velocity that changes while the step runs. The copied rig holds pointers, so the same body
    // is moved.
    contacts.duringStep = [&, light = light] { light.body->SetVelocity({4, 0, 0}); };
    contacts.Begin(*light.colliders[0], *heavy.colliders[0]);
    Step();
    ASSERT_EQ(events.started.size(), 1u);
    // 80 / 11 is 2 * 1 * 10 / (1 + 10) * 4, from masses 1 and 10 at a speed of 4. That is about
    // 7.27, over the light body's limit of 5 and far below the heavy one's 100.
    EXPECT_NEAR(events.started[0].pair.bodyInfo.impulse, 80.0f / 11.0f, 1e-4f);
    EXPECT_TRUE(lightInfo->IsBroken());
    EXPECT_FALSE(heavyInfo->IsBroken());
}

TEST_F(DestructionSystemTest, ABodyBreaksOnceHoweverManyHardContactsReachIt) {
    auto [rig, info] = Breakable("plank", 1);
    int breaks = 0;
    info->OnBreak.Add([&] { ++breaks; });
    // Two requests arrive in the same step and a third one step later, when the body is already
    // broken and off. All three exceed the limit of 1, yet only the first may count.
    DestructionSystem::EventRequest::Register(rig.body, 5);
    DestructionSystem::EventRequest::Register(rig.body, 5);
    Step();
    DestructionSystem::EventRequest::Register(rig.body, 5);
    Step();
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(effectsPlayed.size(), 1u);
    EXPECT_EQ(explosions.size(), 1u);

    // Back from the pool it can break again.
    rig.root->SetActive(true);
    // Switching the object on again has cleared the broken state, so the same request now raises
    // the count from 1 to 2.
    DestructionSystem::EventRequest::Register(rig.body, 5);
    Step();
    EXPECT_EQ(breaks, 2);
}

TEST_F(DestructionSystemTest, TwoHardCollisionStartsInOneDeliveryBreakTheBodyOnce) {
    auto [rig, info] = Breakable("plank", 1, {0, 0, 0});
    BodyRig left = MakeBody("left", {}, 0, true, {-1, 0, 0});
    BodyRig right = MakeBody("right", {}, 0, true, {1, 0, 0});
    Step(); // masses taken
    contacts.duringStep = [&, plank = rig] { plank.body->SetVelocity({4, 0, 0}); };
    // Both neighbours touch the plank in one step, so the second start is handled when the first
    // has already broken it. Effect and explosion must still come only once.
    contacts.Begin(*rig.colliders[0], *left.colliders[0]);
    contacts.Begin(*rig.colliders[0], *right.colliders[0]);
    Step();
    ASSERT_EQ(events.started.size(), 2u) << "both starts reach the same late-update drain";
    EXPECT_TRUE(info->IsBroken());
    EXPECT_EQ(effectsPlayed.size(), 1u);
    EXPECT_EQ(explosions.size(), 1u);
}

TEST_F(DestructionSystemTest, OnlyBreakableBodiesWithSettingsBreakAndOnlyWhileTheSystemIsOn) {
    BodyRig untagged = MakeBody("untagged");
    BodyRig handTagged = MakeBody("handTagged", {Tag::Destructible});
    // An impulse of 1000 rules out the limit as the reason for surviving. One body lacks the tag,
    // the next has the tag but no DestructionInfo, and the null body must simply be ignored.
    DestructionSystem::TryDestroy(untagged.body, 1000);
    DestructionSystem::TryDestroy(handTagged.body, 1000);
    DestructionSystem::TryDestroy(nullptr, 1000);
    EXPECT_TRUE(untagged.root->activeSelf());
    EXPECT_TRUE(handTagged.root->activeSelf());

    auto [rig, info] = Breakable("plank", 1);
    // Switching the system off takes its handler off the channel, so a request of 5 against a
    // limit of 1 has no effect.
    destruction.SetEnabled(false);
    DestructionSystem::EventRequest::Register(rig.body, 5);
    Step();
    EXPECT_FALSE(info->IsBroken()) << "nobody handles the request";
}

} // namespace
