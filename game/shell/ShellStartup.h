#pragma once

namespace Tumblix {

// The meta-game rules that start themselves when the application loads, before the first scene: tutorials,
// days, the match counter and sessions; and the skins' look for level play's figures. Needs the stored
// settings open.
void StartShellRules();

} // namespace Tumblix
