#pragma once

#include "game/runtime/Units/UiUnit.h"

namespace Tumblix {

// A screen that hides at once. The back key and a button can both ask for the hide in one frame; only the
// first one counts, so the completion runs once per Show.
template <class T>
class OnceUnit : public Core::UiUnit<T> {
public:
    using typename Core::UiUnit<T>::Callback;

    void Show(Callback onHided) override {
        hiding = false;
        Core::UiUnit<T>::Show(std::move(onHided));
    }
    void Hide(T result) override {
        if (hiding || !this->sceneObject().activeSelf())
            return;
        hiding = true;
        Core::UiUnit<T>::Hide(result);
        this->Hided(std::move(result));
    }
    bool IsHiding() const { return hiding; }

private:
    bool hiding = false;
};

} // namespace Tumblix
