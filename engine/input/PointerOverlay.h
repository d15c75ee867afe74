#pragma once

namespace Orvo {

// A layer drawn over the game's UI that may take the pointer: the developer GUI of a development build.
// While it wants the pointer the game's UI hears nothing of it and counts it as over UI. A build without
// developer tools installs none, and the pointer is always the game's. Main thread only.
class PointerOverlay {
public:
    using WantsPointerQuery = bool (*)();

    // The overlay's question (null: no overlay).
    static void Install(WantsPointerQuery query) { wantsPointer = query; }
    static bool WantsPointer() { return wantsPointer && wantsPointer(); }

private:
    static inline WantsPointerQuery wantsPointer = nullptr;
};

} // namespace Orvo
