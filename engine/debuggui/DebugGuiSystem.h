#pragma once

#include "engine/scene/FrameSystem.h"

#include <memory>

namespace Orvo {

class Input;

// Runs one immediate-mode GUI pass per frame around the behaviours' OnGui calls. In a window with an
// OpenGL context it reads the window's events and draws over the frame; headless it runs the same pass on
// a 1280x720 display with the pointer taken from Input, and draws nothing. One at a time. Main thread only.
class DebugGuiSystem : public IFrameSystem {
public:
    // `input` feeds the pointer headless (null: the input of the engine it is added to).
    explicit DebugGuiSystem(Input* input = nullptr);
    ~DebugGuiSystem() override;
    DebugGuiSystem(const DebugGuiSystem&) = delete;
    DebugGuiSystem& operator=(const DebugGuiSystem&) = delete;

    bool HasBackend() const;
    // Passes run so far, and the vertices the last one produced.
    long frames() const;
    int lastVertexCount() const;

    void AddedTo(Engine& engine) override;
    void RemovedFrom(Engine& engine) override;
    void BeginGui() override;
    void EndGui() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace Orvo
