#include "game/runtime/Ui/RotationRatchet.h"

#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/runtime/Audio/ClipField.h"

#include <cmath>

namespace Core {

void RotationRatchet::Awake() {
    baseAngle = transform().eulerAngles().z;
}

void RotationRatchet::RatchetStep() {
    // The angle reads back in [0, 360), so a turn across 0 counts the whole jump of that frame.
    const float z = transform().eulerAngles().z;
    currentDeltaAngle += std::fabs(z - baseAngle);
    baseAngle = z;
    if (currentDeltaAngle > angleForRachetSound) {
        currentDeltaAngle = 0.0f;
        AudioManager::Instance()->PlaySound(rachetClip, 1.0f, 0.0f, false, true);
    }
}

void RotationRatchet::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<RotationRatchet>("RotationRatchet");
    ClipField(b, "rachetClip", &RotationRatchet::rachetClip);
    b.ORVO_FIELD(RotationRatchet, angleForRachetSound);
}

} // namespace Core
