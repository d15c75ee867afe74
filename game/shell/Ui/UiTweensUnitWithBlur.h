#pragma once

#include "engine/anim/Ease.h"
#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTextureImage.h"
#include "game/runtime/Units/UiTweensUnit.h"
#include "game/runtime/Units/UnitTypes.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace Orvo {
class RenderTarget;
}

namespace Tumblix {

namespace BlurDetail {
inline constexpr const char* GaussCoeffsProperty = "_GaussCoeffs";
// A normalised 29-tap Gaussian (radius 14, sigma about 10 texels), edge to centre and back.
inline constexpr std::array<float, 29> GaussKernel = {
    0.017561f, 0.020097f, 0.022771f, 0.025544f, 0.028369f, 0.031194f, 0.033959f, 0.036601f,
    0.039057f, 0.041264f, 0.043161f, 0.044697f, 0.045828f, 0.046520f, 0.046753f, 0.046520f,
    0.045828f, 0.044697f, 0.043161f, 0.041264f, 0.039057f, 0.036601f, 0.033959f, 0.031194f,
    0.028369f, 0.025544f, 0.022771f, 0.020097f, 0.017561f};

// The popup's work that needs the renderer and the tweens, kept out of this header.
// A capture of the main camera into `texture`, shown by `image`; false (logged) when none can be taken.
bool Capture(Orvo::Material* material, const std::vector<float>& coeffs, Orvo::UiTextureImage* image,
             std::shared_ptr<Orvo::RenderTarget>& texture);
void Return(const std::shared_ptr<Orvo::RenderTarget>& texture);
// The backdrop fades to `alpha` (the tint to `tintAlpha`) over `duration`, unscaled; the tint at speed 1, the
// backdrop at the interface speed, and onComplete after the backdrop (at once without one).
void FadeBackdrop(Orvo::UiImage* tint, float tintAlpha, Orvo::UiTextureImage* backdrop, float alpha,
                  float duration, std::function<void()> onComplete);
// The panel's scale to `scale` over `duration` with `curve`, unscaled, at the interface speed when asked.
void ScalePanel(Orvo::SceneObject& panel, float scale, float duration, Orvo::Ease curve, bool guiSpeed,
                std::function<void()> onComplete);
} // namespace BlurDetail

// Base of the popups that open over a running screen or level: the picture behind is captured once, blurred
// and shown as a still backdrop under a fading tint, while the popup's panel animates in. Every tween runs on
// unscaled time, since these popups open while the game's time scale is 0. Each capture goes back to the
// blur cache once, when the popup is hidden or closed.
template <class TResult>
class UiTweensUnitWithBlur : public Core::UiTweensUnit<TResult> {
public:
    using typename Core::UiTweensUnit<TResult>::Callback;

    static constexpr float ColorOverlayAlpha = 0.2f;
    const std::vector<float> GaussCoeffs{BlurDetail::GaussKernel.begin(), BlurDetail::GaussKernel.end()};
    static constexpr const char* GaussCoeffsKey = BlurDetail::GaussCoeffsProperty;

    Orvo::Ref<Orvo::SceneObject> content;
    std::shared_ptr<Orvo::Material> blurMaterial;
    Orvo::Ref<Orvo::UiTextureImage> blurImage;
    Orvo::Ref<Orvo::UiImage> colorOverlayImage;
    float blurShowDuration = 0.0f;
    float blurHideDuration = 0.0f;
    // Borrowed from the blur cache while the popup is shown; still names the last capture afterwards.
    std::shared_ptr<Orvo::RenderTarget> bluredTexture;

    void Show(Callback onHided) override {
        Core::UiTweensUnit<TResult>::Show(std::move(onHided));
        // The panel is hidden for the capture, so the backdrop never shows it.
        if (Orvo::SceneObject* c = content.Get())
            c->SetActive(false);
        Capture();
        if (Orvo::SceneObject* c = content.Get())
            c->SetActive(true);
    }

    void Hided(TResult result) override {
        ReturnCapture();
        Core::UiTweensUnit<TResult>::Hided(std::move(result));
    }

    void Close() override {
        ReturnCapture();
        Core::UiTweensUnit<TResult>::Close();
    }

protected:
    // The backdrop: the tint fades in at speed 1, the capture at the interface speed; onComplete follows the
    // capture's fade. `duration` and `curve` belong to the popup's own panel.
    void PlayShowTween(float duration, Orvo::Ease curve, std::function<void()> onComplete) override {
        (void)duration;
        (void)curve;
        Orvo::UiTextureImage* image = blurImage.Get();
        if (image)
            image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        BlurDetail::FadeBackdrop(colorOverlayImage.Get(), ColorOverlayAlpha, image, 1.0f, blurShowDuration,
                                 std::move(onComplete));
    }

    void PlayHideTween(float duration, Orvo::Ease curve, std::function<void()> onComplete,
                       TResult result) override {
        (void)duration;
        (void)curve;
        (void)result;
        BlurDetail::FadeBackdrop(colorOverlayImage.Get(), 0.0f, blurImage.Get(), 0.0f, blurHideDuration,
                                 std::move(onComplete));
    }

    // The panel pop most popups use: the backdrop fades in, and the panel grows from nothing over
    // `duration`; the popup takes touches (Showed) when the panel is full size, or, with
    // `showedAfterBackdrop`, when the backdrop has faded in.
    void PlayPanelPopShow(float duration, Orvo::Ease curve, bool guiSpeed = true,
                          bool showedAfterBackdrop = false) {
        Orvo::Ref<UiTweensUnitWithBlur> self(this);
        auto showed = [self] {
            if (UiTweensUnitWithBlur* popup = self.Get())
                popup->Showed();
        };
        Orvo::SceneObject* panel = content.Get();
        UiTweensUnitWithBlur::PlayShowTween(duration, curve,
                                            showedAfterBackdrop || !panel ? std::function<void()>(showed)
                                                                          : std::function<void()>());
        if (!panel)
            return;
        BlurDetail::ScalePanel(*panel, 0.0f, 0.0f, curve, guiSpeed, nullptr);
        BlurDetail::ScalePanel(*panel, 1.0f, duration, curve, guiSpeed,
                               showedAfterBackdrop ? std::function<void()>() : std::function<void()>(showed));
    }
    // The panel shrinks to nothing while the backdrop fades out; Hided follows the backdrop's fade.
    void PlayPanelPopHide(float duration, Orvo::Ease curve, std::function<void()> onComplete, TResult result,
                          bool guiSpeed = true) {
        UiTweensUnitWithBlur::PlayHideTween(duration, curve, std::move(onComplete), std::move(result));
        if (Orvo::SceneObject* panel = content.Get())
            BlurDetail::ScalePanel(*panel, 0.0f, duration, curve, guiSpeed, nullptr);
    }

private:
    void Capture() {
        ReturnCapture(); // shown again while shown: the earlier capture goes back first
        holdsCapture = BlurDetail::Capture(blurMaterial.get(), GaussCoeffs, blurImage.Get(), bluredTexture);
    }
    // Once per capture, whichever of Hided and Close comes (or both).
    void ReturnCapture() {
        if (!holdsCapture)
            return;
        holdsCapture = false;
        BlurDetail::Return(bluredTexture);
    }

    bool holdsCapture = false;
};

// The authored fields of a blurred popup, for a popup type's field table; the blur material is authored by
// its shader's name ("Orvo/Blur").
template <class T>
void UiTweensUnitWithBlurFields(Orvo::ComponentTypeBuilder<T>& b) {
    Core::UiTweensUnitFields(b);
    b.Field("content", &T::content)
        .template Property<std::string>(
            "blurMaterial",
            [](const T& t) { return t.blurMaterial ? t.blurMaterial->shader()->name : std::string(); },
            [](T& t, std::string shader) {
                if (!shader.empty() && !Orvo::Shader::Find(shader))
                    Orvo::Log::Error("no shader '" + shader + "' for a popup's blur");
                t.blurMaterial = shader.empty() ? nullptr : std::make_shared<Orvo::Material>(shader);
            })
        .Field("blurImage", &T::blurImage)
        .Field("colorOverlayImage", &T::colorOverlayImage)
        .Field("blurShowDuration", &T::blurShowDuration)
        .Field("blurHideDuration", &T::blurHideDuration);
}

} // namespace Tumblix
