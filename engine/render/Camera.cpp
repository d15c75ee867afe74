#include "engine/render/Camera.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Orvo {

namespace {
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

std::vector<Camera*> Camera::allCameras() {
    return Enabled();
}

void Camera::Render() {
    RenderSystem* system = sceneObject().engine().render();
    if (!system)
        return;
    std::vector<RenderItem> items;
    Renderer::CollectAll(*this, items);
    system->RenderCamera(*this, items);
}

} // namespace Orvo
