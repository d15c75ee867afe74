#pragma once

namespace Orvo {

// Which orientations the application lets the screen turn to by itself. The game is authored for
// landscape, so both landscape ones start allowed. Main thread only.
class ScreenOrientation {
public:
    static bool autorotateToPortrait;
    static bool autorotateToPortraitUpsideDown;
    static bool autorotateToLandscapeLeft;
    static bool autorotateToLandscapeRight;

    // Back to the defaults (tests).
    static void Reset();
};

} // namespace Orvo
