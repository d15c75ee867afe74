/*
 * Enabled cameras enter and leave one shared list through OnEnable and OnDisable, and main() and
 * allCameras() read it. Pose and name are read from the scene object at each call, so nothing has
 * to be synchronised when the object moves. Rendering collects the draw items for this camera
 * first, then hands them to the engine's render system.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

#include <algorithm>
#include <array>

namespace Orvo {

namespace {
// Holds non-owning pointers in enable order. A camera has to leave through OnDisable before it is
// destroyed, since main() dereferences the entries.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

std::string Camera::viewName() const {
    return sceneObject().name();
}
Vector3 Camera::position() const {
    return transform().position();
}
Quaternion Camera::rotation() const {
    return transform().rotation();
}

void Camera::OnEnable() {
    Enabled().push_back(this);
}

void Camera::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera* Camera::main() {
    for (Camera* c : Enabled())
        if (c->sceneObject().CompareTag("MainCamera"))
            return c;
    return nullptr;
}

// Returns a copy, so a caller can enable or disable cameras while looping over the result.
std::vector<Camera*> Camera::allCameras() {
    return Enabled();
}

void Camera::Render() {
    RenderSystem* system = sceneObject().engine().render();
    if (!system || !system->TakesDraws())
        return;
    std::vector<RenderItem> items;
    Renderer::CollectAll(*this, items);
    system->RenderCamera(*this, items);
}

namespace {

// Indexed by the CameraClear value, so the order must match the enum: CameraClear::Depth is 1 and
// finds "Depth". An enumerator without a name here makes at() throw.
constexpr std::array<const char*, 3> ClearFlagNames = {"SolidColor", "Depth", "Nothing"};

std::string ClearFlagsName(const Camera& c) {
    return ClearFlagNames.at(static_cast<size_t>(c.clearFlags));
}

void SetClearFlagsByName(Camera& c, const std::string& name) {
    for (size_t i = 0; i < ClearFlagNames.size(); ++i)
        if (name == ClearFlagNames[i]) {
            c.clearFlags = static_cast<CameraClear>(i);
            return;
        }
    // Reached only when no name matched, so clearFlags keeps its previous value.
    throw JsonError("unknown clear flags '" + name + "'");
}

} // namespace

void Camera::RegisterFields(TypeRegistry& registry) {
    registry.Register<Camera>("Camera")
        .ORVO_FIELD(Camera, fieldOfView)
        .ORVO_FIELD(Camera, nearClipPlane)
        .ORVO_FIELD(Camera, farClipPlane)
        .ORVO_FIELD(Camera, orthographic)
        .ORVO_FIELD(Camera, orthographicSize)
        .ORVO_FIELD(Camera, rect)
        .ORVO_FIELD(Camera, depth)
        .ORVO_FIELD(Camera, cullingMask)
        .Property<std::string>("clearFlags", &ClearFlagsName, &SetClearFlagsByName)
        .ORVO_FIELD(Camera, backgroundColor);
}

} // namespace Orvo
