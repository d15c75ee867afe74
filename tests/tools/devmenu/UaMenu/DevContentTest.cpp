/*
 * Checks the developer menu's container: ids, tabs, opening and closing, and the file that keeps
 * widget values between runs. Widgets without an id get a numbered one in the order of adding, and
 * these ids are the keys in the file, so a game has to add its widgets in the same order on every
 * run. With persistence on, adding a widget applies its stored entry at once, and closing the menu
 * writes the file. The tests therefore switch persistence on before adding widgets, and again
 * after each simulated restart.
 */
#include "tools/devmenu/UaMenu/DevContent.h"

#include "tests/tools/devmenu/UaMenuFixture.h"
#include "tools/devmenu/UaMenu/TabsWidget.h"
#include "tools/devmenu/UaMenu/WidgetModels.h"

#include <memory>

using namespace Modules::UaMenu;
using Modules::UaMenu::Testing::UaMenuFixture;
using Orvo::Color;
using Orvo::Vector3;

namespace {

struct DevContentTest : UaMenuFixture {
    // The same widgets in the same order, as a game adds them on every run; `seen` journals their callbacks.
    struct Widgets {
        std::shared_ptr<SliderModel> slider = std::make_shared<SliderModel>();
        std::shared_ptr<TumblerModel> tumbler = std::make_shared<TumblerModel>();
        std::shared_ptr<ColorModel> color = std::make_shared<ColorModel>();
        std::shared_ptr<Vector3Model> vector = std::make_shared<Vector3Model>();
        std::shared_ptr<InputModel> input = std::make_shared<InputModel>();
        std::shared_ptr<ButtonModel> button = std::make_shared<ButtonModel>();
    };
    // Callbacks are attached before the widgets are added, because with persistence on adding
    // applies the stored value and reports it. In a new menu the ids run from widget_1 for the
    // slider to widget_6 for the button. The callbacks hold a reference to `seen`, which must
    // outlive the widgets.
    Widgets AddWidgets(std::vector<std::string>& seen) {
        Widgets w;
        w.slider->SetLabel("Speed");
        w.slider->onChange = [&seen](float v) { seen.push_back("slider " + std::to_string(v)); };
        w.tumbler->SetLabel("Sound");
        w.tumbler->onChange = [&seen](bool v) { seen.push_back(v ? "tumbler on" : "tumbler off"); };
        w.color->SetLabel("Sky");
        w.color->onChange = [&seen](Color) { seen.push_back("color"); };
        w.vector->SetLabel("Offset");
        w.vector->onChange = [&seen](Vector3) { seen.push_back("vector"); };
        w.input->SetLabel("Name");
        w.input->onChange = [&seen](const std::string& v) { seen.push_back("input " + v); };
        DevContent& menu = Menu();
        menu.AddWidget(w.slider, 0);
        menu.AddWidget(w.tumbler, 0);
        menu.AddWidget(w.color, 0);
        menu.AddWidget(w.vector, 0);
        menu.AddWidget(w.input, 0);
        menu.AddWidget(w.button, 0);
        return w;
    }
};

// Only widgets without an id use up a number. The explicit "speed", the transparency slider and
// the save buttons leave the counter alone, so the third unnamed widget is widget_3 although it is
// sixth in the list.
TEST_F(DevContentTest, GeneratedIdsFollowTheAddingOrder) {
    DevContent& menu = Menu();
    auto a = menu.AddWidget(std::make_shared<TumblerModel>(), 0);
    auto named = std::make_shared<SliderModel>();
    named->id = "speed";
    menu.AddWidget(named, 0);
    auto b = menu.AddWidget(std::make_shared<ButtonModel>(), 0);
    menu.AddTransparencySlider(0);
    menu.AddSaveLoadButtons(0);
    auto c = menu.AddWidget(std::make_shared<Vector2Model>(), 0);
    EXPECT_EQ(a->id, "widget_1");
    EXPECT_EQ(named->id, "speed");
    EXPECT_EQ(b->id, "widget_2");
    EXPECT_EQ(c->id, "widget_3");
    std::vector<std::string> ids;
    for (const auto& w : menu.widgets)
        ids.push_back(w->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"widget_1", "speed", "widget_2", "transparency_slider",
                                             "save_button", "widget_3"}));

    // An id that no widget has is ignored. Two of the six widgets go, and the list of views has to
    // shrink together with the list of widgets.
    menu.RemoveWidgets({"speed", "nothing", "widget_2"});
    EXPECT_EQ(menu.widgets.size(), 4u);
    EXPECT_EQ(menu.views.size(), 4u);
    EXPECT_EQ(menu.FindWidget("speed"), nullptr);
    // The counter only grows.
    EXPECT_EQ(menu.AddWidget(std::make_shared<TumblerModel>(), 0)->id, "widget_4");
}

// Runs the whole cycle: set values, close the menu to save, restart, add the same widgets and find
// the values back. The name with Cyrillic letters shows that text outside ASCII survives the file.
TEST_F(DevContentTest, StoredValuesComeBackThroughTheCallbacksAfterARestart) {
    DevContent::SetIsSerializationEnabled(true);
    std::vector<std::string> seen;
    Widgets first = AddWidgets(seen);
    Menu().AddTransparencySlider(0);
    first.slider->SetValue(0.25f);
    first.tumbler->SetValue(true);
    first.color->SetValue({0.5f, 0.25f, 1, 0.75f});
    first.vector->SetValue({1.5f, -2, 3});
    first.input->SetValue("Пётр");
    Menu().SetActive(true);
    Menu().SetActive(false); // closing saves while persistence is on
    ASSERT_TRUE(std::filesystem::exists(DataFile()));
    Orvo::Json stored = Orvo::ParseJson(ReadDataFile());
    EXPECT_EQ(stored["appVersion"], "1.0");
    // widget_3 is the third widget added, the colour. It is stored as an object with one member
    // per channel.
    EXPECT_EQ(stored["widget_3"]["Value"],
              Orvo::Json({{"a", 0.75f}, {"r", 0.5f}, {"g", 0.25f}, {"b", 1.0f}}));
    EXPECT_FALSE(stored.contains("widget_6")) << "buttons are not stored";

    Restart();
    DevContent::SetIsSerializationEnabled(true);
    // Forgets the calls from the first run, so the later comparison sees only those caused by
    // loading.
    seen.clear();
    Widgets second = AddWidgets(seen);
    Menu().AddTransparencySlider(0);
    // The values are there right after adding, without a call to LoadData.
    EXPECT_FLOAT_EQ(second.slider->Value(), 0.25f);
    EXPECT_TRUE(second.tumbler->Value());
    EXPECT_EQ(second.color->Value(), (Color{0.5f, 0.25f, 1, 0.75f}));
    EXPECT_EQ(second.vector->Value(), (Vector3{1.5f, -2, 3}));
    EXPECT_EQ(second.input->Value(), "Пётр");
    // The game hears the stored values as if they had been entered.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"slider 0.250000", "tumbler on", "color", "vector", "input Пётр"}));
    // Whatever was stored, every run starts with a transparent menu.
    auto opacity = std::static_pointer_cast<SliderModel>(Menu().FindWidget("transparency_slider"));
    EXPECT_EQ(opacity->Value(), 0.0f);
    // The opacity has to reach the menu's image as well, not just the slider's model.
    EXPECT_EQ(Menu().menuObject->color().a, 0.0f);
}

// Turning persistence on does not reach back to widgets already added; they keep their values
// until LoadData is called. The entry matches because the first unnamed widget becomes widget_1.
TEST_F(DevContentTest, WidgetsAddedBeforePersistenceWaitForLoadData) {
    WriteDataFile(R"({"appVersion": "1.0", "widget_1": {"Label": "Stored", "Value": true}})");
    auto tumbler = Menu().AddWidget(std::make_shared<TumblerModel>(), 0);
    DevContent::SetIsSerializationEnabled(true);
    EXPECT_FALSE(tumbler->Value());
    Menu().LoadData();
    EXPECT_TRUE(tumbler->Value());
    EXPECT_EQ(tumbler->Label(), "Stored") << "a stored label overrides the one given in code";
}

// Each case writes one file and states what the slider (widget_1) and the tumbler (widget_2)
// should hold after being added. A null log means that no message is checked.
TEST_F(DevContentTest, BadFilesAndEntriesAreLoggedAndSkipped) {
    struct Case {
        const char* name;
        const char* file;
        float slider;
        bool tumbler;
        const char* log;
    };
    // A differing version discards the whole file, while a missing one is accepted: with "0.9" the
    // slider stays at 0, and without a version it takes 0.5. In the "wrong type" case the text
    // "high" is refused, but Max still becomes 4; the number 1 is refused for the tumbler, but its
    // label becomes "On".
    const Case cases[] = {
        {"malformed", "{\"appVersion\": \"1.0\", \"widget_1\": ", 0, false, "UA data is malformed"},
        {"not an object", "[1, 2]", 0, false, "UA data is malformed"},
        {"other version", R"({"appVersion": "0.9", "widget_1": {"Value": 0.5}, "widget_2": {"Value": true}})",
         0, false, nullptr},
        {"no version", R"({"widget_1": {"Value": 0.5}})", 0.5f, false, nullptr},
        // A wrong type or an unknown member is skipped; the rest of the entry still applies, each member only
        // to its own property, and an id no widget has is ignored.
        {"wrong type",
         R"({"widget_1": {"Value": "high", "Max": 4}, "widget_2": {"Value": 1, "Label": "On"}})", 0, false,
         "not applied"},
        {"unknown member", R"({"widget_1": {"Speed": 3, "Value": 0.75}, "widget_9": {"Value": true}})", 0.75f,
         false, "has no member 'Speed'"},
        {"entry not an object", R"({"widget_1": 5, "widget_2": {"Value": true}})", 0, true, "not applied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteDataFile(c.file);
        // Messages pile up over the loop, so an earlier case's message could otherwise satisfy
        // this one.
        logged.clear();
        DevContent::SetIsSerializationEnabled(true);
        auto slider = std::make_shared<SliderModel>();
        auto tumbler = std::make_shared<TumblerModel>();
        // A label set in code makes it visible that the stored "On" replaces it.
        tumbler->SetLabel("Sound");
        Menu().AddWidget(slider, 0);
        Menu().AddWidget(tumbler, 0);
        EXPECT_FLOAT_EQ(slider->Value(), c.slider);
        EXPECT_EQ(tumbler->Value(), c.tumbler);
        if (c.log) {
            EXPECT_TRUE(Logged(c.log));
        }
        EXPECT_EQ(ReadDataFile(), c.file) << "reading never rewrites the file";
        if (std::string(c.name) == "wrong type") {
            EXPECT_FLOAT_EQ(slider->Max(), 4.0f);
            EXPECT_EQ(tumbler->Label(), "On");
        }
        // Starts a new menu, so the numbering begins at widget_1 again and the next file's entries
        // find their widgets.
        Restart();
    }
}

// A save writes the widgets that exist now and does not merge with the old file, so the entry of a
// removed widget disappears. Two widgets with one id would share a key, so such a save is refused
// as a whole.
TEST_F(DevContentTest, SavingRebuildsTheFileAndRefusesDuplicateIds) {
    WriteDataFile(R"({"appVersion": "1.0", "old_widget": {"Value": 1}})");
    DevContent::SetIsSerializationEnabled(true);
    auto tumbler = Menu().AddWidget(std::make_shared<TumblerModel>(), 0);
    ASSERT_TRUE(Menu().SaveData());
    Orvo::Json stored = Orvo::ParseJson(ReadDataFile());
    EXPECT_FALSE(stored.contains("old_widget"));
    EXPECT_TRUE(stored.contains("widget_1"));

    std::string before = ReadDataFile();
    auto twin = std::make_shared<TumblerModel>();
    // An explicit id can collide with a generated one: the tumbler above already received
    // widget_1.
    twin->id = "widget_1";
    Menu().AddWidget(twin, 0);
    EXPECT_FALSE(Menu().SaveData());
    // The refused save must leave the earlier file exactly as it was, not cut short or partly
    // written.
    EXPECT_EQ(ReadDataFile(), before);
    EXPECT_TRUE(Logged("two widgets have the id 'widget_1'"));
}

// With persistence off, closing writes nothing, but the save button still does: it is an explicit
// request and does not depend on the setting.
TEST_F(DevContentTest, ClosingSavesOnlyWithPersistenceOn) {
    Menu().AddWidget(std::make_shared<TumblerModel>(), 0);
    Menu().SetActive(true);
    Menu().SetActive(false);
    EXPECT_FALSE(std::filesystem::exists(DataFile()));
    Menu().AddSaveLoadButtons(0);
    // The save and load buttons are one widget with two buttons, found under the single id
    // "save_button"; its main button saves.
    auto buttons = std::static_pointer_cast<DoubleButtonModel>(Menu().FindWidget("save_button"));
    buttons->onMainButtonClick();
    EXPECT_TRUE(std::filesystem::exists(DataFile()));
}

// In a release build Instance returns null, so callers have to check it. Turning persistence on
// must not create the menu either, even with a valid file present.
TEST_F(DevContentTest, ReleaseBuildsHaveNoMenuAndReadNoFile) {
    WriteDataFile(R"({"appVersion": "1.0", "widget_1": {"Value": true}})");
    Modules::General::BuildInfo::SetDebugBuild(false);
    EXPECT_EQ(DevContent::Instance(), nullptr);
    DevContent::SetIsSerializationEnabled(true);
    EXPECT_EQ(DevContent::Instance(), nullptr);
    Step();
    EXPECT_EQ(engine.FindObject("DevMenu"), nullptr);
}

TEST_F(DevContentTest, FourTouchesOpenTheMenuOnceAndF1TogglesIt) {
    DevContent& menu = Menu();
    std::vector<bool> states;
    Orvo::Delegate<void(bool)> listen = [&states](bool s) { states.push_back(s); };
    DevContent::OnActiveStateChanged() += listen;
    // Puts down or lifts `count` fingers with ids from 1, spread along x at 100, 200 and so on, so
    // that each is a separate touch.
    auto touches = [this](int count, Orvo::Input::TouchEvent event) {
        for (int f = 1; f <= count; ++f)
            input.PushTouch(f, event, {100.0f * f, 100});
    };
    // One finger fewer and one more than needed: the gesture wants exactly four, not at least
    // four.
    for (int count : {3, 5}) {
        touches(count, Orvo::Input::TouchEvent::Down);
        Step(0.02, 3);
        touches(count, Orvo::Input::TouchEvent::Up);
        Step();
        EXPECT_FALSE(menu.IsActive()) << count << " touches";
    }
    touches(4, Orvo::Input::TouchEvent::Down);
    // The fingers stay down for five steps, yet only one change is reported; without that the menu
    // would flicker while they rest on the screen.
    Step(0.02, 5);
    EXPECT_TRUE(menu.IsActive());
    EXPECT_EQ(states, (std::vector<bool>{true}));
    touches(4, Orvo::Input::TouchEvent::Up);
    Step();

    // The press toggles and the release does nothing, so the key has to go up before it can toggle
    // again.
    input.PushKey(Orvo::KeyId::F1, true);
    Step();
    input.PushKey(Orvo::KeyId::F1, false);
    Step();
    EXPECT_FALSE(menu.IsActive());
    input.PushKey(Orvo::KeyId::F1, true);
    Step();
    EXPECT_TRUE(menu.IsActive());
    // Traces the whole test: opened by touch, closed by the first F1, opened by the second.
    EXPECT_EQ(states, (std::vector<bool>{true, false, true}));
}

// A widget is never lost to a bad tab index. Index 3 with no tabs creates the first tab and uses
// it, and index 7 with two tabs also lands in the first.
TEST_F(DevContentTest, TabIndicesOutOfRangeFallBackToTheFirstTab) {
    DevContent& menu = Menu();
    // No tab yet: one without icon is made.
    auto first = menu.AddWidget(std::make_shared<TumblerModel>(), 3);
    ASSERT_EQ(menu.tabs->TabCount(), 1);
    menu.tabs->AddTab(TabIcon::Gear);
    auto late = menu.AddWidget(std::make_shared<TumblerModel>(), 7);
    auto second = menu.AddWidget(std::make_shared<TumblerModel>(), 1);
    Orvo::Transform* tab0 = menu.tabs->GetTabContainer(0);
    EXPECT_EQ(first->widgetInstance->transform().parent(), tab0);
    EXPECT_EQ(late->widgetInstance->transform().parent(), tab0);
    EXPECT_EQ(second->widgetInstance->transform().parent(), menu.tabs->GetTabContainer(1));
    // Index -1 selects the default tab, so after this call it leads to the second tab and not to
    // the first.
    menu.SetDefaultTabIndex(1);
    EXPECT_EQ(menu.AddWidget(std::make_shared<TumblerModel>(), -1)->widgetInstance->transform().parent(),
              menu.tabs->GetTabContainer(1));
}

} // namespace
