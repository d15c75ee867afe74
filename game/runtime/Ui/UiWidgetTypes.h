#pragma once

namespace Core {

// Puts the screen widgets, the property actions and the toggle item into the type registry so screens can
// author them. Clips are written by sound name, sprites and fonts by content path (as the UI types do).
// Materials and sprite sheets are not authored data yet, so the material and sprite-sheet actions are made
// in code. Safe to call again.
void RegisterUiWidgetTypes();

} // namespace Core
