#pragma once

#include "engine/render/Image.h"

#include <string>
#include <vector>

namespace TexGen {

// One generated file of content/textures: a picture (PNG) or a sprite sheet's frame table (JSON).
struct TextureFile {
    std::string name; // file name with its extension
    std::string use;  // what the game draws with it
    Orvo::Image image;
    std::string text; // the frame table, for .json files
};

// Every file of content/textures, drawn anew; the same pixels and text on every run.
std::vector<TextureFile> Generate();

// The names of the icon sheet's frames, in sheet order (what <sprite=N> counts).
const std::vector<std::string>& IconNames();

} // namespace TexGen
