#pragma once

namespace Orvo {

// Whether an overlay drawn over the game (the developers' debug GUI) has the pointer now, so the game's UI
// leaves that pointer alone. The overlay, which stands above the UI, says so here while it runs; with none
// running the pointer is the game's. Main thread only.
class PointerOverlay {
public:
    using Query = bool (*)();
    static void SetQuery(Query query) { current = query; }
    static bool HasPointer() { return current && current(); }

private:
    static inline Query current = nullptr;
};

} // namespace Orvo
