#pragma once

#include "engine/json/Json.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvo {

class Texture;

// A named sheet of sprites: the icons a label draws inline (<sprite name="Gem">) and the frames images
// name ("textures/IconsSheet#Gem").
struct UiSpriteAsset {
    std::string name;
    std::vector<std::shared_ptr<Sprite>> sprites;
    // The content path Load read it from; empty for a sheet made in code.
    std::string path;

    // -1 when no sprite has the name.
    int IndexOf(std::string_view spriteName) const;
    std::shared_ptr<Sprite> Find(std::string_view spriteName) const;

    // A frame table of the content folder (JSON, by asset path), with the texture it names; cached by path.
    // Null, with the reason logged once, when the table or its texture is missing or malformed.
    static std::shared_ptr<UiSpriteAsset> Load(const std::string& path);
    // The frame table's form: {"texture": content path of the PNG, "pixelsPerUnit": 100, "frames":
    // [{"name", "rect": {x, y, width, height} in pixels from the bottom left, "pivot": {x, y},
    // "border": {left, bottom, right, top}}...]}. Throws JsonError for a malformed table or a frame
    // outside the texture.
    static std::shared_ptr<UiSpriteAsset> FromTable(const Json& table, std::shared_ptr<Texture> texture,
                                                    std::string name);
};

} // namespace Orvo
