/*
 * Defines the static autorotation flags, with the landscape directions allowed and the portrait
 * ones not, and a reset to those values.
 */
#include "engine/render/ScreenOrientation.h"

namespace Orvo {

bool ScreenOrientation::autorotateToPortrait = false;
bool ScreenOrientation::autorotateToPortraitUpsideDown = false;
bool ScreenOrientation::autorotateToLandscapeLeft = true;
bool ScreenOrientation::autorotateToLandscapeRight = true;

void ScreenOrientation::Reset() {
    // Keep these equal to the initialisers above.
    autorotateToPortrait = false;
    autorotateToPortraitUpsideDown = false;
    autorotateToLandscapeLeft = true;
    autorotateToLandscapeRight = true;
}

} // namespace Orvo
