/*
 * Turns sprite paths into sprites and back, and enters the UI component types in the global
 * registry. LoadUiSprite takes the path of a PNG or of a sheet frame and keeps what it loads for
 * the rest of the run; UiFields::SpritePath goes the other way when a field is written out. The
 * two share a map from frame pointer to path, because a frame, unlike a whole-texture sprite, is
 * not renamed to its path.
 */
#include "engine/ui/UiTypes.h"

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiDropdown.h"
#include "engine/ui/UiFieldCodecs.h"
#include "engine/ui/UiGridLayout.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiSpriteAsset.h"
#include "engine/ui/UiTextField.h"
#include "engine/ui/UiTextureImage.h"
#include "engine/ui/UiToggle.h"
#include "engine/ui/UiToggleGroup.h"

#include <map>
#include <set>

namespace Orvo {

namespace {

// The paths LoadUiSprite gave frames of sheets, so a frame is written back as "<sheet>#<frame>".
std::map<const Sprite*, std::string>& SheetFramePaths() {
    static std::map<const Sprite*, std::string> paths;
    return paths;
}

} // namespace

std::string UiFields::SpritePath(const std::shared_ptr<Sprite>& s) {
    if (!s)
        return "";
    // Frames are looked up first, since their own name need not be the path. A whole-texture
    // sprite got its path as its name on loading.
    auto& framed = SheetFramePaths();
    auto it = framed.find(s.get());
    return it != framed.end() ? it->second : s->name;
}

std::shared_ptr<Sprite> LoadUiSprite(const std::string& path) {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    static std::set<std::string> reported;
    if (path.empty())
        return nullptr;
    if (auto it = cache.find(path); it != cache.end())
        return it->second;
    // The first '#' splits the path: "icons#gem" asks the sheet "icons" for its frame "gem", and
    // "icons#a#b" asks for "a#b".
    if (size_t hash = path.find('#'); hash != std::string::npos) {
        std::shared_ptr<UiSpriteAsset> sheet = UiSpriteAsset::Load(path.substr(0, hash));
        std::shared_ptr<Sprite> frame = sheet ? sheet->Find(path.substr(hash + 1)) : nullptr;
        if (!frame) {
            // A sheet that did not load is not reported here, only a missing frame in a loaded
            // one.
            if (sheet && reported.insert(path).second)
                Log::Error("the sprite '" + path + "' is not a frame of its sheet");
            return nullptr;
        }
        // The raw pointer stays valid as a key because the cache entry made next keeps the frame
        // alive.
        SheetFramePaths()[frame.get()] = path;
        cache[path] = frame;
        return frame;
    }
    std::optional<std::filesystem::path> file = Resources::Resolve(path);
    // This text stands in the log when the path resolves to no file, as LoadPng is then not
    // called.
    std::string error = "not found in the content";
    std::shared_ptr<Texture> texture = file ? Texture::LoadPng(file->string(), error) : nullptr;
    if (!texture) {
        // Failures are logged once but not cached, so a later call tries again and can succeed.
        if (reported.insert(path).second)
            Log::Error("the sprite '" + path + "' cannot be loaded: " + error);
        return nullptr;
    }
    texture->name = path;
    auto sprite = Sprite::Create(texture);
    sprite->name = path;
    cache[path] = sprite;
    return sprite;
}

void RegisterUiTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    UiRect::RegisterFields(registry);
    UiCanvas::RegisterFields(registry);
    UiImage::RegisterFields(registry);
    UiTextureImage::RegisterFields(registry);
    UiLabel::RegisterFields(registry);
    UiButton::RegisterFields(registry);
    UiToggle::RegisterFields(registry);
    UiToggleGroup::RegisterFields(registry);
    UiSlider::RegisterFields(registry);
    UiDropdown::RegisterFields(registry);
    UiTextField::RegisterFields(registry);
    UiScrollView::RegisterFields(registry);
    UiHorizontalLayout::RegisterFields(registry);
    UiVerticalLayout::RegisterFields(registry);
    UiGridLayout::RegisterFields(registry);
    UiLayoutElement::RegisterFields(registry);
    UiSizeFitter::RegisterFields(registry);
    UiGroup::RegisterFields(registry);
    UiClip::RegisterFields(registry);
    UiHitTester::RegisterFields(registry);
}

} // namespace Orvo
