#pragma once

#include "engine/math/Color.h"
#include "engine/ui/UiAlignment.h"

#include <string>

namespace Orvo {
class SceneObject;
class Transform;
class UiButton;
class UiDropdown;
class UiImage;
class UiLabel;
class UiSlider;
class UiTextField;
class UiToggle;
class UiToggleGroup;
} // namespace Orvo

namespace Modules::UaMenu::UiKit {

// The widget kit both developer menus build their widgets with. The menus' look: dark translucent panels,
// light text.
inline constexpr Orvo::Color PanelColor{0.08f, 0.09f, 0.12f, 0.92f};
inline constexpr Orvo::Color RowColor{0.16f, 0.18f, 0.23f, 1.0f};
inline constexpr Orvo::Color ControlColor{0.26f, 0.29f, 0.36f, 1.0f};
inline constexpr Orvo::Color AccentColor{0.25f, 0.55f, 0.95f, 1.0f};
inline constexpr Orvo::Color TextColor{0.93f, 0.94f, 0.96f, 1.0f};
inline constexpr Orvo::Color DimTextColor{0.65f, 0.68f, 0.74f, 1.0f};
inline constexpr int FontSize = 22;
inline constexpr float RowHeight = 52.0f;

// An element with a rectangle under `parent`, stretched over it.
Orvo::SceneObject& Element(Orvo::Transform& parent, const std::string& name);
// A layout child: `width` or `height` below 0 leave that size to the layout (flexible when `flexible`).
void Size(Orvo::SceneObject& element, float width, float height, bool flexibleWidth = false);
// A widget row: a horizontal layout of fixed height with a background.
Orvo::SceneObject& Row(Orvo::Transform& parent, const std::string& name, float height = RowHeight);
// A vertical stack that sizes its height to its children.
Orvo::SceneObject& Column(Orvo::Transform& parent, const std::string& name, float spacing = 6.0f);
Orvo::UiImage& Image(Orvo::Transform& parent, const std::string& name, Orvo::Color color);
Orvo::UiLabel& Text(Orvo::Transform& parent, const std::string& text, int fontSize = FontSize,
                    Orvo::UiAlignment alignment = Orvo::UiAlignment::MiddleLeft);
// A button with a centred caption (returned through `caption`).
Orvo::UiButton& Button(Orvo::Transform& parent, const std::string& text, float width,
                       Orvo::UiLabel** caption = nullptr);
Orvo::UiSlider& Slider(Orvo::Transform& parent, float width);
Orvo::UiTextField& Field(Orvo::Transform& parent, float width, Orvo::UiLabel** placeholder = nullptr);
Orvo::UiDropdown& Dropdown(Orvo::Transform& parent, float width);

// A widget's caption at the start of its row, `width` wide and taking the row's spare width.
Orvo::UiLabel& Caption(Orvo::Transform& row, float width);
// A separator row: no background, its dim caption centred (returned through `caption`).
Orvo::SceneObject& SeparatorRow(Orvo::Transform& parent, Orvo::UiLabel** caption);
// The exclusive group of a radio widget: its choices side by side, `width` wide in the row.
Orvo::UiToggleGroup& ToggleStrip(Orvo::Transform& row, float width);
// One choice of a radio widget: a box with its caption at `fontSize`, its check drawn while it is on.
Orvo::UiToggle& ChoiceToggle(Orvo::Transform& parent, float width, int fontSize);

} // namespace Modules::UaMenu::UiKit
