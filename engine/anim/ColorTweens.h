#pragma once

#include "engine/anim/TweenManager.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <concepts>
#include <memory>

namespace Orvo {

// Anything drawn with a tint: sprites, UI images and labels.
template <class T>
concept Tintable = std::derived_from<T, Object> && requires(T& t, Color c) {
    { t.color() } -> std::convertible_to<Color>;
    t.SetColor(c);
};

// Colour and alpha tweens of a tinted component, started on
// TweenManager::Default(target.sceneObject().engine()) and grouped under it (KillTweens of the component). A
// destroyed target ends its tweens without completing them.
template <Tintable T>
Tween TweenColor(T& target, Color color, float duration) {
    Ref<T> ref(target);
    auto from = std::make_shared<Color>();
    return TweenManager::Default(target.sceneObject().engine())
        .Start(
            duration,
            [ref, from] {
                if (T* t = ref.Get())
                    *from = t->color();
            },
            [ref, from, color](float p) {
                T* t = ref.Get();
                if (!t)
                    return false;
                t->SetColor(Color::LerpUnclamped(*from, color, p));
                return true;
            })
        .SetTarget(static_cast<std::uint64_t>(target.GetInstanceID()));
}

// Only the alpha moves; the colour channels are left as they are each step.
template <Tintable T>
Tween TweenFade(T& target, float alpha, float duration) {
    Ref<T> ref(target);
    auto from = std::make_shared<float>();
    return TweenManager::Default(target.sceneObject().engine())
        .Start(
            duration,
            [ref, from] {
                if (T* t = ref.Get())
                    *from = t->color().a;
            },
            [ref, from, alpha](float p) {
                T* t = ref.Get();
                if (!t)
                    return false;
                Color c = t->color();
                c.a = *from + (alpha - *from) * p;
                t->SetColor(c);
                return true;
            })
        .SetTarget(static_cast<std::uint64_t>(target.GetInstanceID()));
}

template <std::derived_from<Object> T>
int KillTweens(const T& target, bool complete = false) {
    return TweenManager::DefaultWithoutRunner().KillTarget(static_cast<std::uint64_t>(target.GetInstanceID()),
                                                           complete);
}

} // namespace Orvo
