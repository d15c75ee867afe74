#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/runtime/Units/UiUnit.h"
#include "game/shell/ScreenRoute.h"

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace Orvo {
class TypeRegistry;
class Transform;
class UiButton;
class UiLabel;
} // namespace Orvo

namespace Tumblix::Showcase {

// One button of the showcase.
class ShowButton : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<Orvo::UiButton> button;
    Orvo::Ref<Orvo::UiLabel> label;
    void Init(const std::string& text, std::function<void()> onClick);
};

// A screen with an untyped result and nothing of its own.
class ShowcaseScreen : public Core::UiUnit<std::any> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);
};

// A developer scene: one button per screen and popup of the game, each opening the real screen (its single
// instance) with sample data, so layouts can be reviewed without playing to where they appear.
class UiShowcase : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    struct Entry {
        std::string text;
        std::function<void()> action;
    };

    Orvo::Ref<ShowButton> showButtonProtoform;
    Orvo::Ref<Orvo::Transform> buttonsRoot;

    // Every screen and popup the showcase opens, in the order of its buttons.
    static std::vector<Entry> Entries(UiShowcase& showcase);

    ShowButton* CreateButton(const std::string& text, std::function<void()> onClick);
    const std::vector<Orvo::Ref<ShowButton>>& Buttons() const { return buttons; }
    Core::IClosable* CurrentElement() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPlayNewMode();
    void OnBonusBack();
    void OnLoadMenu(ScreenRoute route);
    // A handle, so a screen destroyed meanwhile reads as none.
    Orvo::Ref<Orvo::Behaviour> currentElement;
    std::vector<Orvo::Ref<ShowButton>> buttons;
};

} // namespace Tumblix::Showcase
