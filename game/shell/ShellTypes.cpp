#include "game/shell/ShellTypes.h"

#include "framework/core/Initialization/InitQueueServiceRegistry.h"
#include "game/shell/Advertising/CustomAdvertisingManager.h"
#include "game/shell/Popups/LevelResultPopups.h"
#include "game/shell/Popups/OfferPopups.h"
#include "game/shell/Popups/SmallPopups.h"

#include "engine/scene/TypeRegistry.h"

#include "engine/ui/UiTypes.h"
#include "game/runtime/Audio/ClipField.h"
#include "game/runtime/Units/UnitTypes.h"
#include "game/shell/Feedback/ButtonEffect.h"
#include "game/shell/Feedback/ButtonVibration.h"
#include "game/shell/Feedback/PlaySoundStateMachine.h"
#include "game/shell/Launch/GDPRScreen.h"
#include "game/shell/Launch/GameTumblix.h"
#include "game/shell/Launch/Gdpr.h"
#include "game/shell/Scenes/MainScene.h"
#include "game/shell/Screens/MenuScreens.h"
#include "game/shell/Screens/SkinsScreen.h"
#include "game/shell/Screens/UiLevelSelection.h"
#include "game/shell/Screens/ZubboAnimationScreen.h"
#include "game/shell/Skins/CharacterView.h"
#include "game/shell/Skins/SkinConfig.h"
#include "game/shell/Ui/GemsLabel.h"
#include "game/shell/Ui/SafeRect.h"
#include "game/shell/Ui/ShowingAnimator.h"
#include "game/shell/Ui/UiTransition.h"
#include "game/shell/Ui/UiWaiting.h"
#include <utility>

namespace Tumblix {

void RegisterShellTypes() {
    PlaySoundStateMachine::Register();
    static bool done = false;
    if (done)
        return;
    done = true;
    // The queue names the game's advertising manager in place of the framework's.
    Modules::General::InitQueueServiceRegistry::Register<CustomAdvertisingManager>();
    Orvo::RegisterUiTypes();
    RegisterLevelResultPopupTypes();
    RegisterOfferPopupTypes();
    RegisterSmallPopupTypes();
    RegisterMenuScreenTypes();
    RegisterLevelSelectionTypes();
    Skin::RegisterSkinsScreenTypes();
    RegisterZubboAnimationScreenTypes();
    Orvo::TypeRegistry& r = Orvo::TypeRegistry::Global();
    GameTumblix::RegisterFields(r);
    Gdpr::RegisterFields(r);
    {
        auto b = r.Register<GDPRScreen>("GDPRScreen");
        Core::UiUnitFields(b);
    }
    MainScene::RegisterFields(r);
    ButtonEffect::RegisterFields(r);
    ButtonVibration::RegisterFields(r);
    UiTransition::RegisterFields(r);
    Ui::ShowingAnimator::RegisterFields(r);
    r.Register<Ui::SafeRect>("SafeRect");
    Ui::UiWaiting::RegisterFields(r);
    GemsLabel::RegisterFields(r);
    {
        using Effect = Orvo::Ref<Core::VfxFollowerParticle>;
        auto b = r.Register<SkinConfig>("SkinConfig");
        b.Field("skinSample", &SkinConfig::skinSample).Field("headwear", &SkinConfig::headwear);
        // The five trail templates, authored flat as "trails.<limb>".
        for (auto [name, limb] :
             {std::pair{"trails.pelvis", &Trails::pelvis}, std::pair{"trails.footLeft", &Trails::footLeft},
              std::pair{"trails.footRight", &Trails::footRight},
              std::pair{"trails.handLeft", &Trails::handLeft},
              std::pair{"trails.handRight", &Trails::handRight}})
            b.Property<Effect>(
                name, [limb](const SkinConfig& c) { return c.trails.*limb; },
                [limb](SkinConfig& c, Effect effect) { c.trails.*limb = effect; });
    }
    CharacterView::RegisterFields(r);
}

} // namespace Tumblix
