/*
 * Tests popups that blur the scene behind them, from the capture at Show to its return after Hide
 * or Close. Show takes a capture from BlurManager with the panel left out, hands its texture to
 * the backdrop and starts separate tweens for panel, backdrop and tint. Hide reports the result
 * once the backdrop has gone, while Close returns the capture at once and reports nothing. A null
 * render device keeps a journal of draws, from which the tests tell what was rendered into which
 * target.
 */
#include "game/shell/Ui/UiTweensUnitWithBlur.h"

#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiTypes.h"
#include "game/runtime/Ui/BlurManager.h"
#include "game/shell/Config/GameConfig.h"
#include "tests/game/runtime/Units/UnitsFixture.h"

#include <optional>

namespace {

using Core::BlurManager;
using Core::InputTouch;
using Tumblix::GameConfig;

// A popup with the panel pop, as the result popups have it.
struct PanelPopup : Tumblix::UiTweensUnitWithBlur<bool> {
    // PlayPanelPopShow takes no completion callback, so the one passed in is dropped here.
    void PlayShowTween(float duration, Orvo::Ease curve, std::function<void()>) override {
        PlayPanelPopShow(duration, curve);
    }
    // The callback and the result are both handed on, so PlayPanelPopHide decides when the caller
    // hears the result.
    void PlayHideTween(float duration, Orvo::Ease curve, std::function<void()> onComplete,
                       bool result) override {
        PlayPanelPopHide(duration, curve, std::move(onComplete), result);
    }
};

struct UiTweensUnitWithBlurTest : Core::Testing::UnitsFixture {
    // The renderer below owns the device, and this raw pointer is kept only to read the journal.
    // It must be declared before the renderer, because members are initialised in order of
    // declaration and the renderer's initialiser uses it.
    Orvo::NullRenderDevice* device = new Orvo::NullRenderDevice();
    Orvo::RenderSystem renderer{std::unique_ptr<Orvo::RenderDevice>(device)};
    PanelPopup& popup = MakeUnit<PanelPopup>("Popup");
    Orvo::SceneObject& panel = engine.CreateObject("Content", &popup.transform());
    Orvo::UiTextureImage& backdrop =
        engine.CreateObject("Blur", &popup.transform()).AddComponent<Orvo::UiTextureImage>();
    Orvo::UiImage& tint = engine.CreateObject("Tint", &popup.transform()).AddComponent<Orvo::UiImage>();

    UiTweensUnitWithBlurTest() {
        renderer.AddTo(engine);
        GameConfig::SetGuiTimeScale(1.0f);
        Orvo::Time::SetTimeScale(0.0f); // popups open over a stopped level
        auto panelMaterial = std::make_shared<Orvo::Material>();
        // The journal identifies draws by material name, so the panel needs one that nothing else
        // here uses.
        panelMaterial->name = "PanelMaterial";
        panel.AddComponent<Orvo::UiImage>().SetMaterial(panelMaterial);
        tint.SetColor({0, 0, 0, 0});
        popup.content = panel;
        popup.blurImage = backdrop;
        popup.colorOverlayImage = tint;
        popup.blurMaterial = std::make_shared<Orvo::Material>("Orvo/Blur");
        // The backdrop's times are longer than the panel's 0.1 s, which leaves moments when the
        // panel is done and the backdrop is not. The tests below step to just those moments.
        popup.blurShowDuration = 0.3f;
        popup.blurHideDuration = 0.4f;
        auto data = std::make_shared<Core::UiTweenUnitData>();
        data->showDuration = 0.1f;
        data->hideDuration = 0.1f;
        data->curveShow = data->curveHide = Orvo::Ease::Linear;
        popup.data = data;
    }
    ~UiTweensUnitWithBlurTest() override { GameConfig::SetGuiTimeScale(0.0f); }
    // Looks for a draw with the given material whose target is the texture of the first cached
    // capture. Calling at(0) throws if no capture is in the cache, so a popup has to be open.
    bool CaptureDrew(const std::string& material) const {
        const auto& set = BlurManager::TexturesForBlurCache().at(0);
        for (const auto& d : device->Draws())
            if (d.targetId == set.targetTexture->Id() && d.materialName == material)
                return true;
        return false;
    }
};

TEST_F(UiTweensUnitWithBlurTest, TheCaptureIsTakenWithoutThePanelAndHandedToTheBackdrop) {
    popup.Show([](bool) {});
    ASSERT_EQ(BlurManager::CurrentBlurredScreensCount(), 1);
    EXPECT_EQ(backdrop.texture(), popup.bluredTexture);
    EXPECT_EQ(popup.blurMaterial->GetFloatArray("_GaussCoeffs"), popup.GaussCoeffs);
    EXPECT_TRUE(panel.activeSelf()) << "the panel is back after the capture";
    EXPECT_FALSE(CaptureDrew("PanelMaterial"));
    EXPECT_FLOAT_EQ(backdrop.color().a, 0.0f) << "the backdrop is transparent while the camera renders";

    // This is the counter-check to CaptureDrew above: the journal is emptied and the camera
    // rendered normally, to prove that the panel was left out of the capture and is not just
    // undrawable.
    device->ClearJournal();
    camera->Render();
    bool panelDrawn = false;
    for (const auto& d : device->Draws())
        panelDrawn |= d.materialName == "PanelMaterial";
    EXPECT_TRUE(panelDrawn) << "the panel does draw once it is back";
}

TEST_F(UiTweensUnitWithBlurTest, TheKernelIsANormalisedSymmetricGaussian) {
    const auto& k = popup.GaussCoeffs;
    ASSERT_EQ(k.size(), 29u);
    float sum = 0;
    for (size_t i = 0; i < k.size(); ++i) {
        sum += k[i];
        // Entry i is mirrored by entry 28 - i around the centre at 14, so entry 0 pairs with entry
        // 28.
        EXPECT_FLOAT_EQ(k[i], k[28 - i]);
    }
    EXPECT_NEAR(sum, 1.0f, 1e-4);
    EXPECT_FLOAT_EQ(k[14], 0.046753f);
}

TEST_F(UiTweensUnitWithBlurTest, AtTimeScaleZeroThePanelGrowsAndThePopupTakesTouchesWhenItIsFullSize) {
    popup.Show([](bool) {});
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 0.0f);
    Step(0.05, 3); // 0.15 s: the panel is full size, the backdrop still fading in
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1.0f);
    EXPECT_TRUE(InputTouch::Enable());
    EXPECT_LT(backdrop.color().a, 1.0f);
    // Seven steps in all make 0.35 s, past the backdrop's 0.3 s.
    Step(0.05, 4);
    EXPECT_FLOAT_EQ(backdrop.color().a, 1.0f);
    EXPECT_FLOAT_EQ(tint.color().a, 0.2f);
}

TEST_F(UiTweensUnitWithBlurTest, TheResultComesOnlyAfterTheBackdropHasFadedOut) {
    std::optional<bool> result;
    popup.Show([&](bool r) { result = r; });
    // Eight steps make 0.4 s, so the 0.3 s show has ended before hiding begins.
    Step(0.05, 8);
    popup.Hide(true);
    Step(0.05, 4); // 0.2 s: the panel is gone, the backdrop is not
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 0.0f);
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(BlurManager::CurrentBlurredScreensCount(), 1);
    // Nine steps since Hide make 0.45 s, past the backdrop's 0.4 s. Only then is the capture
    // returned and the result delivered.
    Step(0.05, 5);
    EXPECT_EQ(result, true);
    EXPECT_EQ(BlurManager::CurrentBlurredScreensCount(), 0) << "the capture went back";
    EXPECT_FALSE(popup.sceneObject().activeSelf());
}

TEST_F(UiTweensUnitWithBlurTest, CloseGivesTheCaptureBackOnceAndNeverCallsBack) {
    bool called = false;
    popup.Show([&](bool) { called = true; });
    popup.Close();
    // The second Close must find nothing left to return, since giving back a capture that is no
    // longer held would be logged as "not in use".
    popup.Close();
    EXPECT_EQ(BlurManager::CurrentBlurredScreensCount(), 0);
    EXPECT_FALSE(called);
    EXPECT_FALSE(Logged("not in use")) << "one return per capture";
    // Half a second is longer than the show tweens, so a tween that survived Close would have had
    // time to call back.
    Step(0.05, 10);
    EXPECT_FALSE(called);
}

TEST_F(UiTweensUnitWithBlurTest, TheInterfaceSpeedAppliesToTheBackdropButNotToTheTint) {
    GameConfig::SetGuiTimeScale(2.0f);
    popup.Show([](bool) {});
    // At speed 2 the backdrop's 0.3 s shrink to 0.15 s.
    Step(0.05, 4); // 0.2 s: the backdrop at double speed is done, the tint is not
    EXPECT_FLOAT_EQ(backdrop.color().a, 1.0f);
    EXPECT_LT(tint.color().a, 0.2f);
}

TEST_F(UiTweensUnitWithBlurTest, TwoPopupsOpenAtOnceHoldTwoCaptures) {
    PanelPopup& second = MakeUnit<PanelPopup>("Second");
    // Both popups use the same material object, so the captures must be kept apart by their
    // textures.
    second.blurMaterial = popup.blurMaterial;
    popup.Show([](bool) {});
    second.Show([](bool) {});
    EXPECT_EQ(BlurManager::CurrentBlurredScreensCount(), 2);
    EXPECT_NE(popup.bluredTexture, second.bluredTexture);
    popup.Close();
    // With the first popup closed, entry 0 must be the capture still in use, not the one given
    // back.
    EXPECT_EQ(BlurManager::TexturesForBlurCache()[0].bluredTexture, second.bluredTexture);
}

TEST_F(UiTweensUnitWithBlurTest, APopupTypeAuthorsItsBlurFields) {
    // Types have to be registered before Parse, as the template refers to them by name. PanelPopup
    // gets a name of its own, and UiTweensUnitWithBlurFields adds the shared blur fields to its
    // registration, which a new popup type can do the same way.
    Orvo::RegisterUiTypes();
    auto b = Orvo::TypeRegistry::Global().Register<PanelPopup>("TestPanelPopup");
    Tumblix::UiTweensUnitWithBlurFields(b);
    const char* text = R"({"name": "Popup", "components": [
        {"type": "TestPanelPopup", "fields": {"content": {"ref": "panel"}, "blurMaterial": "Orvo/Blur",
         "blurImage": {"ref": "blur"}, "blurShowDuration": 0.25, "blurHideDuration": 0.5,
         "canHideUsingBackButton": true}}],
      "children": [{"name": "Panel", "id": "panel"},
                   {"name": "Blur", "id": "blur", "components": [{"type": "UiRect"}, {"type": "UiTextureImage"}]}]})";
    std::string error;
    auto authored = Orvo::Template::Parse(text, "Popup", error);
    ASSERT_NE(authored, nullptr) << error;
    Orvo::SceneObject* object = Orvo::Instantiate(*authored);
    ASSERT_NE(object, nullptr);
    auto* authoredPopup = object->GetComponent<PanelPopup>();
    ASSERT_NE(authoredPopup->blurMaterial, nullptr);
    // The template gives the material as a plain string, which is read as the name of its shader.
    EXPECT_EQ(authoredPopup->blurMaterial->shader()->name, "Orvo/Blur");
    EXPECT_EQ(authoredPopup->content->name(), "Panel");
    EXPECT_NE(authoredPopup->blurImage.Get(), nullptr);
    EXPECT_FLOAT_EQ(authoredPopup->blurHideDuration, 0.5f);
    EXPECT_TRUE(authoredPopup->canHideUsingBackButton);
}

} // namespace
