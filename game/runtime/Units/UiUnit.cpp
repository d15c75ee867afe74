/*
 * Holds the parts of UiUnit that do not depend on its result type: binding a canvas to the main
 * camera and letting one unit answer a back-key press. The two back-key functions work together
 * through the frame number of the last answered press.
 */
#include "game/runtime/Units/UiUnit.h"

#include "engine/base/ProcessState.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"
#include "framework/core/Debug/CustomDebug.h"

namespace Core::UnitsDetail {

namespace {
// -1 means no press has been answered yet.
int answeredFrame = -1;
}

void BindCanvasToMainCamera(Orvo::UiCanvas* canvas) {
    if (!canvas)
        return;
    Orvo::Camera* camera = Orvo::Camera::main();
    if (!camera) {
        Orvo::Log::Error("A screen was shown with no main camera in the scene");
        return;
    }
    canvas->worldCamera = Orvo::Ref<Orvo::Camera>(camera);
    // A near plane at 0.3 puts the canvas at 1.3, far enough not to be clipped.
    canvas->planeDistance = camera->nearClipPlane + 1.0f;
}

bool BackKeyDownThisFrame(const Orvo::Engine& engine) {
    const Orvo::Input* input = engine.input();
    // A press consumed in frame 120 is ignored for the rest of that frame only.
    return input && input->GetKeyDown(Orvo::KeyId::Escape) && answeredFrame != Orvo::Time::frameCount();
}

void ConsumeBackKey() {
    static const Orvo::ProcessState::Registration reset =
        Orvo::ProcessState::OnReset([] { answeredFrame = -1; });
    answeredFrame = Orvo::Time::frameCount();
}

} // namespace Core::UnitsDetail
