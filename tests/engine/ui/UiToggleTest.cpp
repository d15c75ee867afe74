/*
 * Checks the controls that hold a value: toggles and their groups, sliders, dropdowns and text
 * fields. Values are changed both by simulated pointer or text input and by setters, and the tests
 * compare the resulting state with what the change listeners heard. Typed text is queued and
 * reaches the field on a following step, while the setters notify before they return.
 */
#include "engine/ui/UiToggle.h"
#include "engine/ui/UiToggleGroup.h"

#include "engine/ui/UiDropdown.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiTextField.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

// Holds a row of toggles and their group. The pointers are borrowed from scene objects, so they
// are valid only while those objects exist.
struct UiToggleTest : UiFixture {
    UiToggleGroup* group = nullptr;
    std::vector<UiToggle*> toggles;

    // Places the toggles 200 apart from x = -300, so toggle 1 is at -100 and toggle 2 at 100; the
    // tests click at these points. Toggle 0 starts on.
    void MakeGroup(int count, bool allowSwitchOff) {
        group = &engine.CreateObject("Group").AddComponent<UiToggleGroup>();
        group->allowSwitchOff = allowSwitchOff;
        for (int i = 0; i < count; ++i) {
            UiImage& image = MakeImage("Toggle" + std::to_string(i), nullptr, {-300.0f + 200.0f * i, 0});
            UiToggle& t = image.sceneObject().AddComponent<UiToggle>();
            // Set before the toggle joins the group and before its listener is added, so the setup
            // leaves no entries in the journal.
            t.SetIsOnWithoutNotify(i == 0);
            t.SetGroup(group);
            // Captured by value, since the listener is called long after the loop variable is
            // gone.
            int index = i;
            t.onValueChanged +=
                [this, index](bool on) { journal.push_back(std::to_string(index) + (on ? ".on" : ".off")); };
            toggles.push_back(&t);
        }
    }
    std::vector<bool> States() const {
        std::vector<bool> s;
        for (UiToggle* t : toggles)
            s.push_back(t->isOn());
        return s;
    }
};

TEST_F(UiToggleTest, GroupKeepsExactlyOneOn) {
    MakeGroup(3, false);
    Click(AtCentre({-100, 0})); // toggle 1
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    // The toggle that gives way reports first, then the one that takes over.
    EXPECT_EQ(journal, (std::vector<std::string>{"0.off", "1.on"}));
    journal.clear();
    Click(AtCentre({-100, 0})); // clicking the one that is on keeps it on
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(journal.empty());
    // A change from code obeys the group just as a click does.
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(group->ActiveToggles(), std::vector<UiToggle*>{toggles[2]});
}

TEST_F(UiToggleTest, GroupThatAllowsSwitchOffCanEndWithNoneOn) {
    MakeGroup(2, true);
    // Toggle 0 is the one that is on; the same click would change nothing in a group without
    // allowSwitchOff.
    Click(AtCentre({-300, 0}));
    EXPECT_EQ(States(), (std::vector<bool>{false, false}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiToggleTest, ValuesSetInCodeNotifyOnlyOnChangeAndNeverWithoutNotify) {
    UiToggle& toggle = MakeImage("Toggle").sceneObject().AddComponent<UiToggle>();
    UiSlider& slider = MakeImage("Slider").sceneObject().AddComponent<UiSlider>();
    UiDropdown& dropdown = MakeImage("Dropdown").sceneObject().AddComponent<UiDropdown>();
    UiTextField& field = MakeImage("Field").sceneObject().AddComponent<UiTextField>();
    dropdown.SetOptions({"a", "b", "c"});
    int toggled = 0, slid = 0, picked = 0, typed = 0;
    toggle.onValueChanged += [&](bool) { ++toggled; };
    slider.onValueChanged += [&](float) { ++slid; };
    dropdown.onValueChanged += [&](int) { ++picked; };
    field.onValueChanged += [&](const std::string&) { ++typed; };

    // No step is run between these calls and the checks, so a notification that waited for the
    // next frame would be missed. Repeating a value does not count as a change.
    toggle.SetIsOn(true); // already on
    toggle.SetIsOn(false);
    toggle.SetIsOnWithoutNotify(true);
    slider.SetValue(0.5f);
    slider.SetValue(0.5f);
    // The comparison is made after clamping: 7 becomes 1 and notifies, so setting 1 afterwards is
    // no change. The slider reports twice, for 0.5 and for 1.
    slider.SetValue(7.0f); // clamped to 1
    slider.SetValue(1.0f);
    slider.SetValueWithoutNotify(0.2f);
    dropdown.SetValue(1);
    dropdown.SetValue(1);
    // Three options make 2 the last index, so the dropdown reports 1 and 2, and the silent return
    // to 0 adds nothing.
    dropdown.SetValue(9); // clamped to 2
    dropdown.SetValueWithoutNotify(0);
    field.SetText("x");
    field.SetText("x");
    field.SetTextWithoutNotify("y");

    EXPECT_EQ(toggled, 1);
    EXPECT_EQ(slid, 2);
    EXPECT_EQ(picked, 2);
    EXPECT_EQ(typed, 1);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_FLOAT_EQ(slider.value(), 0.2f);
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_EQ(field.text(), "y");
}

TEST_F(UiToggleTest, SliderFollowsThePointerAndWholeNumbersRound) {
    UiImage& track = MakeImage("Slider", nullptr, {}, {200, 20});
    UiSlider& slider = track.sceneObject().AddComponent<UiSlider>();
    UiRect& fill = MakeRect("Fill", &track.transform());
    fill.SetAnchorMin({0, 0});
    fill.SetAnchorMax({0, 1});
    // With no size of its own the fill's width comes from its anchors alone, and the slider sets
    // it by moving the right anchor.
    fill.SetSizeDelta({0, 0});
    slider.fillRect = &fill;
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    // The track runs from -100 to 100, so 44 is 144 / 200 = 0.72 of the way, or 7.2 out of 10,
    // which rounds to 7. The fill shows the rounded value, 0.7, not the pointer's place.
    Press(AtCentre({44, 0})); // 72% along
    EXPECT_FLOAT_EQ(slider.value(), 7.0f);
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.7f);
    MoveTo(AtCentre({-100, 0}));
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    Release(AtCentre({-100, 0}));
}

TEST_F(UiToggleTest, DropdownListPicksAnOption) {
    UiImage& image = MakeImage("Dropdown", nullptr, {0, 100}, {200, 40});
    UiDropdown& dropdown = image.sceneObject().AddComponent<UiDropdown>();
    dropdown.itemHeight = 40;
    dropdown.SetOptions({"Один", "Два", "Три"});
    Click(AtCentre({0, 100}));
    ASSERT_TRUE(dropdown.IsExpanded());
    // From the control's centre at 100, half its height leads to its lower edge at 80, one whole
    // line to 40 and half a line to 20, the middle of the second option.
    Click(AtCentre({0, 100 - 20 - 40 - 20})); // the second line below the control
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.value(), 1);
    Click(AtCentre({0, 100}));
    // A click outside closes the list and keeps the earlier choice.
    Click(AtCentre({500, -300})); // beside the list
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.value(), 1);
}

TEST_F(UiToggleTest, TextFieldTakesTypedTextWhileFocused) {
    UiTextField& field = MakeImage("Field", nullptr, {}, {300, 40}).sceneObject().AddComponent<UiTextField>();
    field.characterLimit = 5;
    std::string ended;
    field.onEndEdit += [&](const std::string& t) { ended = t; };
    // Text that arrives with no field focused is dropped, not kept: none of it turns up once the
    // field gets focus.
    ui.PushText("ignored");
    Step();
    EXPECT_EQ(field.text(), "");
    Click(AtCentre());
    EXPECT_TRUE(field.isFocused());
    EXPECT_EQ(ui.selected(), &field.sceneObject()) << "the field selects itself in its engine's UI";
    // The limit counts characters, not bytes: these five Cyrillic letters take ten bytes in UTF-8.
    // Backspace likewise removes a whole letter.
    ui.PushText("Привет, мир");
    Step();
    EXPECT_EQ(field.text(), "Приве");
    field.Backspace();
    EXPECT_EQ(field.text(), "Прив");
    // Losing focus clears the selection and fires onEndEdit with the text as it stands, after the
    // backspace.
    Click(AtCentre({400, 200})); // elsewhere
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ui.selected(), nullptr);
    EXPECT_EQ(ended, "Прив");
}

} // namespace

namespace {

TEST_F(UiToggleTest, DestroyingAScreenWithAnOpenDropdownLeavesNothingBehind) {
    UiImage& image = MakeImage("Dropdown", nullptr, {0, 100}, {200, 40});
    UiDropdown& dropdown = image.sceneObject().AddComponent<UiDropdown>();
    dropdown.SetOptions({"a", "b"});
    // Opens the list from code, without a click. The list is an object of its own, found by name
    // below, so it could outlive the dropdown that opened it.
    dropdown.Show();
    ASSERT_TRUE(dropdown.IsExpanded());
    // The dropdown goes with the canvas while its list is still open, so image and dropdown must
    // not be used from here on. The step that follows runs a frame without them before the list is
    // looked for.
    DestroyImmediate(canvas->sceneObject());
    Step();
    EXPECT_EQ(engine.FindObject("Dropdown List"), nullptr);
}

} // namespace
