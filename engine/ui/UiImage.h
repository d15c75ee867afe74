#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/UiGraphic.h"

#include <memory>

namespace Orvo {

class TypeRegistry;

// How an image covers its rectangle.
enum class UiImageType {
    Simple, // the sprite stretched over the rectangle
    Sliced, // the sprite's borders kept at their size, the edges and middle stretched (a nine-patch)
    Filled, // a part of the sprite shown, as fillAmount says (progress bars, timers); a horizontal or
            // vertical fill of a sprite with borders is sliced first, so a bar keeps its rounded ends
};

enum class UiFillMethod {
    Horizontal, // from the left (origin 0) or the right (origin 1)
    Vertical,   // from the bottom (origin 0) or the top (origin 1)
    Radial360,  // a sweep around the centre starting at the bottom (0), right (1), top (2) or left (3)
};

// A sprite (or a plain colour when there is none) over the element's rectangle.
class UiImage final : public UiGraphic {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    const std::shared_ptr<Sprite>& sprite() const { return shown; }
    void SetSprite(std::shared_ptr<Sprite> value);
    // Keeps the sprite's proportions, centred in the rectangle (simple and filled images).
    bool preserveAspect = false;

    UiImageType type() const { return kind; }
    void SetType(UiImageType value);
    // Sliced: whether the middle is drawn (off for a frame).
    bool fillCenter() const { return centre; }
    void SetFillCenter(bool value);
    // Sliced: divides the border sizes; 2 draws the borders at half their native size.
    float pixelsPerUnitMultiplier() const { return borderScale; }
    void SetPixelsPerUnitMultiplier(float value);

    UiFillMethod fillMethod() const { return method; }
    void SetFillMethod(UiFillMethod value);
    // The shown share of the sprite, 0..1.
    float fillAmount() const { return amount; }
    void SetFillAmount(float value);
    int fillOrigin() const { return origin; }
    void SetFillOrigin(int value);
    // Radial: the sweep runs clockwise from the origin (else counter-clockwise).
    bool fillClockwise() const { return clockwise; }
    void SetFillClockwise(bool value);

    // The sprite's size in canvas units (its pixels at 100 pixels per unit); zero without a sprite.
    Vector2 nativeSize() const;
    // Resizes the rectangle to the native size.
    void SetNativeSize();

protected:
    void Populate(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs, std::vector<Color>& colors,
                  std::vector<uint32_t>& indices, float pixelScale) override;
    const Texture* mainTexture() const override;

private:
    Rect SpriteUv() const;
    // `clip`: only the part inside it (a filled bar).
    void PopulateSliced(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs, std::vector<Color>& colors,
                        std::vector<uint32_t>& indices, const Rect& area, const Rect& uv, const Rect* clip);
    void PopulateFilled(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs, std::vector<Color>& colors,
                        std::vector<uint32_t>& indices, const Rect& area, const Rect& uv);

    std::shared_ptr<Sprite> shown;
    UiImageType kind = UiImageType::Simple;
    bool centre = true;
    float borderScale = 1.0f;
    UiFillMethod method = UiFillMethod::Radial360;
    float amount = 1.0f;
    int origin = 0;
    bool clockwise = true;
};

} // namespace Orvo
