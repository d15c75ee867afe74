#pragma once

#include "engine/math/Rect.h"
#include "engine/scene/Behaviour.h"
#include "framework/platform/Vibration/VibrationType.h"

#include <array>
#include <string>

namespace Modules::General {

// Developer screen: one button per vibration kind, each playing its kind. Main thread only.
class TestVibration : public Orvo::Behaviour {
public:
    struct Entry {
        VibrationType type;
        std::string label;
        Orvo::Rect rect; // screen pixels, bottom-left origin
    };
    static constexpr std::array<VibrationType, 14> Kinds = {
        VibrationType::Standard,
        VibrationType::Alert,
        VibrationType::Peek,
        VibrationType::Pop,
        VibrationType::Cancel,
        VibrationType::TryAgain,
        VibrationType::Failed,
        VibrationType::NotificationSuccess,
        VibrationType::NotificationWarning,
        VibrationType::NotificationError,
        VibrationType::ImpactLight,
        VibrationType::ImpactMedium,
        VibrationType::ImpactHeavy,
        VibrationType::Selection,
    };

    // A column of buttons down the screen from its top: 3 % in, then one every 6 % of the height.
    static std::array<Entry, 14> Layout(int screenWidth, int screenHeight);
    static int FontSize(int screenHeight);
    static const char* Name(VibrationType type);

protected:
    void OnGui() override;
};

} // namespace Modules::General
