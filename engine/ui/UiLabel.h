#pragma once

#include "engine/ui/UiAlignment.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiSpriteAsset.h"

#include <memory>
#include <string>

namespace Orvo {

class Texture;
class TypeRegistry;

// Text in the element's rectangle, drawn from a texture rendered whenever the text or its look changes.
// Rich text (on by default) understands <b>, <i>, <color=#RRGGBB> (or #RRGGBBAA), <size=n> and inline icons
// from the label's sprite sheet: <sprite name="Gem">, <sprite=3> or <sprite index=3> (the sheet's order),
// with tint=1 to colour the icon like the text around it; any other tag is shown as written. An icon is about
// a capital letter's height and keeps its own colours; one the sheet lacks draws nothing (logged once). Lines
// wrap at spaces to the rectangle's width unless wrapping is off; explicit line breaks always break. Text may
// overflow the rectangle.
class UiLabel final : public UiGraphic {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    const std::string& text() const { return content; }
    void SetText(std::string value);

    const std::shared_ptr<UiFont>& font() const { return face; }
    // Null goes back to the default font.
    void SetFont(std::shared_ptr<UiFont> value);
    // The sheet of the label's inline icons; may be null.
    const std::shared_ptr<UiSpriteAsset>& spriteAsset() const { return sprites; }
    void SetSpriteAsset(std::shared_ptr<UiSpriteAsset> value);
    int fontSize() const { return size; }
    void SetFontSize(int value);
    UiFontStyle fontStyle() const { return style; }
    void SetFontStyle(UiFontStyle value);
    UiAlignment alignment() const { return align; }
    void SetAlignment(UiAlignment value);
    bool richText() const { return rich; }
    void SetRichText(bool value);
    bool wrap() const { return wrapping; }
    void SetWrap(bool value);
    float lineSpacing() const { return spacing; }
    void SetLineSpacing(float value);
    // Shrinks the size (from bestFitMaxSize down to bestFitMinSize) until the text fits the rectangle.
    bool bestFit() const { return fit; }
    void SetBestFit(bool value, int minSize = 10, int maxSize = 40);
    int bestFitMinSize() const { return fitMin; }
    int bestFitMaxSize() const { return fitMax; }

    // The size that holds the whole text without wrapping (width) and at the current width (height), in
    // canvas units.
    float preferredWidth();
    float preferredHeight();
    // The size used at the last layout (bestFit picks it).
    int resolvedFontSize();
    // The rendered text, rendered now when out of date; null for empty text.
    const std::shared_ptr<Texture>& RenderedTexture();

protected:
    void Populate(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs, std::vector<Color>& colors,
                  std::vector<uint32_t>& indices, float pixelScale) override;
    const Texture* mainTexture() const override { return rendered.get(); }
    bool NeedsRebuild(float pixelScale) override;

private:
    struct Block;
    void Changed();
    float CurrentPixelScale() const;
    void EnsureRendered(float pixelScale);
    float Measure(int maxWidth, bool height);

    std::string content;
    std::shared_ptr<UiFont> face = UiFont::Default();
    std::shared_ptr<UiSpriteAsset> sprites;
    int size = 24;
    UiFontStyle style = UiFontStyle::Normal;
    UiAlignment align = UiAlignment::UpperLeft;
    bool rich = true;
    bool wrapping = true;
    float spacing = 1.0f;
    bool fit = false;
    int fitMin = 10;
    int fitMax = 40;

    struct Measured {
        uint64_t look = 0;
        float scale = 0;
        int maxWidth = -1;
        float value = 0;
    };
    uint64_t look = 1; // grows with every change of text or look
    Measured widthCache;
    Measured heightCache;
    // What the texture was rendered from.
    std::shared_ptr<Texture> rendered;
    bool stale = true;
    float renderedScale = 0.0f;
    float renderedWidth = -1.0f;
    float renderedHeight = -1.0f;
    Color renderedColor;
    int usedSize = 0;
    Vector2 blockSize; // canvas units
};

} // namespace Orvo
