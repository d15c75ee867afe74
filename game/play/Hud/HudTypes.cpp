/*
 * Registers three HUD types with the global type registry, one block per type, giving each
 * serialized member a string name. The same members are listed again in each class's own
 * RegisterFields, so a field added to or removed from one list needs the same change in the other
 * to keep them alike.
 */
#include "game/play/Hud/HudTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/play/Hud/UiLastChanceProjectilesAdding.h"
#include "game/play/Hud/UiLevel.h"
#include "game/play/Hud/UiProjectilesAddingModule.h"
#include "game/runtime/Audio/ClipField.h"
#include "game/runtime/Units/UnitTypes.h"

namespace Tumblix {

void RegisterHudTypes() {
    Orvo::TypeRegistry& r = Orvo::TypeRegistry::Global();
    {
        auto b = r.Register<UiLevel>("UiLevel");
        // The fields of the UiUnit base are added first by a shared helper; the calls after it
        // list only what UiLevel declares itself.
        Core::UiUnitFields(b);
        b.Field("trajectory", &UiLevel::trajectory)
            .Field("buttonPause", &UiLevel::buttonPause)
            .Field("gemsPanel", &UiLevel::gemsPanel)
            .Field("gemsIcon", &UiLevel::gemsIcon)
            .Field("projectilesPanel", &UiLevel::projectilesPanel)
            .Field("projectilesIcon", &UiLevel::projectilesIcon)
            .Field("projectilesText", &UiLevel::projectilesText)
            .Field("crosshair", &UiLevel::crosshair)
            .Field("punchScale", &UiLevel::punchScale)
            .Field("panelsPunchDuration", &UiLevel::panelsPunchDuration)
            .Field("projectilesPunchCooldown", &UiLevel::projectilesPunchCooldown)
            .Field("gemsPunchCooldown", &UiLevel::gemsPunchCooldown);
    }
    {
        // No UiUnitFields call here: the module contributes only its own fields.
        auto b = r.Register<UiProjectilesAddingModule>("UiProjectilesAddingModule");
        b.Field("projectileIconTransform", &UiProjectilesAddingModule::projectileIconTransform)
            .Field("projectilesText", &UiProjectilesAddingModule::projectilesText)
            .Field("projectilesScaleCurve", &UiProjectilesAddingModule::projectilesScaleCurve)
            .Field("projectilesEndScale", &UiProjectilesAddingModule::projectilesEndScale)
            .Field("projectilesCurveX", &UiProjectilesAddingModule::projectilesCurveX)
            .Field("projectilesCurveY", &UiProjectilesAddingModule::projectilesCurveY)
            .Field("projectilesFlyDuration", &UiProjectilesAddingModule::projectilesFlyDuration)
            .Field("projectilesEarningDuration", &UiProjectilesAddingModule::projectilesEarningDuration)
            .Field("projectileDestroyDelay", &UiProjectilesAddingModule::projectileDestroyDelay);
        // The sound clip goes through ClipField instead of Field, so the chain stops here and
        // starts again on b for the last field.
        Core::ClipField(b, "sound", &UiProjectilesAddingModule::sound);
        b.Field("projectilesIconOnLevelUi", &UiProjectilesAddingModule::projectilesIconOnLevelUi);
    }
    {
        auto b = r.Register<UiLastChanceProjectilesAdding>("UiLastChanceProjectilesAdding");
        Core::UiUnitFields(b);
        // This field refers to the module type registered in the block above.
        b.Field("hideDelay", &UiLastChanceProjectilesAdding::hideDelay)
            .Field("projectilesAddingModule", &UiLastChanceProjectilesAdding::projectilesAddingModule);
    }
}

} // namespace Tumblix
