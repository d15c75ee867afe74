/*
 * Runs a debug-build screen for watching skin select animations on a preview figure. The first
 * Show builds the skin buttons from Skins::SkinTypes and attaches the handlers; later ones reuse
 * them and only restart the preview. The handlers act on the preview or the backdrop straight
 * away, and Close hides both the screen and the preview.
 */
#include "game/shell/Screens/ZubboAnimationScreen.h"

#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "framework/core/Debug/BuildInfo.h"
#include "game/shell/Skins/Skins.h"

namespace Tumblix {

void ZubboAnimationScreen::Show() {
    if (!Modules::General::BuildInfo::IsDebugBuild())
        return;
    if (firstStart) {
        firstStart = false;
        Orvo::UiButton* sample = protoformSkinButton.Get();
        Orvo::UiRect* parent = skinButtonParent.Get();
        // GetPurchase goes through Skins::GetSkins, which adds to SkinTypes only when it is empty,
        // so the list can't grow under this loop. A missing sample or parent ends the loop, but
        // the handlers below are still attached.
        for (SkinType type : Skins::SkinTypes) {
            if (!sample || !parent)
                break;
            Orvo::SceneObject& copy = Orvo::Instantiate(sample->sceneObject(), &parent->transform());
            const SkinPurchase* purchase = Skins::GetPurchase(type);
            if (auto* image = copy.GetComponentInChildren<Orvo::UiImage>();
                image && purchase && !purchase->icon.empty())
                image->SetSprite(Orvo::LoadUiSprite(purchase->icon));
            if (auto* label = copy.GetComponentInChildren<Orvo::UiLabel>(); label && purchase)
                label->SetText(purchase->analyticsKey);
            // The copy is made from the sample button's own object, so it has a button too.
            Orvo::UiButton* button = copy.GetComponent<Orvo::UiButton>();
            // type is captured by value, so a button keeps the skin of its own pass.
            button->onClick.Add([this, type] {
                if (Skin::CustomizationZubboPreview* p = preview.Get())
                    p->PlayAnimationSelect(type);
            });
            copy.SetActive(true);
            skinButtons.emplace_back(button);
        }
        if (Orvo::UiButton* close = closeButton.Get())
            close->onClick.Add([this] { Close(); });
        for (const Orvo::Ref<Orvo::UiButton>& swatch : picker)
            if (Orvo::UiButton* b = swatch.Get())
                b->onClick.Add([this, b] {
                    // The colour is read at click time from the image on the swatch's own object.
                    Orvo::UiImage* own = b->GetComponent<Orvo::UiImage>();
                    if (Orvo::UiImage* backdrop = back.Get(); backdrop && own)
                        backdrop->SetColor(own->color());
                });
        if (Orvo::UiToggle* t = toggleFireworkEffect.Get())
            t->onValueChanged.Add([this](bool on) {
                if (Skin::CustomizationZubboPreview* p = preview.Get())
                    p->ShouldShowFirework = on;
            });
        if (Orvo::UiToggle* t = toggleMistEffect.Get())
            t->onValueChanged.Add([this](bool on) {
                if (Skin::CustomizationZubboPreview* p = preview.Get())
                    p->ShouldShowMist = on;
            });
    }
    // Runs on later shows as well, so reopening goes back to Classic whatever skin was last
    // selected. Without a camera the origin stands in for its position, and without
    // previewPosition the screen's own position is used.
    if (Skin::CustomizationZubboPreview* p = preview.Get()) {
        Orvo::Camera* camera = Orvo::Camera::main();
        const Orvo::Vector3 from = camera ? camera->transform().position() : Orvo::Vector3{};
        const Orvo::Vector3 at =
            previewPosition ? previewPosition->transform().position() : transform().position();
        p->Show(SkinType::Classic, from, at);
    }
    sceneObject().SetActive(true);
}

// The built buttons stay and firstStart stays false, so the next Show adds no second set.
void ZubboAnimationScreen::Close() {
    sceneObject().SetActive(false);
    if (Skin::CustomizationZubboPreview* p = preview.Get())
        p->Hide();
}

void ZubboAnimationScreen::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<ZubboAnimationScreen>("ZubboAnimationScreen")
        .ORVO_FIELD(ZubboAnimationScreen, back)
        .ORVO_FIELD(ZubboAnimationScreen, closeButton)
        .ORVO_FIELD(ZubboAnimationScreen, picker)
        .ORVO_FIELD(ZubboAnimationScreen, protoformSkinButton)
        .ORVO_FIELD(ZubboAnimationScreen, skinButtonParent)
        .ORVO_FIELD(ZubboAnimationScreen, previewPosition)
        .ORVO_FIELD(ZubboAnimationScreen, preview)
        .ORVO_FIELD(ZubboAnimationScreen, toggleFireworkEffect)
        .ORVO_FIELD(ZubboAnimationScreen, toggleMistEffect);
}

} // namespace Tumblix
