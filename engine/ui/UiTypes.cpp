#include "engine/ui/UiTypes.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiDropdown.h"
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

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

namespace Orvo {

ORVO_JSON_FIELDS_EXTERNAL(UiPadding, left, right, top, bottom)

namespace {

// Names of an enumeration's values, in value order.
template <class E, size_t N>
struct EnumNames {
    std::array<const char*, N> names;
    std::string Write(E value) const {
        auto i = static_cast<size_t>(value);
        return i < N ? names[i] : "";
    }
    E Read(const std::string& text) const {
        for (size_t i = 0; i < N; ++i)
            if (text == names[i])
                return static_cast<E>(i);
        throw JsonError("'" + text + "' is not one of the value's names");
    }
};

const EnumNames<UiRenderMode, 2> RenderModes{{"Overlay", "Camera"}};
const EnumNames<UiScaleMode, 2> ScaleModes{{"ConstantPixelSize", "ScaleWithScreenSize"}};
const EnumNames<UiAlignment, 9> Alignments{{"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
                                            "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter",
                                            "LowerRight"}};
const EnumNames<UiFontStyle, 4> FontStyles{{"Normal", "Bold", "Italic", "BoldItalic"}};
const EnumNames<UiSliderDirection, 2> SliderDirections{{"LeftToRight", "BottomToTop"}};
const EnumNames<UiContentType, 3> ContentTypes{{"Standard", "IntegerNumber", "DecimalNumber"}};
const EnumNames<UiMovementType, 3> MovementTypes{{"Unrestricted", "Elastic", "Clamped"}};
const EnumNames<UiGridConstraint, 3> GridConstraints{{"Flexible", "FixedColumnCount", "FixedRowCount"}};
const EnumNames<UiFitMode, 2> FitModes{{"Unconstrained", "PreferredSize"}};
const EnumNames<UiImageType, 3> ImageTypes{{"Simple", "Sliced", "Filled"}};
const EnumNames<UiFillMethod, 3> FillMethods{{"Horizontal", "Vertical", "Radial360"}};

template <class T, class C, class E, size_t N>
void EnumField(ComponentTypeBuilder<T>& b, std::string name, E C::*member, const EnumNames<E, N>& names) {
    static_assert(std::is_base_of_v<C, T>);
    b.template Property<std::string>(
        std::move(name), [member, &names](const T& t) { return names.Write(t.*member); },
        [member, &names](T& t, std::string v) { t.*member = names.Read(v); });
}

template <class T, class E, size_t N, class Get, class Set>
void EnumProperty(ComponentTypeBuilder<T>& b, std::string name, Get get, Set set,
                  const EnumNames<E, N>& names) {
    b.template Property<std::string>(
        std::move(name), [get, &names](const T& t) { return names.Write(get(t)); },
        [set, &names](T& t, std::string v) { set(t, names.Read(v)); });
}

template <class T>
void GraphicFields(ComponentTypeBuilder<T>& b) {
    b.template Property<Color>(
         "color", [](const T& t) { return t.color(); }, [](T& t, Color c) { t.SetColor(c); })
        .Field("raycastTarget", &T::raycastTarget);
}

template <class T>
void SelectableFields(ComponentTypeBuilder<T>& b) {
    b.template Property<bool>(
         "interactable", [](const T& t) { return t.interactable(); },
         [](T& t, bool v) { t.SetInteractable(v); })
        .Field("targetGraphic", &T::targetGraphic);
}

template <class T>
void LayoutGroupFields(ComponentTypeBuilder<T>& b) {
    b.Field("padding", &T::padding);
    EnumField(b, "childAlignment", &T::childAlignment, Alignments);
}

template <class T>
void LinearLayoutFields(ComponentTypeBuilder<T>& b) {
    LayoutGroupFields(b);
    b.Field("spacing", &T::spacing)
        .Field("childControlWidth", &T::childControlWidth)
        .Field("childControlHeight", &T::childControlHeight)
        .Field("childForceExpandWidth", &T::childForceExpandWidth)
        .Field("childForceExpandHeight", &T::childForceExpandHeight);
}

// A sprite of a sheet is written as "<sheet path>#<frame>", so it reads back the same.
std::map<const Sprite*, std::string>& SheetFramePaths() {
    static std::map<const Sprite*, std::string> paths;
    return paths;
}

std::string SpritePath(const std::shared_ptr<Sprite>& s) {
    if (!s)
        return "";
    auto& framed = SheetFramePaths();
    auto it = framed.find(s.get());
    return it != framed.end() ? it->second : s->name;
}

} // namespace

std::shared_ptr<Sprite> LoadUiSprite(const std::string& path) {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    static std::set<std::string> reported;
    if (path.empty())
        return nullptr;
    if (auto it = cache.find(path); it != cache.end())
        return it->second;
    if (size_t hash = path.find('#'); hash != std::string::npos) {
        std::shared_ptr<UiSpriteAsset> sheet = UiSpriteAsset::Load(path.substr(0, hash));
        std::shared_ptr<Sprite> frame = sheet ? sheet->Find(path.substr(hash + 1)) : nullptr;
        if (!frame) {
            if (sheet && reported.insert(path).second)
                Log::Error("the sprite '" + path + "' is not a frame of its sheet");
            return nullptr;
        }
        SheetFramePaths()[frame.get()] = path;
        cache[path] = frame;
        return frame;
    }
    std::optional<std::filesystem::path> file = Resources::Resolve(path);
    std::string error = "not found in the content";
    std::shared_ptr<Texture> texture = file ? Texture::LoadPng(file->string(), error) : nullptr;
    if (!texture) {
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
    TypeRegistry& r = TypeRegistry::Global();

    r.Register<UiRect>("UiRect")
        .Property<Vector2>(
            "anchorMin", [](const UiRect& t) { return t.anchorMin(); },
            [](UiRect& t, Vector2 v) { t.SetAnchorMin(v); })
        .Property<Vector2>(
            "anchorMax", [](const UiRect& t) { return t.anchorMax(); },
            [](UiRect& t, Vector2 v) { t.SetAnchorMax(v); })
        .Property<Vector2>(
            "pivot", [](const UiRect& t) { return t.pivot(); }, [](UiRect& t, Vector2 v) { t.SetPivot(v); })
        .Property<Vector2>(
            "sizeDelta", [](const UiRect& t) { return t.sizeDelta(); },
            [](UiRect& t, Vector2 v) { t.SetSizeDelta(v); })
        .Property<Vector2>(
            "anchoredPosition", [](const UiRect& t) { return t.anchoredPosition(); },
            [](UiRect& t, Vector2 v) { t.SetAnchoredPosition(v); });

    {
        auto b = r.Register<UiCanvas>("UiCanvas");
        EnumField(b, "renderMode", &UiCanvas::renderMode, RenderModes);
        b.Field("worldCamera", &UiCanvas::worldCamera).Field("planeDistance", &UiCanvas::planeDistance);
        EnumField(b, "scaleMode", &UiCanvas::scaleMode, ScaleModes);
        b.Field("referenceResolution", &UiCanvas::referenceResolution)
            .Field("matchWidthOrHeight", &UiCanvas::matchWidthOrHeight)
            .Field("constantScaleFactor", &UiCanvas::constantScaleFactor)
            .Field("sortingLayer", &UiCanvas::sortingLayer)
            .Field("sortingOrder", &UiCanvas::sortingOrder);
    }
    {
        auto b = r.Register<UiImage>("UiImage");
        GraphicFields(b);
        b.Property<std::string>(
             "sprite", [](const UiImage& t) { return SpritePath(t.sprite()); },
             [](UiImage& t, std::string path) { t.SetSprite(LoadUiSprite(path)); })
            .Field("preserveAspect", &UiImage::preserveAspect);
        EnumProperty(
            b, "type", [](const UiImage& t) { return t.type(); },
            [](UiImage& t, UiImageType v) { t.SetType(v); }, ImageTypes);
        b.Property<bool>(
             "fillCenter", [](const UiImage& t) { return t.fillCenter(); },
             [](UiImage& t, bool v) { t.SetFillCenter(v); })
            .Property<float>(
                "pixelsPerUnitMultiplier", [](const UiImage& t) { return t.pixelsPerUnitMultiplier(); },
                [](UiImage& t, float v) { t.SetPixelsPerUnitMultiplier(v); });
        EnumProperty(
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
    {
        auto b = r.Register<UiTextureImage>("UiTextureImage");
        GraphicFields(b);
        b.Field("uvRect", &UiTextureImage::uvRect);
    }
    {
        auto b = r.Register<UiLabel>("UiLabel");
        GraphicFields(b);
        b.Property<std::string>(
             "text", [](const UiLabel& t) { return t.text(); },
             [](UiLabel& t, std::string v) { t.SetText(std::move(v)); })
            .Property<std::string>(
                "font",
                [](const UiLabel& t) {
                    return t.font() == UiFont::Default() ? std::string() : t.font()->path();
                },
                [](UiLabel& t, std::string path) {
                    std::shared_ptr<UiFont> font;
                    if (!path.empty())
                        if (auto file = Resources::Resolve(path))
                            font = UiFont::Load(file->string());
                    if (!path.empty() && !font)
                        Log::Error("the font '" + path + "' is not in the content; the default font is used");
                    t.SetFont(font);
                })
            .Property<int>(
                "fontSize", [](const UiLabel& t) { return t.fontSize(); },
                [](UiLabel& t, int v) { t.SetFontSize(v); })
            .Property<std::string>(
                "fontStyle", [](const UiLabel& t) { return FontStyles.Write(t.fontStyle()); },
                [](UiLabel& t, std::string v) { t.SetFontStyle(FontStyles.Read(v)); })
            .Property<std::string>(
                "alignment", [](const UiLabel& t) { return Alignments.Write(t.alignment()); },
                [](UiLabel& t, std::string v) { t.SetAlignment(Alignments.Read(v)); })
            .Property<bool>(
                "richText", [](const UiLabel& t) { return t.richText(); },
                [](UiLabel& t, bool v) { t.SetRichText(v); })
            .Property<bool>(
                "wrap", [](const UiLabel& t) { return t.wrap(); }, [](UiLabel& t, bool v) { t.SetWrap(v); })
            .Property<float>(
                "lineSpacing", [](const UiLabel& t) { return t.lineSpacing(); },
                [](UiLabel& t, float v) { t.SetLineSpacing(v); })
            .Property<bool>(
                "bestFit", [](const UiLabel& t) { return t.bestFit(); },
                [](UiLabel& t, bool v) { t.SetBestFit(v, t.bestFitMinSize(), t.bestFitMaxSize()); })
            .Property<int>(
                "bestFitMinSize", [](const UiLabel& t) { return t.bestFitMinSize(); },
                [](UiLabel& t, int v) { t.SetBestFit(t.bestFit(), v, std::max(v, t.bestFitMaxSize())); })
            .Property<int>(
                "bestFitMaxSize", [](const UiLabel& t) { return t.bestFitMaxSize(); },
                [](UiLabel& t, int v) { t.SetBestFit(t.bestFit(), std::min(v, t.bestFitMinSize()), v); })
            .Property<std::string>(
                "spriteAsset",
                [](const UiLabel& t) {
                    const auto& sheet = t.spriteAsset();
                    // A sheet made in code has no path to write; a copy through the field table cannot name
                    // it.
                    if (sheet && sheet->path.empty())
                        throw std::logic_error("cannot copy '" + t.name() + "': its sprite sheet '" +
                                               sheet->name + "' was not loaded from content");
                    return sheet ? sheet->path : std::string();
                },
                [](UiLabel& t, std::string path) {
                    t.SetSpriteAsset(path.empty() ? nullptr : UiSpriteAsset::Load(path));
                });
    }
    {
        auto b = r.Register<UiButton>("UiButton");
        SelectableFields(b);
    }
    {
        auto b = r.Register<UiToggle>("UiToggle");
        SelectableFields(b);
        b.Field("graphic", &UiToggle::graphic)
            .Property<bool>(
                "isOn", [](const UiToggle& t) { return t.isOn(); },
                [](UiToggle& t, bool v) { t.SetIsOnWithoutNotify(v); })
            .Property<Ref<UiToggleGroup>>(
                "group", [](const UiToggle& t) { return Ref<UiToggleGroup>(t.group()); },
                [](UiToggle& t, Ref<UiToggleGroup> g) { t.SetGroup(g.Get()); });
    }
    r.Register<UiToggleGroup>("UiToggleGroup").Field("allowSwitchOff", &UiToggleGroup::allowSwitchOff);
    {
        auto b = r.Register<UiSlider>("UiSlider");
        SelectableFields(b);
        b.Field("fillRect", &UiSlider::fillRect).Field("handleRect", &UiSlider::handleRect);
        EnumField(b, "direction", &UiSlider::direction, SliderDirections);
        b.Property<float>(
             "minValue", [](const UiSlider& t) { return t.minValue(); },
             [](UiSlider& t, float v) { t.SetMinValue(v); })
            .Property<float>(
                "maxValue", [](const UiSlider& t) { return t.maxValue(); },
                [](UiSlider& t, float v) { t.SetMaxValue(v); })
            .Property<bool>(
                "wholeNumbers", [](const UiSlider& t) { return t.wholeNumbers(); },
                [](UiSlider& t, bool v) { t.SetWholeNumbers(v); })
            .Property<float>(
                "value", [](const UiSlider& t) { return t.value(); },
                [](UiSlider& t, float v) { t.SetValueWithoutNotify(v); });
    }
    {
        auto b = r.Register<UiDropdown>("UiDropdown");
        SelectableFields(b);
        b.Field("captionText", &UiDropdown::captionText)
            .Field("itemHeight", &UiDropdown::itemHeight)
            .Field("itemFontSize", &UiDropdown::itemFontSize)
            .Field("listColor", &UiDropdown::listColor)
            .Field("itemTextColor", &UiDropdown::itemTextColor)
            .Property<std::vector<std::string>>(
                "options", [](const UiDropdown& t) { return t.options(); },
                [](UiDropdown& t, std::vector<std::string> v) { t.SetOptions(std::move(v)); })
            .Property<int>(
                "value", [](const UiDropdown& t) { return t.value(); },
                [](UiDropdown& t, int v) { t.SetValueWithoutNotify(v); });
    }
    {
        auto b = r.Register<UiTextField>("UiTextField");
        SelectableFields(b);
        b.Field("textComponent", &UiTextField::textComponent)
            .Field("placeholder", &UiTextField::placeholder)
            .Field("characterLimit", &UiTextField::characterLimit);
        EnumField(b, "contentType", &UiTextField::contentType, ContentTypes);
        b.Property<std::string>(
            "text", [](const UiTextField& t) { return t.text(); },
            [](UiTextField& t, std::string v) { t.SetTextWithoutNotify(std::move(v)); });
    }
    {
        auto b = r.Register<UiScrollView>("UiScrollView");
        b.Field("content", &UiScrollView::content)
            .Field("viewport", &UiScrollView::viewport)
            .Field("horizontal", &UiScrollView::horizontal)
            .Field("vertical", &UiScrollView::vertical);
        EnumField(b, "movementType", &UiScrollView::movementType, MovementTypes);
        b.Field("elasticity", &UiScrollView::elasticity)
            .Field("inertia", &UiScrollView::inertia)
            .Field("decelerationRate", &UiScrollView::decelerationRate);
    }
    {
        auto b = r.Register<UiHorizontalLayout>("UiHorizontalLayout");
        LinearLayoutFields(b);
    }
    {
        auto b = r.Register<UiVerticalLayout>("UiVerticalLayout");
        LinearLayoutFields(b);
    }
    {
        auto b = r.Register<UiGridLayout>("UiGridLayout");
        LayoutGroupFields(b);
        b.Field("cellSize", &UiGridLayout::cellSize).Field("spacing", &UiGridLayout::spacing);
        EnumField(b, "constraint", &UiGridLayout::constraint, GridConstraints);
        b.Field("constraintCount", &UiGridLayout::constraintCount);
    }
    r.Register<UiLayoutElement>("UiLayoutElement")
        .Field("ignoreLayout", &UiLayoutElement::ignoreLayout)
        .Field("minWidth", &UiLayoutElement::minWidth)
        .Field("minHeight", &UiLayoutElement::minHeight)
        .Field("preferredWidth", &UiLayoutElement::preferredWidth)
        .Field("preferredHeight", &UiLayoutElement::preferredHeight)
        .Field("flexibleWidth", &UiLayoutElement::flexibleWidth)
        .Field("flexibleHeight", &UiLayoutElement::flexibleHeight);
    {
        auto b = r.Register<UiSizeFitter>("UiSizeFitter");
        EnumField(b, "horizontalFit", &UiSizeFitter::horizontalFit, FitModes);
        EnumField(b, "verticalFit", &UiSizeFitter::verticalFit, FitModes);
    }
    r.Register<UiGroup>("UiGroup")
        .Field("alpha", &UiGroup::alpha)
        .Field("interactable", &UiGroup::interactable)
        .Field("blocksRaycasts", &UiGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &UiGroup::ignoreParentGroups);
    r.Register<UiClip>("UiClip");
    r.Register<UiHitTester>("UiHitTester");
}

} // namespace Orvo
