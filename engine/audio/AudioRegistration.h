#pragma once

namespace Orvo {

// Puts SoundEmitter into the type registry, so templates author it and pools copy it: its clip by content
// path (loaded through the current AudioSystem), its output group by name (among the current AudioSystem's
// mixers). A copy of a source whose clip was made in code throws std::logic_error, as it cannot be named.
// Call once at start-up (again is harmless).
void RegisterAudioTypes();

} // namespace Orvo
