/*
 * Loads a sprite sheet, a JSON table of named frames over one PNG, and hands out its sprites by
 * name. Load reads the table, loads the texture it names and passes both to FromTable, which
 * checks every frame and builds the sprites. FromTable reports bad data by throwing; Load turns
 * that into a log entry and a null result. Finished sheets are shared through a cache keyed by
 * path.
 */
#include "engine/ui/UiSpriteAsset.h"

#include "engine/base/Log.h"
#include "engine/json/MathJson.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

#include <map>
#include <set>

namespace Orvo {

namespace {

struct BorderEntry {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    ORVO_JSON_FIELDS(BorderEntry, left, bottom, right, top)
};

struct FrameEntry {
    std::string name;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    BorderEntry border;
    ORVO_JSON_FIELDS(FrameEntry, name, rect, pivot, border)
};

struct FrameTable {
    std::string texture;
    float pixelsPerUnit = 100.0f;
    std::vector<FrameEntry> frames;
    ORVO_JSON_FIELDS(FrameTable, texture, pixelsPerUnit, frames)
};

} // namespace

// Empty slots in the list are skipped, and the first match wins. Gives -1 when there is none.
int UiSpriteAsset::IndexOf(std::string_view spriteName) const {
    for (size_t i = 0; i < sprites.size(); ++i)
        if (sprites[i] && sprites[i]->name == spriteName)
            return static_cast<int>(i);
    return -1;
}

std::shared_ptr<Sprite> UiSpriteAsset::Find(std::string_view spriteName) const {
    int i = IndexOf(spriteName);
    return i >= 0 ? sprites[static_cast<size_t>(i)] : nullptr;
}

std::shared_ptr<UiSpriteAsset> UiSpriteAsset::FromTable(const Json& table, std::shared_ptr<Texture> texture,
                                                        std::string name) {
    FrameTable t = FromJson<FrameTable>(table);
    auto asset = std::make_shared<UiSpriteAsset>();
    asset->name = std::move(name);
    // Without a texture the size counts as 0 by 0, so any frame in the table is refused below.
    float w = texture ? static_cast<float>(texture->width()) : 0.0f;
    float h = texture ? static_cast<float>(texture->height()) : 0.0f;
    for (const FrameEntry& f : t.frames) {
        if (f.name.empty())
            throw JsonError("a frame of the sheet has no name");
        // Frames must have a positive size and lie wholly inside the texture: one at x = 96 with a
        // width of 64 ends at 160 and is refused on a texture 128 wide.
        if (f.rect.width <= 0 || f.rect.height <= 0 || f.rect.x < 0 || f.rect.y < 0 || f.rect.xMax() > w ||
            f.rect.yMax() > h)
            throw JsonError("the frame '" + f.name + "' lies outside its texture");
        // The asset holds the frames accepted so far, so searching it finds a repeated name, which
        // Find could never reach.
        if (asset->IndexOf(f.name) >= 0)
            throw JsonError("the frame '" + f.name + "' is named twice");
        auto sprite = Sprite::Create(texture, f.rect, f.pivot, t.pixelsPerUnit);
        sprite->name = f.name;
        sprite->border = {f.border.left, f.border.bottom, f.border.right, f.border.top};
        asset->sprites.push_back(std::move(sprite));
    }
    return asset;
}

std::shared_ptr<UiSpriteAsset> UiSpriteAsset::Load(const std::string& path) {
    // The cache holds a strong reference, so a loaded sheet stays alive when its users let go.
    // Failures are not stored, so a later call tries again.
    static std::map<std::string, std::shared_ptr<UiSpriteAsset>> cache;
    static std::set<std::string> reported;
    if (auto it = cache.find(path); it != cache.end())
        return it->second;
    auto fail = [&](const std::string& why) -> std::shared_ptr<UiSpriteAsset> {
        // insert reports whether the path is new, so repeated attempts log only the first failure
        // for each path.
        if (reported.insert(path).second)
            Log::Error("the sprite sheet '" + path + "' cannot be loaded: " + why);
        return nullptr;
    };
    std::optional<TextResource> text = Resources::LoadText(path);
    if (!text)
        return fail("not found in the content");
    try {
        Json table = ParseJson(text->text);
        // The texture's name is read ahead of the frames because FromTable needs the image's size
        // to check them.
        std::string texturePath = table.value("texture", std::string());
        std::optional<std::filesystem::path> file = Resources::Resolve(texturePath);
        if (texturePath.empty() || !file)
            return fail("its texture '" + texturePath + "' is not in the content");
        std::string error;
        std::shared_ptr<Texture> texture = Texture::LoadPng(file->string(), error);
        if (!texture)
            return fail(error);
        texture->name = texturePath;
        auto asset = FromTable(table, std::move(texture), path);
        asset->path = path;
        // Stored only once everything has succeeded, so a half-built sheet is never handed out.
        cache[path] = asset;
        return asset;
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

} // namespace Orvo
