/*
 * Enters the screen widgets, the property actions and the toggle item in the global type registry,
 * pairing each authored name with the member it fills. Plain members go through Field and sound
 * clips through ClipField, while sprites and fonts use getter and setter pairs that translate
 * between a path and a loaded resource. The codec for the toggle item's table stands ahead of the
 * function, because a specialization must be declared before the code that uses it.
 */
#include "game/runtime/Ui/UiWidgetTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "game/runtime/Audio/ClipField.h"
#include "game/runtime/Ui/ButtonAnimator.h"
#include "game/runtime/Ui/ButtonSound.h"
#include "game/runtime/Ui/PropertyActions.h"
#include "game/runtime/Ui/RotationRatchet.h"
#include "game/runtime/Ui/ScrollCenter.h"
#include "game/runtime/Ui/ScrollRatchet.h"
#include "game/runtime/Ui/UiItem.h"

// A toggle item's table: [{"state": 0, "actions": [{"ref": ...}, ...]}, ...].
template <>
struct Orvo::FieldCodec<std::vector<Core::ActivityStateInfo>> {
    // States go out as numbers, so Deactivated is written as 1; renumbering the enumeration would
    // change the meaning of data already written.
    static Json Write(const std::vector<Core::ActivityStateInfo>& value, FieldContext& context) {
        Json list = Json::array();
        for (const Core::ActivityStateInfo& info : value)
            list.push_back({{"state", static_cast<int>(info.state)},
                            {"actions", FieldCodec<std::vector<Ref<Core::PropertyAction>>>::Write(
                                            info.actions, context)}});
        return list;
    }
    static void Read(std::vector<Core::ActivityStateInfo>& value, const Json& json, FieldContext& context) {
        // Refused before value is touched, so a wrong kind of JSON does not empty an existing
        // table.
        if (!json.is_array())
            throw JsonError("a table of states must be an array");
        // Sized up front, one entry per JSON element; an element without actions keeps an empty
        // list and still matches its state.
        std::vector<Core::ActivityStateInfo> result(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            result[i].state = static_cast<Core::ActivityState>(json[i].value("state", 0));
            if (json[i].contains("actions"))
                FieldCodec<std::vector<Ref<Core::PropertyAction>>>::Read(result[i].actions,
                                                                         json[i]["actions"], context);
        }
        value = std::move(result);
    }
};

namespace Core {

// The flag is set before any registration, so later calls return at once and no type is entered
// twice from here.
void RegisterUiWidgetTypes() {
    static bool done = false;
    if (done)
        return;
    done = true;
    // Brings in the engine's own UI types too, so a caller needs just this one call.
    Orvo::RegisterUiTypes();
    Orvo::TypeRegistry& r = Orvo::TypeRegistry::Global();
    {
        // A named builder is needed because ClipField takes it as an argument; the block lets the
        // next type use the same name.
        auto b = r.Register<ButtonAnimator>("ButtonAnimator");
        b.Field("button", &ButtonAnimator::button)
            .Field("animator", &ButtonAnimator::animator)
            .Field("needInactiveClickAnimation", &ButtonAnimator::needInactiveClickAnimation);
        ClipField(b, "clickAudioClip", &ButtonAnimator::clickAudioClip);
        ClipField(b, "inactiveClickAudioClip", &ButtonAnimator::inactiveClickAudioClip);
        ClipField(b, "pressAudioClip", &ButtonAnimator::pressAudioClip);
        // The string is the key in authored data and has to match it letter for letter, this
        // spelling included.
        ClipField(b, "poiterExitAudioClip", &ButtonAnimator::poiterExitAudioClip);
    }
    {
        auto b = r.Register<ButtonSound>("ButtonSound");
        ClipField(b, "audioClip", &ButtonSound::audioClip);
    }
    {
        auto b = r.Register<RotationRatchet>("RotationRatchet");
        ClipField(b, "rachetClip", &RotationRatchet::rachetClip);
        // The running angle and the base angle are not authored: Awake reads the base from the
        // transform and the steps build up the sum.
        b.Field("angleForRachetSound", &RotationRatchet::angleForRachetSound);
    }
    {
        auto b = r.Register<ScrollRatchet>("ScrollRatchet");
        ClipField(b, "scrollClip", &ScrollRatchet::scrollClip);
        // contentAnchor is left out, since Awake takes it from the scroll view on the same object.
        b.Field("distanceForScrollSound", &ScrollRatchet::distanceForScrollSound);
    }
    r.Register<ScrollCenter>("ScrollCenter").Field("content", &ScrollCenter::content);

    r.Register<ButtonInteractivityAction>("ButtonInteractivityAction")
        .Field("isInteractable", &ButtonInteractivityAction::isInteractable)
        .Field("button", &ButtonInteractivityAction::button);
    r.Register<ColorAction>("ColorAction")
        .Field("color", &ColorAction::color)
        .Field("image", &ColorAction::image);
    r.Register<ComponentActivationAction>("ComponentActivationAction")
        .Field("shouldActivate", &ComponentActivationAction::shouldActivate)
        .Field("component", &ComponentActivationAction::component);
    r.Register<ScenePieceActivationAction>("ScenePieceActivationAction")
        .Field("shouldActivate", &ScenePieceActivationAction::shouldActivate)
        .Field("targetObject", &ScenePieceActivationAction::targetObject);
    r.Register<ResizeAction>("ResizeAction")
        .Field("targetTransform", &ResizeAction::targetTransform)
        .Field("width", &ResizeAction::width)
        .Field("height", &ResizeAction::height);
    // The getter writes the sprite's name and the setter loads by path, so a round trip relies on
    // the name being that path.
    r.Register<SpriteAction>("SpriteAction")
        .Property<std::string>(
            "sprite", [](const SpriteAction& a) { return a.sprite ? a.sprite->name : std::string(); },
            [](SpriteAction& a, std::string path) {
                // An empty path clears the sprite, the counterpart of the empty string written for
                // none.
                a.sprite = path.empty() ? nullptr : Orvo::LoadUiSprite(path);
            })
        .Field("shouldSetNativeSize", &SpriteAction::shouldSetNativeSize)
        .Field("image", &SpriteAction::image);
    r.Register<TextAction>("TextAction").Field("text", &TextAction::text).Field("label", &TextAction::label);
    r.Register<TextColorAction>("TextColorAction")
        .Field("color", &TextColorAction::color)
        .Field("label", &TextColorAction::label);
    r.Register<TextFontAction>("TextFontAction")
        .Property<std::string>(
            "font",
            [](const TextFontAction& a) {
                // The default font is written as an empty string, like no font at all, so such
                // data follows whatever the default is when it is read.
                return !a.font || a.font == Orvo::UiFont::Default() ? std::string() : a.font->path();
            },
            [](TextFontAction& a, std::string path) {
                // Stays null when the path is empty, does not resolve or yields no font; the last
                // line turns all three into the default.
                std::shared_ptr<Orvo::UiFont> font;
                if (!path.empty())
                    if (auto file = Orvo::Resources::Resolve(path))
                        font = Orvo::UiFont::Load(file->string());
                // An empty path is a normal way to ask for the default, so only a named font that
                // could not be had is logged.
                if (!path.empty() && !font)
                    Orvo::Log::Error("the font '" + path +
                                     "' is not in the content; the default font is used");
                a.font = font ? font : Orvo::UiFont::Default();
            })
        .Field("label", &TextFontAction::label);
    r.Register<UiToggleItem>("UiToggleItem").Field("states", &UiToggleItem::states);
}

} // namespace Core
