#pragma once

namespace Core {

// Something an owner can take away at once, without its exit animation or result.
class IClosable {
public:
    virtual ~IClosable() = default;
    virtual void Close() = 0;
};

} // namespace Core
