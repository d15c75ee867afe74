#pragma once

namespace Modules::General::Obsolete {

// Optional contract of components on pooled copies: told when the copy leaves and re-enters its pool.
class IPoolCallback {
public:
    virtual ~IPoolCallback() = default;
    // On the copy and its active descendants, when it is taken from the pool.
    virtual void OnCreateFromPool() = 0;
    // On the copy and its active descendants, when it is given back.
    virtual void OnReturnToPool() = 0;
    // On the copy itself only, after OnCreateFromPool.
    virtual void OnPop() = 0;
    // On the copy itself only, after OnReturnToPool.
    virtual void OnPush() = 0;
};

} // namespace Modules::General::Obsolete
