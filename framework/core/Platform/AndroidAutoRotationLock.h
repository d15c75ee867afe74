#pragma once

#include "engine/scene/Behaviour.h"

namespace Modules::General {

// Makes the application follow the system auto-rotate switch: off locks every orientation, on restores
// the application's own permissions as they were when this was created. Checked again whenever the
// application regains focus. Lives for the process. Main thread only.
class AndroidAutoRotationLock final : public Orvo::Behaviour {
public:
    void UpdateAutoRotation();

    bool autorotateToPortrait = false;
    bool autorotateToPortraitUpsideDown = false;
    bool autorotateToLandscapeLeft = false;
    bool autorotateToLandscapeRight = false;

protected:
    void Awake() override;
    void OnApplicationFocus(bool focused) override;
};

} // namespace Modules::General
