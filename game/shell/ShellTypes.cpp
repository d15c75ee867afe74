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
    r.Register<GameTumblix>("GameTumblix")
        .Field("first", &GameTumblix::first)
        .Field("canvasSplashScreen", &GameTumblix::canvasSplashScreen);
    r.Register<Gdpr>("Gdpr")
        .Field("menu", &Gdpr::menu)
        .Field("level", &Gdpr::level)
        .Field("transitionLinkWhite", &Gdpr::transitionLinkWhite)
        .Field("transitionLinkLogo", &Gdpr::transitionLinkLogo);
    {
        auto b = r.Register<GDPRScreen>("GDPRScreen");
        Core::UiUnitFields(b);
    }
    {
        auto b = r.Register<MainScene>("MainScene");
        b.Field("levelScene", &MainScene::levelScene)
            .Field("bonusLevelScene", &MainScene::bonusLevelScene)
            .Field("transitionLink", &MainScene::transitionLink)
            .Field("gemsPerDay", &MainScene::gemsPerDay);
        Core::ClipField(b, "music", &MainScene::music);
    }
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
    {
        auto b = r.Register<GemsLabel>("GemsLabel");
        b.Field("gemsLabel", &GemsLabel::gemsLabel)
            .Field("gemsIcon", &GemsLabel::gemsIcon)
            .Field("button", &GemsLabel::button)
            .Field("buttonMark", &GemsLabel::buttonMark)
            .Field("postfix", &GemsLabel::postfix)
            .Field("flyGemsCount", &GemsLabel::flyGemsCount)
            .Field("delayBetweenGems", &GemsLabel::delayBetweenGems)
            .Field("randomOffsetValue", &GemsLabel::randomOffsetValue)
            .Field("flyingGemProtoform", &GemsLabel::flyingGemProtoform)
            .Field("flyDuration", &GemsLabel::flyDuration)
            .Field("flyCurveX", &GemsLabel::flyCurveX)
            .Field("flyCurveY", &GemsLabel::flyCurveY);
        Core::ClipField(b, "flyingStartSound", &GemsLabel::flyingStartSound);
        b.Field("panelPunchScale", &GemsLabel::panelPunchScale)
            .Field("panelPunchDuration", &GemsLabel::panelPunchDuration);
    }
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
    r.Register<CharacterView>("CharacterView")
        .Field("renderers", &CharacterView::renderers)
        .Field("headwearBone", &CharacterView::headwearBone)
        .Field("headwearHolder", &CharacterView::headwearHolder);
}

} // namespace Tumblix
