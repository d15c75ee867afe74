#pragma once

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/render/CameraView.h"

#include <string>

namespace Orvo {

class Material;
class Mesh;
class RenderTarget;
class Texture;
struct Image;

// The scene's one directional light and its ambient term, as the lit shader sees them.
struct Lighting {
    // The direction the light travels (from the light toward the scene).
    Vector3 direction = Vector3(0.3f, -1.0f, 0.5f).Normalized();
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    Color ambient{0.35f, 0.37f, 0.42f, 1.0f};
};

// One camera drawing into one target.
struct CameraPass {
    std::string camera;
    bool immediate = false;         // a single immediate draw, not a camera
    RenderTarget* target = nullptr; // null: the screen
    Rect viewport;                  // pixels of the target
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor;
    Mat4 worldToView;
    Mat4 projection;
    Lighting lighting;
};

struct DrawCall {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    int pass = 0;
    Mat4 objectToWorld;
    int renderQueue = 0;
    const Texture* mainTexture = nullptr; // replaces the material's "_MainTex"
};

// What draws: OpenGL in a window, or nothing at all (headless) while keeping a journal of what would have
// been drawn. Main thread only.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual const char* Name() const = 0;
    // No pixels are produced.
    virtual bool IsHeadless() const = 0;
    // False when draws are neither shown nor written down: the renderer then builds no draw lists at all.
    virtual bool TakesDraws() const { return true; }

    // The screen's size in pixels for this frame.
    virtual void BeginFrame(int width, int height) = 0;
    virtual void EndFrame() = 0;

    // Called once for every render target the renderer makes.
    virtual void CreateRenderTarget(RenderTarget& target) = 0;

    virtual void BeginCamera(const CameraPass& pass) = 0;
    virtual void Draw(const DrawCall& call) = 0;
    virtual void EndCamera() = 0;

    // Draws `source` over the whole of `destination` (null: the screen) with one pass of `material`.
    virtual void Copy(const Texture& source, RenderTarget* destination, const Material& material,
                      int pass) = 0;

    // The screen as drawn so far this frame; false when there are no pixels to read.
    virtual bool ReadScreen(Image& out) = 0;
};

} // namespace Orvo
