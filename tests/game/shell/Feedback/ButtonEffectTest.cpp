/*
 * Presses a button that carries a click effect and looks for the particle copy this starts, then
 * presses one with no effect assigned. The template itself is never expected to play: the copy is
 * found by searching the loaded scenes, and its place, rotation and playing state are checked.
 */
#include "game/shell/Feedback/ButtonEffect.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiButton.h"
#include "game/runtime/Effects/VfxParticle.h"
#include "tests/game/runtime/Effects/EffectFixture.h"

namespace {

struct ButtonEffectTest : Core::Testing::EffectFixture {};

TEST_F(ButtonEffectTest, AClickPlaysAPooledEffectWhereTheButtonIsUnturned) {
    Orvo::SceneObject& burst = Template("Burst", false);
    auto& vfx = burst.AddComponent<Core::VfxParticle>();
    vfx.root = Orvo::Ref<Orvo::ParticleSystem>(burst.GetComponent<Orvo::ParticleSystem>());
    Orvo::SceneObject& object = engine.CreateObject("Play");
    object.transform().SetPosition({3, 4, 0});
    auto& button = object.AddComponent<Orvo::UiButton>();
    object.AddComponent<Tumblix::ButtonEffect>().onClickEffect = Orvo::Ref<Core::Vfx>(&vfx);

    button.Press();
    std::vector<Core::VfxParticle*> playing;
    // Walks all loaded scenes, so the test does not depend on where the copy is parented. The
    // template is left out by address, which makes the expected count exactly one.
    for (Orvo::Scene* scene : engine.loadedScenes())
        for (Orvo::SceneObject* root : scene->GetRootObjects())
            for (Core::VfxParticle* v : root->GetComponentsInChildren<Core::VfxParticle>())
                if (v != &vfx)
                    playing.push_back(v);
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0]->transform().position(), Orvo::Vector3(3, 4, 0));
    // The w of a rotation is the cosine of half its angle, so a value near 1 means no turn.
    EXPECT_NEAR(playing[0]->transform().rotation().w, 1.0f, 1e-6);
    EXPECT_TRUE(playing[0]->root->isPlaying());
}

TEST_F(ButtonEffectTest, WithoutAnEffectAClickDoesNothing) {
    Orvo::SceneObject& object = engine.CreateObject("Play");
    auto& button = object.AddComponent<Orvo::UiButton>();
    object.AddComponent<Tumblix::ButtonEffect>();
    button.Press();
    // An empty log shows that the missing effect is accepted quietly, without a warning or an
    // error.
    EXPECT_TRUE(log.Entries().empty());
}

} // namespace
