/*
 * Builds widgets from JSON templates and checks that their fields, references and state tables
 * arrive intact, also in a copy of the built object. The types must be registered before a
 * template is parsed, which the fixture's constructor does. A malformed state table must be
 * reported as an error.
 */
#include "game/runtime/RuntimeTypes.h"

#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiTypes.h"
#include "game/runtime/Ui/PropertyActions.h"
#include "game/runtime/Ui/RotationRatchet.h"
#include "game/runtime/Ui/UiItem.h"
#include "tests/game/runtime/Ui/WidgetsFixture.h"

namespace {

// References name the id of a child further down, so they can be resolved only once the whole tree
// is known. A reference to an object stands for the component of the wanted type on it: "on" gives
// its ColorAction and "icon" its UiImage. State 0 is Activated and state 1 Deactivated.
constexpr const char* ToggleTemplate = R"({
  "name": "SoundToggle",
  "components": [
    {"type": "UiRect"},
    {"type": "UiToggleItem", "fields": {"states": [
      {"state": 0, "actions": [{"ref": "on"}, {"ref": "label-on"}]},
      {"state": 1, "actions": [{"ref": "off"}]}]}},
    {"type": "RotationRatchet", "fields": {"rachetClip": "ButtonClick", "angleForRachetSound": 15}}
  ],
  "children": [
    {"name": "Icon", "id": "icon", "components": [{"type": "UiRect"}, {"type": "UiImage"}]},
    {"name": "Label", "id": "label", "components": [{"type": "UiRect"}, {"type": "UiLabel"}]},
    {"name": "On", "id": "on", "components": [
      {"type": "ColorAction", "fields": {"color": {"r": 0, "g": 1, "b": 0, "a": 1}, "image": {"ref": "icon"}}}]},
    {"name": "LabelOn", "id": "label-on", "components": [
      {"type": "TextAction", "fields": {"text": "ON", "label": {"ref": "label"}}}]},
    {"name": "Off", "id": "off", "components": [
      {"type": "ColorAction", "fields": {"color": {"r": 1, "g": 0, "b": 0, "a": 1}, "image": {"ref": "icon"}}}]}
  ]
})";

struct UiWidgetTypesTest : Core::Testing::WidgetsFixture {
    UiWidgetTypesTest() {
        // The authored widgets stand on the toolkit's types, registered with the engine's at start-up.
        Orvo::RegisterUiTypes();
        Core::RegisterRuntimeTypes();
    }
};

TEST_F(UiWidgetTypesTest, AnAuthoredToggleItemTakesItsLooksAndKeepsThemInACopy) {
    std::string error;
    auto authored = Orvo::Template::Parse(ToggleTemplate, "SoundToggle", error);
    ASSERT_NE(authored, nullptr) << error;
    Orvo::SceneObject* toggle = Orvo::Instantiate(*authored);
    ASSERT_NE(toggle, nullptr);
    auto* ratchet = toggle->GetComponent<Core::RotationRatchet>();
    ASSERT_NE(ratchet->rachetClip, nullptr);
    // Compared by name, so the test does not depend on both loads giving the same clip object.
    EXPECT_EQ(ratchet->rachetClip->Name(), Core::AudioManager::LoadClip("ButtonClick")->Name());
    EXPECT_FLOAT_EQ(ratchet->angleForRachetSound, 15);

    // The copy is made while the list is built, before the first SetState, so it starts with its
    // own unpainted icon. Icon and label are looked up below each object in turn: a copy whose
    // actions still pointed at the original's children would fail here.
    for (Orvo::SceneObject* object : {toggle, &Orvo::Instantiate(*toggle)}) {
        auto* item = object->GetComponent<Core::UiToggleItem>();
        ASSERT_EQ(item->states.size(), 2u);
        auto* icon = object->transform().Find("Icon")->GetComponent<Orvo::UiImage>();
        auto* label = object->transform().Find("Label")->GetComponent<Orvo::UiLabel>();
        item->SetState(Core::ActivityState::Activated);
        EXPECT_EQ(icon->color(), (Orvo::Color{0, 1, 0, 1}));
        EXPECT_EQ(label->text(), "ON");
        item->SetState(Core::ActivityState::Deactivated);
        EXPECT_EQ(icon->color(), (Orvo::Color{1, 0, 0, 1}));
    }
}

TEST_F(UiWidgetTypesTest, ATableThatIsNotAListIsABrokenTemplate) {
    std::string error;
    auto broken = Orvo::Template::Parse(
        R"({"name": "T", "components": [{"type": "UiToggleItem", "fields": {"states": 3}}]})", "T", error);
    // The error may show up while parsing or only on instantiating. Either will do, as long as no
    // object results and the message reaches the error text or the log.
    if (broken) {
        EXPECT_EQ(Orvo::Instantiate(*broken), nullptr);
    }
    EXPECT_TRUE(Logged("must be an array") || error.find("must be an array") != std::string::npos) << error;
}

} // namespace
