#pragma once

#include "engine/anim/Ease.h"
#include "engine/scene/Ref.h"
#include "game/runtime/Units/UiTweenUnitData.h"
#include "game/runtime/Units/UiUnit.h"

#include <functional>
#include <memory>

namespace Core {

// A screen that appears and disappears through two animations of its own, timed by its UiTweenUnitData.
template <class T>
class UiTweensUnit : public UiUnit<T> {
public:
    using typename UiUnit<T>::Callback;

    // Null counts as instant animations.
    std::shared_ptr<const UiTweenUnitData> data;

    void Show(Callback onHided) override {
        UiUnit<T>::Show(std::move(onHided));
        const UiTweenUnitData d = Data();
        Orvo::Ref<UiTweensUnit> self(this);
        PlayShowTween(d.showDuration, d.curveShow, [self] {
            if (UiTweensUnit* unit = self.Get())
                unit->Showed();
        });
    }

    void Hide(T result) override {
        UiUnit<T>::Hide(result);
        const UiTweenUnitData d = Data();
        Orvo::Ref<UiTweensUnit> self(this);
        PlayHideTween(
            d.hideDuration, d.curveHide,
            [self, result] {
                if (UiTweensUnit* unit = self.Get())
                    unit->Hided(result);
            },
            result);
    }

protected:
    // Animate for `duration` with `curve` and call onComplete exactly once at the end.
    virtual void PlayShowTween(float duration, Orvo::Ease curve, std::function<void()> onComplete) = 0;
    virtual void PlayHideTween(float duration, Orvo::Ease curve, std::function<void()> onComplete,
                               T result) = 0;

private:
    UiTweenUnitData Data() const { return data ? *data : UiTweenUnitData{}; }
};

} // namespace Core
