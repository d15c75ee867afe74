#pragma once

#include "engine/render/CameraView.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace Orvo {

class TypeRegistry;

// A camera on a scene object: its pose is the object's transform (SetPose does nothing here; move the
// transform). Every enabled camera on an active object draws each frame, in increasing depth, the renderers
// its culling mask takes in.
class Camera final : public Behaviour, public CameraView {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    std::string viewName() const override;
    Vector3 position() const override;
    Quaternion rotation() const override;

    // Draws the scene through this camera once, now (into its target, the active target or the screen).
    void Render();

    // The first enabled camera on an active object tagged "MainCamera"; null when there is none.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static std::vector<Camera*> allCameras();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Orvo
