/*
 * Checks that a toggle item, given a state, finds the first entry for that state and runs its
 * property actions on other widgets. The fixture puts the item and its actions on one root object,
 * with an image below it as the usual target. Tests fill the item's state table first, call
 * SetState and then read the properties of the targets.
 */
#include "game/runtime/Ui/UiItem.h"

#include "engine/render/Texture.h"
#include "game/runtime/Ui/PropertyActions.h"
#include "tests/game/runtime/RuntimeFixture.h"

namespace {

using Core::ActivityState;
using Core::ColorAction;
using Core::UiToggleItem;

struct UiItemTest : Core::Testing::RuntimeFixture {
    Orvo::SceneObject& root = engine.CreateObject("Toggle");
    Orvo::UiImage& image = engine.CreateObject("Icon", &root.transform()).AddComponent<Orvo::UiImage>();
    UiToggleItem& item = root.AddComponent<UiToggleItem>();

    // Each call adds another ColorAction to the root, all aimed at the same image, so the colour
    // left at the end tells which action ran last.
    ColorAction& Paint(Orvo::Color color) {
        auto& action = root.AddComponent<ColorAction>();
        action.color = color;
        action.image = image;
        return action;
    }
    // Appends without looking for an entry with the same state, so a test can list a state twice
    // and see which entry is used.
    void AddState(ActivityState state, std::vector<Orvo::Ref<Core::PropertyAction>> actions) {
        Core::ActivityStateInfo info;
        info.state = state;
        info.actions = std::move(actions);
        item.states.push_back(info);
    }
};

TEST_F(UiItemTest, TheFirstEntryOfAStateRunsItsActionsInOrder) {
    const Orvo::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    AddState(ActivityState::Activated, {&Paint(red), &Paint(green)});
    AddState(ActivityState::Activated, {&Paint(blue)});
    AddState(ActivityState::Deactivated, {});

    item.SetState(ActivityState::Activated);
    EXPECT_EQ(image.color(), green) << "the later action wins; the second entry never runs";
    item.SetState(ActivityState::Deactivated);
    EXPECT_EQ(image.color(), green) << "an empty action list changes nothing";

    // Painted from outside the item, so the return to green can only come from running the actions
    // again, even though the state has not changed.
    image.SetColor(blue);
    item.SetState(ActivityState::Activated);
    EXPECT_EQ(image.color(), green) << "the same state again runs again";
}

TEST_F(UiItemTest, AStateWithoutEntryOrAMissingActionChangesNothing) {
    // The empty reference comes first on purpose: it must be skipped without stopping the red
    // action behind it.
    AddState(ActivityState::Activated, {nullptr, &Paint({1, 0, 0, 1})});
    // The table has no entry for this state yet, so the image keeps its initial white.
    item.SetState(ActivityState::Deactivated);
    EXPECT_EQ(image.color(), Orvo::Color::white());
    item.SetState(ActivityState::Activated);
    EXPECT_EQ(image.color(), (Orvo::Color{1, 0, 0, 1}));
}

TEST_F(UiItemTest, EachActionSetsItsProperty) {
    auto& button = root.AddComponent<Orvo::UiButton>();
    auto& label = engine.CreateObject("Label", &root.transform()).AddComponent<Orvo::UiLabel>();
    Orvo::SceneObject& badge = engine.CreateObject("Badge", &root.transform());

    auto& interactivity = root.AddComponent<Core::ButtonInteractivityAction>();
    interactivity.button = button;
    auto& enable = root.AddComponent<Core::ComponentActivationAction>();
    // This action takes a Behaviour of whatever kind; it points at the same button as the action
    // above, which changes interactable while this one changes enabled.
    enable.component = Orvo::Ref<Orvo::Behaviour>(&button);
    auto& activate = root.AddComponent<Core::ScenePieceActivationAction>();
    activate.targetObject = badge;
    auto& material = root.AddComponent<Core::MaterialAction>();
    material.material = std::make_shared<Orvo::Material>();
    material.image = image;
    auto& resize = root.AddComponent<Core::ResizeAction>();
    resize.targetTransform = image.rectTransform();
    resize.width = 30;
    resize.height = 40;
    auto& text = root.AddComponent<Core::TextAction>();
    text.text = "LOCKED";
    text.label = label;
    auto& textColor = root.AddComponent<Core::TextColorAction>();
    textColor.color = {0.5f, 0.5f, 0.5f, 1};
    textColor.label = label;
    auto& font = root.AddComponent<Core::TextFontAction>();
    font.font = Orvo::UiFont::Default();
    font.label = label;
    auto& typeset = root.AddComponent<Core::TypesetMaterialAction>();
    typeset.material = std::make_shared<Orvo::Material>();
    typeset.label = label;
    auto& icons = root.AddComponent<Core::TypesetSpriteAssetAction>();
    icons.asset = std::make_shared<Orvo::UiSpriteAsset>();
    icons.label = label;

    // All ten actions hang on one state, so a single SetState applies them. The three switching
    // actions keep their default value, which turns their target off.
    AddState(ActivityState::Deactivated, {&interactivity, &enable, &activate, &material, &resize, &text,
                                          &textColor, &font, &typeset, &icons});
    item.SetState(ActivityState::Deactivated);
    EXPECT_FALSE(button.interactable());
    EXPECT_FALSE(button.enabled());
    EXPECT_FALSE(badge.activeSelf());
    // Materials, fonts and sprite assets are compared as shared pointers: the target must hold the
    // very same object, not an equal copy.
    EXPECT_EQ(image.material(), material.material);
    EXPECT_EQ(image.rectTransform().sizeDelta(), (Orvo::Vector2{30, 40}));
    EXPECT_EQ(label.text(), "LOCKED");
    EXPECT_EQ(label.color(), (Orvo::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(label.font(), Orvo::UiFont::Default());
    EXPECT_EQ(label.material(), typeset.material);
    EXPECT_EQ(label.spriteAsset(), icons.asset);
    // FieldsNames lists the value fields without the target, while TargetName gives the name of
    // the target field.
    EXPECT_EQ(icons.FieldsNames(), std::vector<std::string>{"asset"});
    EXPECT_EQ(text.TargetName(), "label");
    EXPECT_EQ(resize.FieldsNames(), (std::vector<std::string>{"width", "height"}));
}

TEST_F(UiItemTest, SpriteActionTakesTheNativeSizeOnlyWhenAsked) {
    auto sprite = Orvo::Sprite::Create(std::make_shared<Orvo::Texture>(64, 32));
    // Differs from the sprite's 64x32, so a resize to the native size cannot go unnoticed.
    image.rectTransform().SetSizeDelta({10, 10});
    // Leaves shouldSetNativeSize at its default, which must keep the image at 10x10.
    auto& keep = root.AddComponent<Core::SpriteAction>();
    keep.sprite = sprite;
    keep.image = image;
    auto& native = root.AddComponent<Core::SpriteAction>();
    native.sprite = sprite;
    native.shouldSetNativeSize = true;
    native.image = image;
    AddState(ActivityState::Activated, {&keep});
    AddState(ActivityState::Deactivated, {&native});

    item.SetState(ActivityState::Activated);
    EXPECT_EQ(image.sprite(), sprite);
    EXPECT_EQ(image.rectTransform().sizeDelta(), (Orvo::Vector2{10, 10}));
    item.SetState(ActivityState::Deactivated);
    EXPECT_EQ(image.rectTransform().sizeDelta(), (Orvo::Vector2{64, 32})) << "the sprite's pixel size";
}

} // namespace
