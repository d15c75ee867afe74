#include "game/shell/ShellTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "game/runtime/Audio/ClipField.h"
#include "game/runtime/Units/UnitTypes.h"
#include "game/shell/Feedback/ButtonEffect.h"
#include "game/shell/Feedback/ButtonVibration.h"
#include "game/shell/Feedback/PlaySoundStateMachine.h"
#include "game/shell/Ui/SafeRect.h"
#include "game/shell/Ui/ShowingAnimator.h"
#include "game/shell/Ui/UiTransition.h"
#include "game/shell/Ui/UiWaiting.h"

namespace Tumblix {

void RegisterShellTypes() {
    PlaySoundStateMachine::Register();
    static bool done = false;
    if (done)
        return;
    done = true;
    Orvo::RegisterUiTypes();
    Orvo::TypeRegistry& r = Orvo::TypeRegistry::Global();
    r.Register<ButtonEffect>("ButtonEffect").Field("onClickEffect", &ButtonEffect::onClickEffect);
    r.Register<ButtonVibration>("ButtonVibration")
        .Field("onClickVibration", &ButtonVibration::onClickVibration);
    {
        auto b = r.Register<UiTransition>("UiTransition");
        b.Field("fadeImage", &UiTransition::fadeImage)
            .Field("fadeOutDuration", &UiTransition::fadeOutDuration)
            .Field("fadeOutColorChangeEase", &UiTransition::fadeOutColorChangeEase);
        Core::ClipField(b, "fadeOutSound", &UiTransition::fadeOutSound);
        b.Field("fadeInDuration", &UiTransition::fadeInDuration)
            .Field("fadeInColorChangeEase", &UiTransition::fadeInColorChangeEase);
    }
    {
        auto b = r.Register<Ui::ShowingAnimator>("ShowingAnimator");
        b.Field("delay", &Ui::ShowingAnimator::delay)
            .Field("duration", &Ui::ShowingAnimator::duration)
            .Field("curve", &Ui::ShowingAnimator::curve)
            .Field("playOnEnable", &Ui::ShowingAnimator::playOnEnable);
        Core::ClipField(b, "showSound", &Ui::ShowingAnimator::showSound);
    }
    r.Register<Ui::SafeRect>("SafeRect");
    {
        auto b = r.Register<Ui::UiWaiting>("UiWaiting");
        Core::UiTweensUnitFields(b);
        b.Field("back", &Ui::UiWaiting::back).Field("icon", &Ui::UiWaiting::icon);
    }
}

} // namespace Tumblix
