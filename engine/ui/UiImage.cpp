/*
 * Turns an image's sprite, tint and fill settings into the triangles that cover its rectangle. The
 * drawing setters store a changed value and call SetVerticesDirty; Populate later reads that state
 * and picks one of three shapes: a single quad, a sliced grid of up to nine quads, or a partial
 * fill. A partial fill is itself a cut quad, a cut grid or a fan of triangles around the centre.
 * Every shape pairs positions from the element's rectangle with texture coordinates from SpriteUv,
 * so both have to be cut by the same shares.
 */
#include "engine/ui/UiImage.h"

#include "engine/math/Maths.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiFieldCodecs.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/UiTypes.h"

#include <algorithm>
#include <cmath>

namespace Orvo {

namespace {

// A point of the rectangle's boundary seen from its centre at `degrees`, in the square -1..1 that the
// rectangle maps to (a sweep reads evenly on a wide bar as on a square).
Vector2 SquareBoundary(float degrees) {
    // Dividing by the larger component pushes a point of the unit circle out to the square around
    // it: 0 degrees gives (1, 0), 45 degrees gives the corner (1, 1). The larger component is
    // never below about 0.7, so the division has no zero case.
    float a = degrees * Maths::Deg2Rad;
    Vector2 d(std::cos(a), std::sin(a));
    float reach = std::max(std::abs(d.x), std::abs(d.y));
    return {d.x / reach, d.y / reach};
}

} // namespace

void UiImage::SetSprite(std::shared_ptr<Sprite> value) {
    // Sprites are compared by pointer, so a change inside the same sprite object is not noticed
    // here.
    if (value == shown)
        return;
    shown = std::move(value);
    UiTree::LayoutInputChanged(); // its native size
    SetVerticesDirty();
}

void UiImage::SetType(UiImageType value) {
    if (value == kind)
        return;
    kind = value;
    SetVerticesDirty();
}

void UiImage::SetFillCenter(bool value) {
    if (value == centre)
        return;
    centre = value;
    SetVerticesDirty();
}

void UiImage::SetPixelsPerUnitMultiplier(float value) {
    // The floor comes first because PopulateSliced divides by this value, and because the
    // comparison below must see the value that would be stored.
    value = std::max(0.01f, value);
    if (value == borderScale)
        return;
    borderScale = value;
    SetVerticesDirty();
}

void UiImage::SetFillMethod(UiFillMethod value) {
    if (value == method)
        return;
    method = value;
    SetVerticesDirty();
}

void UiImage::SetFillAmount(float value) {
    value = Maths::Clamp01(value);
    if (value == amount)
        return;
    amount = value;
    SetVerticesDirty();
}

void UiImage::SetFillOrigin(int value) {
    if (value == origin)
        return;
    // Stored as given: a linear fill treats only 1 as the far end, and a radial fill clamps the
    // number to 0..3 when it is used.
    origin = value;
    SetVerticesDirty();
}

void UiImage::SetFillClockwise(bool value) {
    if (value == clockwise)
        return;
    clockwise = value;
    SetVerticesDirty();
}

Vector2 UiImage::nativeSize() const {
    if (!shown)
        return {};
    // A 64-pixel sprite at 200 pixels per unit is 32 canvas units wide. A density of zero or less
    // counts as 100, one unit for each pixel.
    float perUnit = shown->pixelsPerUnit > 0 ? 100.0f / shown->pixelsPerUnit : 1.0f;
    return {shown->rect.width * perUnit, shown->rect.height * perUnit};
}

void UiImage::SetNativeSize() {
    if (!shown)
        return;
    Vector2 size = nativeSize();
    UiRect& r = rectTransform();
    // The anchors are brought together first, so that the size delta is the whole size and not an
    // addition to a stretched one.
    r.SetAnchorMax(r.anchorMin());
    r.SetSizeDelta(size);
}

const Texture* UiImage::mainTexture() const {
    return shown && shown->texture ? shown->texture.get() : nullptr;
}

Rect UiImage::SpriteUv() const {
    // Without a usable texture the whole 0..1 range is returned, which also keeps the divisions
    // below away from zero.
    if (!shown || !shown->texture || shown->texture->width() <= 0 || shown->texture->height() <= 0)
        return {0, 0, 1, 1};
    float w = static_cast<float>(shown->texture->width()), h = static_cast<float>(shown->texture->height());
    return {shown->rect.x / w, shown->rect.y / h, shown->rect.width / w, shown->rect.height / h};
}

void UiImage::Populate(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs, std::vector<Color>& colors,
                       std::vector<uint32_t>& indices, float) {
    Rect area = rectTransform().rect();
    Rect uv = SpriteUv();
    // Sliced images leave before the aspect step, so preserveAspect has no effect on them. Without
    // a sprite there are no borders to read, and the image falls through to the plain quad.
    if (kind == UiImageType::Sliced && shown) {
        PopulateSliced(vertices, uvs, colors, indices, area, uv, nullptr);
        return;
    }
    if (preserveAspect && shown && shown->rect.width > 0 && shown->rect.height > 0 && area.width > 0 &&
        area.height > 0) {
        float spriteAspect = shown->rect.width / shown->rect.height;
        float areaAspect = area.width / area.height;
        // A sprite of 200 x 100 in an area of 100 x 100 is limited by the width: it becomes 50
        // high and moves up by 25 to stay centred. The other branch does the same with the width.
        if (spriteAspect > areaAspect) {
            float height = area.width / spriteAspect;
            area.y += (area.height - height) * 0.5f;
            area.height = height;
        } else {
            float width = area.height * spriteAspect;
            area.x += (area.width - width) * 0.5f;
            area.width = width;
        }
    }
    if (kind == UiImageType::Filled)
        PopulateFilled(vertices, uvs, colors, indices, area, uv);
    else
        AddQuad(vertices, uvs, colors, indices, area, uv, tint);
}

void UiImage::PopulateSliced(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs,
                             std::vector<Color>& colors, std::vector<uint32_t>& indices, const Rect& area,
                             const Rect& uv, const Rect* clip) {
    // Needs a sprite; both callers test for one first.
    const SpriteBorder& b = shown->border;
    // Turns sprite pixels into canvas units: a border of 20 pixels at 100 pixels per unit and a
    // multiplier of 2 is drawn 10 units wide.
    float perUnit = (shown->pixelsPerUnit > 0 ? 100.0f / shown->pixelsPerUnit : 1.0f) / borderScale;
    float left = b.left * perUnit, right = b.right * perUnit;
    float bottom = b.bottom * perUnit, top = b.top * perUnit;
    // A rectangle smaller than its borders shrinks them alike, so the corners still meet.
    if (left + right > area.width && left + right > 0) {
        // Borders of 30 and 10 in a width of 20 get k = 0.5 and become 15 and 5, which leaves the
        // middle column empty.
        float k = area.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > area.height && bottom + top > 0) {
        float k = area.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    // Texture coordinates per sprite pixel. The cuts in the picture use the unscaled borders, so a
    // shrunken corner still shows its whole part of the sprite.
    float tw = shown->rect.width > 0 ? uv.width / shown->rect.width : 0.0f;
    float th = shown->rect.height > 0 ? uv.height / shown->rect.height : 0.0f;
    // Four cut lines on each axis bound three columns and three rows; xs goes with us and ys with
    // vs, index by index.
    const float xs[4] = {area.x, area.x + left, area.xMax() - right, area.xMax()};
    const float ys[4] = {area.y, area.y + bottom, area.yMax() - top, area.yMax()};
    const float us[4] = {uv.x, uv.x + b.left * tw, uv.xMax() - b.right * tw, uv.xMax()};
    const float vs[4] = {uv.y, uv.y + b.bottom * th, uv.yMax() - b.top * th, uv.yMax()};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !centre)
                continue;
            Rect r(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
            Rect u(us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]);
            if (clip) {
                // Cut to the filled part, the picture cut with it.
                float x0 = std::max(r.x, clip->x), x1 = std::min(r.xMax(), clip->xMax());
                float y0 = std::max(r.y, clip->y), y1 = std::min(r.yMax(), clip->yMax());
                if (x1 <= x0 || y1 <= y0)
                    continue;
                Rect cut(x0, y0, x1 - x0, y1 - y0);
                // A cell 10 wide of which the clip leaves the first 4 keeps the first 40% of its
                // texture range. Only cells with a real overlap get here, so their width and
                // height are above zero.
                u = Rect(u.x + (x0 - r.x) / r.width * u.width, u.y + (y0 - r.y) / r.height * u.height,
                         cut.width / r.width * u.width, cut.height / r.height * u.height);
                r = cut;
            }
            // A border of zero makes cells without area, which need no quad.
            if (r.width <= 0.0f || r.height <= 0.0f)
                continue;
            AddQuad(vertices, uvs, colors, indices, r, u, tint);
        }
}

void UiImage::PopulateFilled(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs,
                             std::vector<Color>& colors, std::vector<uint32_t>& indices, const Rect& area,
                             const Rect& uv) {
    if (amount <= 0.0f)
        return;
    bool bordered = shown && shown->border != SpriteBorder{};
    bool linear = method == UiFillMethod::Horizontal || method == UiFillMethod::Vertical;
    // A full bar with borders still goes through the slicing below; a plain quad would stretch its
    // ends as soon as the amount reached 1.
    if (amount >= 1.0f && !(bordered && linear)) {
        AddQuad(vertices, uvs, colors, indices, area, uv, tint);
        return;
    }
    if (linear) {
        // Rectangle and texture range shrink by the same share, so the fill uncovers the picture
        // instead of squeezing it. A quarter from the right of a bar 100 wide starts at 75, with
        // the texture range three quarters along.
        Rect r = area, u = uv;
        bool fromEnd = origin == 1;
        if (method == UiFillMethod::Horizontal) {
            r.width *= amount;
            u.width *= amount;
            if (fromEnd) {
                r.x = area.xMax() - r.width;
                u.x = uv.xMax() - u.width;
            }
        } else {
            r.height *= amount;
            u.height *= amount;
            if (fromEnd) {
                r.y = area.yMax() - r.height;
                u.y = uv.yMax() - u.height;
            }
        }
        // A bar with rounded ends keeps them: the sliced picture over the whole bar, cut at the fill.
        if (bordered)
            PopulateSliced(vertices, uvs, colors, indices, area, uv, &r);
        else
            AddQuad(vertices, uvs, colors, indices, r, u, tint);
        return;
    }

    // A fan from the centre over the swept part of the boundary: its two ends and the corners between.
    static constexpr float OriginAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    float start = OriginAngles[std::clamp(origin, 0, 3)];
    float sweep = amount * 360.0f;
    // Angles grow counter-clockwise, so a clockwise sweep counts them down.
    float direction = clockwise ? -1.0f : 1.0f;
    std::vector<float> along = {0.0f};
    for (int k = 0; k < 4; ++k) {
        // How far along the sweep each corner lies, with 720 added so that fmod gets a positive
        // number. Clockwise from the bottom (-90), the corner at 225 degrees lies at 45; a quarter
        // fill sweeps 90 and so takes in that corner alone.
        float offset = std::fmod((45.0f + 90.0f * k - start) * direction + 720.0f, 360.0f);
        if (offset > 0.0f && offset < sweep)
            along.push_back(offset);
    }
    // The corners were found in angle order, but the fan needs them in sweep order. The end of the
    // sweep is larger than each of them and can be appended afterwards.
    std::sort(along.begin(), along.end());
    along.push_back(sweep);

    auto place = [&](Vector2 square) {
        float fx = (square.x + 1.0f) * 0.5f, fy = (square.y + 1.0f) * 0.5f;
        vertices.emplace_back(area.x + fx * area.width, area.y + fy * area.height, 0.0f);
        uvs.emplace_back(uv.x + fx * uv.width, uv.y + fy * uv.height);
        colors.push_back(tint);
    };
    // The buffers may already hold vertices, so the indices count from here.
    auto base = static_cast<uint32_t>(vertices.size());
    place({0.0f, 0.0f});
    for (float offset : along)
        place(SquareBoundary(start + direction * offset));
    // The boundary points sit at base + 1 onwards, and each neighbouring pair forms a triangle
    // with the centre: three points make two triangles.
    for (uint32_t i = 1; i + 1 < static_cast<uint32_t>(along.size()) + 1; ++i)
        indices.insert(indices.end(), {base, base + i, base + i + 1});
}

namespace {

const UiFields::EnumNames<UiImageType, 3> ImageTypes{{"Simple", "Sliced", "Filled"}};
const UiFields::EnumNames<UiFillMethod, 3> FillMethods{{"Horizontal", "Vertical", "Radial360"}};

} // namespace

void UiImage::RegisterFields(TypeRegistry& registry) {
    // Apart from preserveAspect, the fields below are written through the setters, so loaded
    // values get the same clamping and dirty marking as values set in code.
    auto b = registry.Register<UiImage>("UiImage");
    UiFields::GraphicFields(b);
    b.Property<std::string>(
         "sprite", [](const UiImage& t) { return UiFields::SpritePath(t.sprite()); },
         [](UiImage& t, std::string path) { t.SetSprite(LoadUiSprite(path)); })
        .ORVO_FIELD(UiImage, preserveAspect);
    UiFields::EnumProperty(
        b, "type", [](const UiImage& t) { return t.type(); }, [](UiImage& t, UiImageType v) { t.SetType(v); },
        ImageTypes);
    b.Property<bool>(
         "fillCenter", [](const UiImage& t) { return t.fillCenter(); },
         [](UiImage& t, bool v) { t.SetFillCenter(v); })
        .Property<float>(
            "pixelsPerUnitMultiplier", [](const UiImage& t) { return t.pixelsPerUnitMultiplier(); },
            [](UiImage& t, float v) { t.SetPixelsPerUnitMultiplier(v); });
    UiFields::EnumProperty(
        b, "fillMethod", [](const UiImage& t) { return t.fillMethod(); },
        [](UiImage& t, UiFillMethod v) { t.SetFillMethod(v); }, FillMethods);
    b.Property<float>(
         "fillAmount", [](const UiImage& t) { return t.fillAmount(); },
         [](UiImage& t, float v) { t.SetFillAmount(v); })
        .Property<int>(
            "fillOrigin", [](const UiImage& t) { return t.fillOrigin(); },
            [](UiImage& t, int v) { t.SetFillOrigin(v); })
        .Property<bool>(
            "fillClockwise", [](const UiImage& t) { return t.fillClockwise(); },
            [](UiImage& t, bool v) { t.SetFillClockwise(v); });
}

} // namespace Orvo
