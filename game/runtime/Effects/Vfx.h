#pragma once

#include "engine/scene/Behaviour.h"

namespace Core {

// A pooled visual effect played once at a point, looped until stopped, or following a moving object.
class Vfx : public Orvo::Behaviour {
public:
    virtual void Play() = 0;
    // Back to the pool.
    void Release();
};

} // namespace Core
