#pragma once

#include "engine/math/Rect.h"

#include <string>

namespace Orvo {

// The immediate-mode developer GUI, for behaviours' OnGui. Every call outside the GUI pass (no
// DebugGuiSystem running, or outside BeginGui/EndGui) does nothing and returns false. Rectangles are screen
// pixels with the origin at the bottom-left, as everywhere in the engine. Main thread only.
class DebugGui {
public:
    // Whether the GUI pass is running now.
    static bool IsActive();

    // A window; its contents go between Begin and End (End is needed even when Begin returns false).
    // With `open`, the window has a close box that clears it.
    static bool Begin(const std::string& title, bool* open = nullptr);
    static void End();
    // Where the next window opens (its first appearance only).
    static void SetNextWindowRect(const Rect& rect);

    static void Label(const std::string& text);
    // True in the frame the button is clicked.
    static bool Button(const std::string& label);
    // A button of its own at a fixed screen rectangle, outside any window, its label drawn at `fontSize`
    // pixels. Labels must be unique among the buttons drawn this way in a pass.
    static bool Button(const Rect& rect, const std::string& label, float fontSize);
    // True in the frame the value changes.
    static bool Toggle(const std::string& label, bool& value);
    static bool Slider(const std::string& label, float& value, float min, float max);
    static bool SliderInt(const std::string& label, int& value, int min, int max);
    static bool TextField(const std::string& label, std::string& value);
    // A strip of tabs: BeginTab/EndTab for each tab inside BeginTabs/EndTabs; a tab's contents go between
    // its BeginTab (when it returned true) and its EndTab.
    static bool BeginTabs(const std::string& id);
    static void EndTabs();
    static bool BeginTab(const std::string& label);
    static void EndTab();
    static void SameLine();
    static void Separator();

    // The last widget's rectangle.
    static Rect LastItemRect();
    // Whether the GUI wants the pointer (it is over one of its windows), so the game can ignore it.
    static bool WantsPointer();
};

} // namespace Orvo
