#pragma once

namespace Orvo {

class Engine;

// A system that plugs into the frame at fixed points (input, renderer, debug GUI). Systems run in the order
// they were added. Every hook has an empty default.
class IFrameSystem {
public:
    virtual ~IFrameSystem() = default;
    // When the engine adds it and when it is removed (or the engine goes first).
    virtual void AddedTo(Engine&) {}
    virtual void RemovedFrom(Engine&) {}
    // Step 1: read window events, set this frame's input state (and report pause/focus to the Engine).
    virtual void BeginFrame() {}
    // Step 5: draw the frame.
    virtual void Render() {}
    // Step 5, after Render: around the behaviours' OnGui calls.
    virtual void BeginGui() {}
    virtual void EndGui() {}
    // Step 6, after end-of-frame routines and destruction.
    virtual void EndFrame() {}
};

// The physics world, stepped 0..k times a frame by the Engine.
class IPhysicsStepper {
public:
    virtual ~IPhysicsStepper() = default;
    // One world step of `dt` seconds, after the physics-step callbacks (FixedUpdate).
    virtual void StepWorld(float dt) = 0;
    // After each world step, in this order: trigger enter/exit, then contact enter/exit (delivered through
    // SceneObject::SendTriggerEnter and friends).
    virtual void ReportTriggers() {}
    virtual void ReportContacts() {}
};

} // namespace Orvo
