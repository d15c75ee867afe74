#pragma once

#include "framework/core/IDisposable.h"

#include <functional>

namespace Modules::General {

// Base of the asset links: loaded on demand, released by Unload (or Dispose).
class Asset : public IDisposable {
public:
    using LoadCallback = std::function<void()>;

    void Dispose() override { Unload(); }
    virtual bool IsLoaded() const = 0;
    virtual void Load() = 0;
    // The callback runs once the load has ended (at once when loaded already or there is nothing to load).
    virtual void LoadAsync(LoadCallback callback) = 0;
    // Whether something was released.
    virtual bool Unload() = 0;
    virtual Asset* Copy() { return this; }
};

} // namespace Modules::General
