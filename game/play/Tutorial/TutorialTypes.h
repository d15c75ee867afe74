#pragma once

namespace Tumblix {

// The auto-aim tutorial overlay, for templates.
void RegisterTutorialTypes();

} // namespace Tumblix
