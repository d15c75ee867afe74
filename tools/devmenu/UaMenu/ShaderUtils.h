#pragma once

#include "engine/curves/Gradient.h"

#include <memory>

namespace Orvo {
class Texture;
}

namespace Modules::UaMenu {

struct ShaderUtils {
    // A width x height picture of the gradient, left to right: column i samples i / width (never 1),
    // every row the same; clamped and bilinear. Null for a size below 1.
    static std::shared_ptr<Orvo::Texture> GenerateTextureFromGradient(const Orvo::Gradient& gradient,
                                                                      int width, int height);
};

} // namespace Modules::UaMenu
