// One row of a physics tuning panel.
#include "tools/devmenu/GameDev/PhysicsSettingInput.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTextField.h"
#include "engine/ui/UiToggle.h"
#include "tests/tools/devmenu/GameDev/GameDevFixture.h"

namespace Tumblix::Testing {
namespace {

// Builds one tuning row from bare labels, a toggle and a text field, then follows its value
// through a default, an override, a bad text and a fresh start. While the toggle is off the value
// follows each new default; once it is on, the value comes from the text field. Two counters
// record the row's events, so the test can tell a real change from a silent one.
struct PhysicsSettingInputTest : GameDevFixture {
    PhysicsSettingInput* row = nullptr;
    Orvo::UiToggle* toggle = nullptr;
    Orvo::UiTextField* input = nullptr;
    int overrideChanges = 0, valueChanges = 0;

    PhysicsSettingInputTest() {
        Orvo::SceneObject& object = engine.CreateObject("Row");
        // Inactive while it is wired, so the row is first active with all four of its parts set.
        object.SetActive(false);
        auto& nameLabel = engine.CreateObject("Name", &object.transform()).AddComponent<Orvo::UiLabel>();
        auto& defaultLabel =
            engine.CreateObject("Default", &object.transform()).AddComponent<Orvo::UiLabel>();
        toggle = &engine.CreateObject("Override", &object.transform()).AddComponent<Orvo::UiToggle>();
        input = &engine.CreateObject("Input", &object.transform()).AddComponent<Orvo::UiTextField>();
        row = &object.AddComponent<PhysicsSettingInput>();
        row->nameLabel = &nameLabel;
        row->defaultValueLabel = &defaultLabel;
        row->overrideToggle = toggle;
        row->overridingInputField = input;
        object.SetActive(true);
        // The handlers are attached before Initialize, so anything it raises is counted as well.
        row->OnOverrideChange += Orvo::Delegate<void()>([this] { ++overrideChanges; });
        row->OnOverridedValueChanged += Orvo::Delegate<void()>([this] { ++valueChanges; });
        row->Initialize("Gravity");
    }
};

TEST_F(PhysicsSettingInputTest, DefaultsFollowUntilOverriddenAndABadTextRestoresTheValue) {
    EXPECT_EQ(row->nameLabel->text(), "Gravity");
    row->SetDefaultValue(9.5f);
    EXPECT_FLOAT_EQ(row->CurrentValue, 9.5f);
    EXPECT_EQ(input->text(), "9.5");
    EXPECT_EQ(row->defaultValueLabel->text(), "9.5");

    // Taken as a starting point instead of assuming zero, because setting up the row may already
    // have raised the event.
    const int changesBefore = overrideChanges;
    toggle->SetIsOn(true);
    EXPECT_TRUE(row->IsOverrided);
    EXPECT_EQ(overrideChanges, changesBefore + 1);
    input->onEndEdit.Invoke("12.25");
    EXPECT_FLOAT_EQ(row->CurrentValue, 12.25f);
    EXPECT_EQ(valueChanges, 1);
    // Only the default's label moves to 3; the value in force stays at 12.25.
    row->SetDefaultValue(3);
    EXPECT_FLOAT_EQ(row->CurrentValue, 12.25f) << "an override keeps its value when a new default arrives";
    EXPECT_EQ(row->defaultValueLabel->text(), "3");

    // The field is given the text without an event and then told that editing ended, as if a user
    // had typed it. The row writes 12.25 back and raises no change.
    input->SetTextWithoutNotify("fast");
    input->onEndEdit.Invoke("fast");
    EXPECT_EQ(input->text(), "12.25");
    EXPECT_EQ(valueChanges, 1);

    // Initialising again starts the row over without its override.
    row->Initialize("Drag");
    EXPECT_FALSE(row->IsOverrided);
    EXPECT_FALSE(toggle->isOn());
    // The value follows the default again, which shows that the override is really gone and not
    // just the tick on the toggle.
    row->SetDefaultValue(0.5f);
    EXPECT_FLOAT_EQ(row->CurrentValue, 0.5f);
}

} // namespace
} // namespace Tumblix::Testing
