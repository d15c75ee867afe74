#pragma once

#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvo {

// A named sheet of sprites a label's inline icons come from. Labels keep the sheet they are given; the
// rich-text subset draws no inline icons yet, so a sheet does not change the drawn text.
struct UiSpriteAsset {
    std::string name;
    std::vector<std::shared_ptr<Sprite>> sprites;
};

} // namespace Orvo
