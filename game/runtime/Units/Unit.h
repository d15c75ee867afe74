#pragma once

#include "engine/scene/Behaviour.h"

#include <functional>

namespace Core {

// The result contract of a screen: shown with a callback, it later reports one result through it.
// T is a bool, an enumeration of the screen's outcomes, or std::any for screens that report a reference
// (an empty std::any is "no reference").
template <class T>
class Unit : public Orvo::Behaviour {
public:
    using Callback = std::function<void(T)>;

    // Keeps the callback; every Show replaces it.
    virtual void Show(Callback onHided) { this->onHided = std::move(onHided); }
    // Calls the kept callback. It is never cleared, so a second Hided without a new Show calls it again.
    virtual void Hided(T result) {
        if (onHided)
            onHided(result);
    }

protected:
    Callback onHided;
};

} // namespace Core
