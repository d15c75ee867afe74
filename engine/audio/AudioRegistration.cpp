/*
 * Hands the global type registry to SoundEmitter, which describes its own fields.
 */
#include "engine/audio/AudioRegistration.h"

#include "engine/audio/SoundEmitter.h"
#include "engine/scene/TypeRegistry.h"

namespace Orvo {

void RegisterAudioTypes() {
    SoundEmitter::RegisterFields(TypeRegistry::Global());
}

} // namespace Orvo
