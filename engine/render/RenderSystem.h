#pragma once

#include "engine/math/Mat4.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/RenderLink.h"

#include <memory>
#include <span>
#include <vector>

namespace Orvo {

class CameraView;
class Engine;
class Material;
class Mesh;
class RenderTarget;
class Texture;
struct Image;

// One thing a camera may draw: a sub-mesh with its material, placed in the world, on a layer.
struct RenderItem {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    Mat4 objectToWorld;
    int layer = 0;
    // Within one blended render queue, lower layers draw first, then lower orders (sprites).
    int sortingLayer = 0;
    int sortingOrder = 0;
    // Replaces the material's "_MainTex" for this item only (a sprite's texture); null keeps it.
    const Texture* mainTexture = nullptr;
};

// The renderer in front of a backend: camera passes with culling, clearing and draw ordering, render
// targets, copies through material passes, immediate drawing and reading back the screen.
// Main thread only.
class RenderSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderDevice> device);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Makes this the engine's `render()`, which components reach through their object's engine, until it goes
    // (the one added before it is then the engine's again). Render systems added to one engine go in the
    // reverse order; the engine may go before them.
    void AddTo(Engine& engine);

    RenderDevice& Device() { return *device; }
    // False when the device neither shows nor records draws: cameras and the UI then build nothing.
    bool TakesDraws() const { return device->TakesDraws(); }
    Lighting lighting;

    // Takes the screen size from Screen.
    void BeginFrame();
    void EndFrame();

    std::shared_ptr<RenderTarget> CreateRenderTarget(int width, int height, int depthBits);
    // Where cameras without a target of their own and immediate draws go; null is the screen.
    const std::shared_ptr<RenderTarget>& activeTarget() const { return active; }
    void SetActiveTarget(std::shared_ptr<RenderTarget> target) { active = std::move(target); }

    // Draws the items the camera's culling mask lets through: opaque queues first in submission order,
    // then the blended queues back to front. Into the camera's target, else the active target, else the
    // screen. All passes of each material are drawn in order.
    void RenderCamera(const CameraView& camera, std::span<const RenderItem> items);
    // Every camera in increasing depth (equal depths keep their order).
    void RenderCameras(std::span<const CameraView* const> cameras, std::span<const RenderItem> items);

    // Draws `source` over all of `destination` (null: the screen) with pass `pass` of `material`, or with
    // every pass in turn when pass is -1. No material: a plain copy.
    void Copy(const Texture& source, RenderTarget* destination, const Material* material = nullptr,
              int pass = -1);
    // Draws at once into the active target with the matrices of the last camera pass.
    void DrawMeshNow(const Mesh& mesh, const Mat4& objectToWorld, const Material& material, int pass = 0,
                     int subMesh = 0);

    // The screen as drawn this frame (call before presenting); false headless.
    bool ReadScreen(Image& out);
    // Writes the screen as drawn this frame to a PNG file (opaque); false with `error` set headless or
    // when the file cannot be written.
    bool SaveScreenshot(const std::string& path, std::string& error);

    // Cameras are sorted into the order they will draw in.
    static std::vector<const CameraView*> SortByDepth(std::span<const CameraView* const> cameras);

private:
    std::unique_ptr<RenderDevice> device;
    std::shared_ptr<RenderTarget> active;
    CameraPass lastPass;
    void Detach();

    detail::RenderLink link{this};
};

} // namespace Orvo
