#pragma once

namespace Modules::General::Pool {

// A component of a pooled scene object that puts itself back in order when its unit comes back.
class IPoolRestorable {
public:
    virtual ~IPoolRestorable() = default;
    virtual void Restore() = 0;
};

// Declared for components that want to know when they are handed out again; the pools never call it.
class IPoolRespawnable {
public:
    virtual ~IPoolRespawnable() = default;
    virtual void Respawn() = 0;
};

} // namespace Modules::General::Pool
