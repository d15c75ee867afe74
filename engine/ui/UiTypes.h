#pragma once

#include <memory>
#include <string>

namespace Orvo {

struct Sprite;

// Registers the UI component types in the global type registry, with their field tables, so templates and
// scene descriptions can author screens: "UiRect", "UiCanvas", "UiImage", "UiTextureImage", "UiLabel",
// "UiButton", "UiToggle", "UiToggleGroup", "UiSlider", "UiDropdown", "UiTextField", "UiScrollView",
// "UiHorizontalLayout", "UiVerticalLayout", "UiGridLayout", "UiLayoutElement", "UiSizeFitter", "UiGroup",
// "UiClip", "UiHitTester". Enumerations are written by name ("Camera", "MiddleCenter"); sprites and fonts
// by content path (a PNG, a frame of a sprite sheet as "<sheet>#<frame>", a TrueType file; "" for none or the
// default font); a label's inline icons by the sprite sheet's path. Safe to call more than once.
void RegisterUiTypes();

// A PNG of the content folder as a whole-texture sprite, or a frame of a sprite sheet ("<sheet>#<frame>"),
// cached by path; null (logged once) when missing.
std::shared_ptr<Sprite> LoadUiSprite(const std::string& path);

} // namespace Orvo
