#include "engine/audio/AudioRegistration.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/TypeRegistry.h"

namespace Orvo {

void RegisterAudioTypes() {
    AudioSource::RegisterFields(TypeRegistry::Global());
}

} // namespace Orvo
