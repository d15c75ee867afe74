#pragma once

namespace Modules::General {

// Something that holds resources to give back at a known moment rather than at destruction.
// The service container calls Dispose on the objects it created, once, when their scope ends.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

} // namespace Modules::General
