#pragma once

namespace Modules::General {

// The store's own rate-this-app popup; there is none on this platform.
class NxRatePopupManager {
public:
    static bool IsAvalaiblePopUp() { return false; }
    static void ShowPopUp() {}
};

} // namespace Modules::General
