/*
 * Draws a column of immediate-mode buttons and plays the matching vibration when one is pressed.
 * Layout, FontSize and Name are static and work from their arguments and the Kinds table alone;
 * OnGui feeds them the current screen size on each pass, so the column follows a resize or
 * rotation.
 */
#include "tools/devmenu/Vibration/TestVibration.h"

#include "engine/debuggui/DebugGui.h"
#include "engine/render/Screen.h"
#include "framework/platform/Vibration/NxVibrationManager.h"

namespace Modules::General {

std::array<TestVibration::Entry, 14> TestVibration::Layout(int screenWidth, int screenHeight) {
    const float width = static_cast<float>(screenWidth);
    const float height = static_cast<float>(screenHeight);
    std::array<Entry, 14> entries;
    // The result has the same fixed length as Kinds. A new kind needs both array sizes raised
    // together, or this loop writes past the end of entries.
    for (size_t i = 0; i < Kinds.size(); ++i) {
        // On a screen 1000 high the first button has top 30 and height 50, so its y is 1000 - 30 -
        // 50 = 920 from the bottom. The fourteenth has top 810 and y 140. The gap between buttons
        // is 10.
        const float top = height * (0.03f + static_cast<float>(i) * 0.06f);
        const float buttonHeight = height * 0.05f;
        entries[i] = {Kinds[i], std::string("- ") + Name(Kinds[i]),
                      Orvo::Rect(width * 0.1f, height - top - buttonHeight, width * 0.8f, buttonHeight)};
    }
    return entries;
}

int TestVibration::FontSize(int screenHeight) {
    // The cast drops the fraction: a height of 1080 gives 37.8 and so 37.
    return static_cast<int>(static_cast<float>(screenHeight) * 0.035f);
}

const char* TestVibration::Name(VibrationType type) {
    switch (type) {
    // Named for completeness of the switch; None is not in Kinds and gets no button.
    case VibrationType::None:
        return "None";
    case VibrationType::Standard:
        return "Standard";
    case VibrationType::Alert:
        return "Alert";
    case VibrationType::Peek:
        return "Peek";
    case VibrationType::Pop:
        return "Pop";
    case VibrationType::Cancel:
        return "Cancel";
    case VibrationType::TryAgain:
        return "TryAgain";
    case VibrationType::Failed:
        return "Failed";
    case VibrationType::NotificationSuccess:
        return "NotificationSuccess";
    case VibrationType::NotificationWarning:
        return "NotificationWarning";
    case VibrationType::NotificationError:
        return "NotificationError";
    case VibrationType::ImpactLight:
        return "ImpactLight";
    case VibrationType::ImpactMedium:
        return "ImpactMedium";
    case VibrationType::ImpactHeavy:
        return "ImpactHeavy";
    case VibrationType::Selection:
        return "Selection";
    }
    // Not null, because Layout appends the result to a std::string.
    return "";
}

void TestVibration::OnGui() {
    const int screenHeight = Orvo::Screen::height();
    const float fontSize = static_cast<float>(FontSize(screenHeight));
    for (const Entry& entry : Layout(Orvo::Screen::width(), screenHeight))
        if (Orvo::DebugGui::Button(entry.rect, entry.label, fontSize))
            NxVibrationManager::PlayVibration(entry.type);
}

} // namespace Modules::General
