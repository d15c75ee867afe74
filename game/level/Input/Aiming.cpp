#include "game/level/Input/Aiming.h"

#include "game/level/Dev/TumblixDevContent.h"

namespace Tumblix::Level {

void Aiming::Init() {
    static const TumblixDevContent::EventSetAimingType::Action onSetType(+[](Type type) { current = type; });
    // Unsubscribing first keeps a second Init from doubling the handler.
    TumblixDevContent::EventSetAimingType::Unsubscribe(onSetType);
    TumblixDevContent::EventSetAimingType::Subscribe(onSetType);
}

} // namespace Tumblix::Level
