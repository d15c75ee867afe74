#pragma once

namespace Core {

// Registers the effect and visual-effect components with the engine's field tables, so templates
// can carry them and pools can copy them. Safe to call more than once.
void RegisterEffectTypes();

} // namespace Core
