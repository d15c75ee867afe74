#pragma once

// What several of the UI toolkit's field tables share: enumerations written by name, the fields of the
// graphic, selectable and layout-group bases, and sprites by content path. Only the toolkit's own .cpp
// files include this.

#include "engine/json/Json.h"
#include "engine/math/Color.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiAlignment.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSelectable.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace Orvo {

struct Sprite;

ORVO_JSON_FIELDS_EXTERNAL(UiPadding, left, right, top, bottom)

namespace UiFields {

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

inline const EnumNames<UiAlignment, 9> Alignments{{"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
                                                   "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter",
                                                   "LowerRight"}};

// An enumeration member, written by name.
template <class T, class C, class E, size_t N>
void EnumField(ComponentTypeBuilder<T>& b, std::string name, E C::*member, const EnumNames<E, N>& names) {
    static_assert(std::is_base_of_v<C, T>);
    b.template Property<std::string>(
        std::move(name), [member, &names](const T& t) { return names.Write(t.*member); },
        [member, &names](T& t, std::string v) { t.*member = names.Read(v); });
}

// An enumeration behind a getter and a setter, written by name.
template <class T, class E, size_t N, class Get, class Set>
void EnumProperty(ComponentTypeBuilder<T>& b, std::string name, Get get, Set set,
                  const EnumNames<E, N>& names) {
    b.template Property<std::string>(
        std::move(name), [get, &names](const T& t) { return names.Write(get(t)); },
        [set, &names](T& t, std::string v) { set(t, names.Read(v)); });
}

// What every graphic authors (UiImage, UiTextureImage, UiLabel).
template <class T>
void GraphicFields(ComponentTypeBuilder<T>& b) {
    b.template Property<Color>(
         "color", [](const T& t) { return t.color(); }, [](T& t, Color c) { t.SetColor(c); })
        .ORVO_FIELD(UiGraphic, raycastTarget);
}

// What every selectable authors (buttons, toggles, sliders, dropdowns, text fields).
template <class T>
void SelectableFields(ComponentTypeBuilder<T>& b) {
    b.template Property<bool>(
         "interactable", [](const T& t) { return t.interactable(); },
         [](T& t, bool v) { t.SetInteractable(v); })
        .ORVO_FIELD(UiSelectable, targetGraphic);
}

// What every layout group authors (the linear layouts and the grid).
template <class T>
void LayoutGroupFields(ComponentTypeBuilder<T>& b) {
    b.ORVO_FIELD(UiLayoutGroup, padding);
    EnumField(b, "childAlignment", &UiLayoutGroup::childAlignment, Alignments);
}

// The content path a sprite was loaded from by LoadUiSprite ("<sheet>#<frame>" for a frame of a sheet,
// so it reads back the same); the sprite's name for one made otherwise, "" for none.
std::string SpritePath(const std::shared_ptr<Sprite>& sprite);

} // namespace UiFields

} // namespace Orvo
