/*
 * Turns lists of render items into ordered draw calls on the RenderDevice it owns. RenderCamera
 * does the main work: it fills a CameraPass, drops items the camera does not draw, sorts the rest
 * and brackets the draws with BeginCamera and EndCamera; RenderCameras runs it for one camera
 * after another by depth. It leaves its pass in lastPass, from which DrawMeshNow takes view,
 * projection and lighting. AddTo and Detach take and give back the engine's renderTop link.
 */
#include "engine/render/RenderSystem.h"

#include "engine/base/Log.h"
#include "engine/render/CameraView.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"

#include <algorithm>

namespace Orvo {

// Inside the initialiser, device is the parameter, which hides the member. It must not be null:
// the methods call it without a test.
RenderSystem::RenderSystem(std::unique_ptr<RenderDevice> device) : device(std::move(device)) {}

RenderSystem::~RenderSystem() {
    Detach();
}

// A system serves one engine at a time: adding it to another detaches it first, and adding it
// again to the same one changes nothing.
void RenderSystem::AddTo(Engine& to) {
    if (link.engine == &to)
        return;
    Detach();
    link.engine = &to;
    link.previous = to.renderTop;
    to.renderTop = &link;
}

// A second call, such as the destructor's after an explicit one, finds no engine and has no
// effect.
void RenderSystem::Detach() {
    if (link.engine && link.engine->renderTop == &link)
        link.engine->renderTop = link.previous;
    link.engine = nullptr;
    link.previous = nullptr;
}

void RenderSystem::BeginFrame() {
    device->BeginFrame(Screen::width(), Screen::height());
}
void RenderSystem::EndFrame() {
    device->EndFrame();
}

std::shared_ptr<RenderTarget> RenderSystem::CreateRenderTarget(int width, int height, int depthBits) {
    auto target = std::make_shared<RenderTarget>(width, height, depthBits);
    device->CreateRenderTarget(*target);
    return target;
}

void RenderSystem::RenderCamera(const CameraView& camera, std::span<const RenderItem> items) {
    if (!device->TakesDraws())
        return;
    CameraPass pass;
    pass.camera = camera.viewName();
    // The camera's own target wins, then the active one; null means the screen.
    pass.target = camera.targetTexture ? camera.targetTexture.get() : active.get();
    // A camera without a target of its own takes the size of the active target, else the screen's.
    int width = pass.target ? pass.target->width() : Screen::width();
    int height = pass.target ? pass.target->height() : Screen::height();
    pass.viewport = camera.PixelRectIn(width, height);
    pass.clearFlags = camera.clearFlags;
    pass.backgroundColor = camera.backgroundColor;
    pass.worldToView = camera.worldToCameraMatrix();
    pass.projection = camera.ProjectionIn(width, height);
    pass.lighting = lighting;

    struct Entry {
        const RenderItem* item;
        int queue;
        float distance;
    };
    std::vector<Entry> entries;
    entries.reserve(items.size());
    for (const RenderItem& item : items) {
        if (!item.mesh || !item.material)
            continue;
        // The range test comes first because shifting a 32-bit value by a negative count or by 32
        // or more is undefined. Layer 5 tests the mask against 32.
        if (item.layer < 0 || item.layer > 31 || !(camera.cullingMask & (1u << item.layer)))
            continue;
        float distance = pass.worldToView.MultiplyPoint3x4(item.objectToWorld.GetPosition()).z;
        entries.push_back({&item, item.material->renderQueue(), distance});
    }
    // Below the Transparent queue, entries of one queue compare as equal, so the stable sort keeps
    // the order of the items. From there on, layer and order decide, then the farther goes first
    // so that nearer things blend over it: distance 8 is drawn before 3.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.queue != b.queue)
            return a.queue < b.queue;
        if (a.queue < RenderQueue::Transparent)
            return false;
        if (a.item->sortingLayer != b.item->sortingLayer)
            return a.item->sortingLayer < b.item->sortingLayer;
        if (a.item->sortingOrder != b.item->sortingOrder)
            return a.item->sortingOrder < b.item->sortingOrder;
        return a.distance > b.distance;
    });

    // Called even with no entries, so a camera that sees nothing still passes its clear flags to
    // the device.
    device->BeginCamera(pass);
    for (const Entry& e : entries) {
        const RenderItem& item = *e.item;
        for (int p = 0; p < item.material->passCount(); ++p)
            device->Draw(
                {item.mesh, item.subMesh, item.material, p, item.objectToWorld, e.queue, item.mainTexture});
    }
    device->EndCamera();
    lastPass = pass;
}

// Null cameras are dropped; equal depths keep the order given, and a camera of higher depth is
// drawn later, over the others.
std::vector<const CameraView*> RenderSystem::SortByDepth(std::span<const CameraView* const> cameras) {
    std::vector<const CameraView*> sorted;
    for (const CameraView* c : cameras)
        if (c)
            sorted.push_back(c);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CameraView* a, const CameraView* b) { return a->depth < b->depth; });
    return sorted;
}

void RenderSystem::RenderCameras(std::span<const CameraView* const> cameras,
                                 std::span<const RenderItem> items) {
    for (const CameraView* c : SortByDepth(cameras))
        RenderCamera(*c, items);
}

void RenderSystem::Copy(const Texture& source, RenderTarget* destination, const Material* material,
                        int pass) {
    if (&source == destination) {
        Log::Error("a render target cannot be copied into itself");
        return;
    }
    static const Material plainCopy(Shader::Find("Orvo/Copy"));
    const Material& m = material ? *material : plainCopy;
    // A negative pass means all of them in turn; one past the last draws nothing.
    if (pass >= 0) {
        if (pass < m.passCount())
            device->Copy(source, destination, m, pass);
        return;
    }
    for (int p = 0; p < m.passCount(); ++p)
        device->Copy(source, destination, m, p);
}

void RenderSystem::DrawMeshNow(const Mesh& mesh, const Mat4& objectToWorld, const Material& material,
                               int pass, int subMesh) {
    if (pass < 0 || pass >= material.passCount() || !device->TakesDraws())
        return;
    // Borrows the last camera's view and lighting but aims at the whole of the active target and
    // clears nothing, so the mesh lands on what is already there. Working on a copy leaves
    // lastPass as the camera left it.
    CameraPass immediate = lastPass;
    immediate.immediate = true;
    immediate.target = active.get();
    immediate.clearFlags = CameraClear::Nothing;
    immediate.viewport =
        active ? Rect(0, 0, static_cast<float>(active->width()), static_cast<float>(active->height()))
               : Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    device->BeginCamera(immediate);
    device->Draw({&mesh, subMesh, &material, pass, objectToWorld, material.renderQueue(), nullptr});
    device->EndCamera();
}

bool RenderSystem::ReadScreen(Image& out) {
    return device->ReadScreen(out);
}

} // namespace Orvo

namespace Orvo {

// With no pixels to read it returns false and names the device in error before anything is
// written; after that the result is SavePng's.
bool RenderSystem::SaveScreenshot(const std::string& path, std::string& error) {
    Image image;
    if (!device->ReadScreen(image)) {
        error = std::string("the ") + device->Name() + " renderer has no picture to save";
        return false;
    }
    // The window is opaque whatever alpha the last draws left behind.
    for (Color32& p : image.pixels)
        p.a = 255;
    return SavePng(path, image, error);
}

} // namespace Orvo
