#pragma once

#include <functional>

namespace Orvo {

// Runs actions at the end of a frame: the Engine is one. Layers below the frame loop (a content load that
// completes on a later frame) take this rather than the Engine itself.
class IEndOfFrameQueue {
public:
    virtual void DeferToEndOfFrame(std::function<void()> action) = 0;

protected:
    ~IEndOfFrameQueue() = default;
};

} // namespace Orvo
