#pragma once

#include "engine/scene/Ref.h"
#include "game/shell/Ui/UiTweensUnitWithBlur.h"

#include <functional>

namespace Tumblix {

// A blurred popup with the panel pop whose completion runs once per Show: a second Hide (two buttons, or a
// button and the back key, in one frame, or either while the exit animates) is ignored, and a Close during
// the exit drops the pending completion. OnAway runs once when a shown popup goes, by Hided or by Close.
template <class TResult>
class LevelPopup : public UiTweensUnitWithBlur<TResult> {
    using Base = UiTweensUnitWithBlur<TResult>;

public:
    using typename Base::Callback;

    void Show(Callback onHided) override {
        hiding = false;
        leaving = false;
        shown = true;
        ++serial;
        Base::Show(std::move(onHided));
    }
    void Hide(TResult result) override {
        if (hiding || !shown)
            return;
        hiding = true;
        Base::Hide(std::move(result));
    }
    void Hided(TResult result) override {
        if (!hiding)
            return;
        hiding = false;
        const bool wasShown = shown;
        shown = false;
        if (wasShown)
            OnAway();
        Base::Hided(std::move(result));
    }
    void Close() override {
        const bool wasShown = shown;
        hiding = false;
        shown = false;
        ++serial;
        Base::Close();
        if (wasShown)
            OnAway();
    }

    bool IsShown() const { return shown; }
    bool IsHiding() const { return hiding; }

protected:
    virtual void OnAway() {}

    // A way out that is not a result (an event for the scene): once per Show, and not while hiding.
    bool TryLeave() {
        if (!shown || hiding || leaving)
            return false;
        leaving = true;
        return true;
    }
    // The two variants of the panel pop: a panel tweened at speed 1 rather than the interface speed, and a
    // popup that takes touches once its backdrop has faded in rather than once its panel is full size.
    virtual bool PanelAtInterfaceSpeed() const { return true; }
    virtual bool ShowedAfterBackdrop() const { return false; }

    void PlayShowTween(float duration, Orvo::Ease curve, std::function<void()>) override {
        this->PlayPanelPopShow(duration, curve, PanelAtInterfaceSpeed(), ShowedAfterBackdrop());
    }
    void PlayHideTween(float duration, Orvo::Ease curve, std::function<void()> onComplete,
                       TResult result) override {
        Orvo::Ref<LevelPopup> self(this);
        const int expected = serial;
        this->PlayPanelPopHide(
            duration, curve,
            [self, expected, onComplete] {
                LevelPopup* popup = self.Get();
                if (popup && popup->serial == expected && onComplete)
                    onComplete();
            },
            std::move(result), PanelAtInterfaceSpeed());
    }

private:
    bool shown = false;
    bool hiding = false;
    bool leaving = false;
    int serial = 0;
};

} // namespace Tumblix
