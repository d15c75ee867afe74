#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGroup.h"
#include "game/runtime/Audio/AudioManager.h"
#include "game/runtime/Input/InputTouch.h"
#include "game/runtime/Units/IClosable.h"
#include "game/runtime/Units/ShownUnits.h"
#include "game/runtime/Units/Unit.h"

namespace Core {

namespace UnitsDetail {
// The main camera bound to a shown unit's canvas, in front of its near plane; an error is logged when the
// scene has no main camera (the canvas then draws over the screen).
void BindCanvasToMainCamera(Orvo::UiCanvas* canvas);
// The back key went down this frame on the engine's input and no other unit has answered it yet.
bool BackKeyDownThisFrame(const Orvo::Engine& engine);
// Marks this frame's press as answered, so a unit that becomes the head in the same frame ignores it.
void ConsumeBackKey();
} // namespace UnitsDetail

// What every screen and popup shares: its canvas is bound to the main camera, touch input and UI hit
// testing are off from Show to Showed and from Hide to Hided, a show sound plays, the unit is listed in
// ShownUnits while shown, and the back key hides the head of that list. Main thread only.
template <class T>
class UiUnit : public Unit<T>, public IClosable {
public:
    using typename Unit<T>::Callback;

    AudioManager::Clip showClip;
    float delayShowClip = 0.0f;
    bool canHideUsingBackButton = false;

    // A temporary block of the back key that the unit itself sets and clears.
    bool IsBackButtonHideBlocked() const { return backButtonHideBlocked; }
    void SetIsBackButtonHideBlocked(bool value) { backButtonHideBlocked = value; }

    void Show(Callback onHided) override {
        Unit<T>::Show(std::move(onHided));
        this->sceneObject().SetActive(true);
        UnitsDetail::BindCanvasToMainCamera(canvas.Get());
        InputTouch::SetEnable(false);
        AudioManager::Instance()->PlaySound(showClip, 1.0f, delayShowClip, true, false);
        ShownUnits::Add(*this);
    }

    // The callback runs last, with the unit already inactive and unlisted, so it may show the next one.
    void Hided(T result) override {
        InputTouch::SetEnable(true);
        this->sceneObject().SetActive(false);
        ShownUnits::Remove(*this);
        Unit<T>::Hided(std::move(result));
    }

    // Takes the unit away without its exit animation: no result, and touch input is left as it is.
    void Close() override {
        this->sceneObject().SetActive(false);
        ShownUnits::Remove(*this);
    }

    // Touch input off; a derived unit animates and then calls Hided (at once when it has no animation).
    virtual void Hide(T result) {
        (void)result;
        InputTouch::SetEnable(false);
    }

    // The appearance is complete.
    virtual void Showed() { InputTouch::SetEnable(true); }

    virtual void OnBackButtonClick() { Hide(T{}); }

protected:
    Orvo::Ref<Orvo::UiCanvas> canvas;
    Orvo::Ref<Orvo::UiHitTester> raycaster;

    virtual void OnCreated() {
        canvas = this->template GetComponent<Orvo::UiCanvas>();
        raycaster = this->template GetComponent<Orvo::UiHitTester>();
        InputTouch::OnEnable.Add(Orvo::Delegate<void(bool)>(this, &UiUnit::InputTouch_OnEnabled));
    }
    // The back-key rule, each frame while the unit's object is active.
    virtual void OnFrame() {
        if (canHideUsingBackButton && ShownUnits::IsLastShownUnit(*this) && InputTouch::Enable() &&
            !backButtonHideBlocked && UnitsDetail::BackKeyDownThisFrame(this->sceneObject().engine())) {
            UnitsDetail::ConsumeBackKey();
            OnBackButtonClick();
        }
    }
    virtual void OnDestroyed() {
        InputTouch::OnEnable.Remove(Orvo::Delegate<void(bool)>(this, &UiUnit::InputTouch_OnEnabled));
    }

    void Awake() final { OnCreated(); }
    void Update() final { OnFrame(); }
    void OnDestroy() final { OnDestroyed(); }

private:
    // Every live unit follows the one switch, so turning touch input off stops hits on every screen at once.
    void InputTouch_OnEnabled(bool value) {
        if (Orvo::UiHitTester* tester = raycaster.Get())
            tester->SetEnabled(value);
    }

    bool backButtonHideBlocked = false;
};

} // namespace Core
