/*
 * Drives the UA menu's widget models through a live menu and checks how a value travels between a
 * model, the view built for it and the callbacks. The menu tests hand a configured model to
 * AddWidget and reach its view through widgetInstance. Changes then come in from either side:
 * SetValue or SetOptions on the model, or a press, text edit or drag on the view. What is set
 * before adding matters, because it must show in the view without raising anything. The build
 * information test at the end uses no menu and puts the process-wide content root back when done.
 */
#include "tools/devmenu/UaMenu/WidgetModels.h"

#include "engine/resources/Resources.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTextField.h"
#include "engine/ui/UiToggle.h"
#include "engine/ui/UiToggleGroup.h"
#include "tests/support/ProcessReset.h"
#include "tests/tools/devmenu/UaMenuFixture.h"
#include "tools/devmenu/UaMenu/BuildInfoWidget.h"
#include "tools/devmenu/UaMenu/NullableWidget.h"
#include "tools/devmenu/UaMenu/WidgetViews.h"

#include <functional>

using namespace Modules::UaMenu;
using Modules::UaMenu::Testing::UaMenuFixture;
using Orvo::Vector2;
using Orvo::Vector3;

namespace {

// With the menu open, so its controls take presses.
struct WidgetModelsTest : UaMenuFixture {
    WidgetModelsTest() { Menu().SetActive(true); }
};

// For each kind: a value set before the model is added raises nothing, a new value afterwards raises the
// kind's callback and onWidgetValueChanged once, and an equal value raises nothing.
TEST_F(WidgetModelsTest, ValueSettersRaiseOnlyForAnAddedModelAndANewValue) {
    // Holds the model as its base type, so one loop can treat all kinds alike. The add closure
    // still carries the concrete type, which AddWidget needs to find a template.
    struct Made {
        std::shared_ptr<WidgetModel> model;
        std::function<void()> add;
    };
    struct Kind {
        const char* name;
        std::function<Made(int& raised)> make;
        std::function<void(WidgetModel&, int step)>
            set; // step 0 before adding, 1 a new value, 2 the same again
    };
    // Generic over the model so that the closure calls AddWidget with the concrete type. The
    // callback accepts any arguments because the kinds pass different ones: a float input passes a
    // float, a dropdown an index and a text. It holds raised by reference, so the counter must
    // outlive every change made through the model.
    auto counting = [this](auto model, int& raised) {
        model->onChange = [&raised](auto&&...) { ++raised; };
        return Made{model, [this, model] { Menu().AddWidget(model, 0); }};
    };
    // The option kinds are set by index, so they need their options first: the table below uses
    // indices 1 and 2, which exist among three options.
    auto withOptions = [counting](auto model, int& raised) {
        model->SetOptions({"a", "b", "c"});
        return counting(model, raised);
    };
    // Each setter tests only for step 0 and gives its second value for any other step. The slider,
    // for example, takes 0.2 at step 0 and 0.7 otherwise, so repeating a step repeats an equal
    // value.
    const Kind kinds[] = {
        {"slider", [&](int& r) { return counting(std::make_shared<SliderModel>(), r); },
         [](WidgetModel& m, int s) { static_cast<SliderModel&>(m).SetValue(s == 0 ? 0.2f : 0.7f); }},
        {"tumbler", [&](int& r) { return counting(std::make_shared<TumblerModel>(), r); },
         [](WidgetModel& m, int s) { static_cast<TumblerModel&>(m).SetValue(s != 0); }},
        {"text input", [&](int& r) { return counting(std::make_shared<InputModel>(), r); },
         [](WidgetModel& m, int s) { static_cast<InputModel&>(m).SetValue(s == 0 ? "a" : "b"); }},
        {"int input", [&](int& r) { return counting(std::make_shared<IntInputModel>(), r); },
         [](WidgetModel& m, int s) { static_cast<IntInputModel&>(m).SetValue(s == 0 ? 3 : 4); }},
        {"float input", [&](int& r) { return counting(std::make_shared<FloatInputModel>(), r); },
         [](WidgetModel& m, int s) { static_cast<FloatInputModel&>(m).SetValue(s == 0 ? 1.5f : 2.5f); }},
        {"radio", [&](int& r) { return withOptions(std::make_shared<RadioModel>(), r); },
         [](WidgetModel& m, int s) { static_cast<RadioModel&>(m).SetValue(s == 0 ? 1 : 2); }},
        {"dropdown", [&](int& r) { return withOptions(std::make_shared<DropdownModel>(), r); },
         [](WidgetModel& m, int s) { static_cast<DropdownModel&>(m).SetValue(s == 0 ? 1 : 2); }},
        {"vector2", [&](int& r) { return counting(std::make_shared<Vector2Model>(), r); },
         [](WidgetModel& m, int s) {
             static_cast<Vector2Model&>(m).SetValue(s == 0 ? Vector2{1, 2} : Vector2{3, 4});
         }},
        {"vector3", [&](int& r) { return counting(std::make_shared<Vector3Model>(), r); },
         [](WidgetModel& m, int s) {
             static_cast<Vector3Model&>(m).SetValue(s == 0 ? Vector3{1, 2, 3} : Vector3{3, 4, 5});
         }},
        {"colour", [&](int& r) { return counting(std::make_shared<ColorModel>(), r); },
         [](WidgetModel& m, int s) {
             static_cast<ColorModel&>(m).SetValue(s == 0 ? Orvo::Color::red() : Orvo::Color::blue());
         }},
        {"switch", [&](int& r) { return withOptions(std::make_shared<SwitchModel>(), r); },
         [](WidgetModel& m, int s) { static_cast<SwitchModel&>(m).SetValue(s == 0 ? 1 : 2); }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        int raised = 0, changed = 0;
        Made made = kind.make(raised);
        WidgetModel* model = made.model.get();
        // This callback lives on the base type, so it can be attached here for every kind, unlike
        // onChange, whose signature varies.
        model->onWidgetValueChanged = [&changed] { ++changed; };
        kind.set(*model, 0);
        made.add();
        // Without a view the zero counts below would prove nothing about adding, so the test stops
        // here.
        ASSERT_TRUE(model->widgetInstance);
        EXPECT_EQ(raised, 0);
        EXPECT_EQ(changed, 0);
        // Shows that adding kept the stored value: had building the view replaced it, setting it
        // again would count as a change.
        kind.set(*model, 0);
        EXPECT_EQ(raised, 0) << "the same value after adding";
        kind.set(*model, 1);
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(changed, 1);
        kind.set(*model, 1);
        EXPECT_EQ(raised, 1);
    }
}

// The template is looked up by the static type given to AddWidget.
TEST_F(WidgetModelsTest, AddingThroughTheBaseTypeFindsNoTemplate) {
    // The shared pointer holds a TumblerModel, but its static type is WidgetModel, which has no
    // template, so nullptr comes back.
    EXPECT_EQ(Menu().AddWidget(std::shared_ptr<WidgetModel>(std::make_shared<TumblerModel>()), 0), nullptr);
}

// Covers the two ways an index can leave the options: the switch's arrows go round, while the
// dropdown raises nothing for an index that names no option.
TEST_F(WidgetModelsTest, SwitchWrapsAroundAndDropdownIgnoresValuesOutsideItsOptions) {
    auto sw = std::make_shared<SwitchModel>();
    sw->SetOptions({"A", "B", "C"});
    std::vector<std::string> shown;
    sw->onValueChange = [&shown](const std::string& v) { shown.push_back(v); };
    // Set before adding, so "C" is not recorded here. The first text in shown comes from the
    // button press below.
    sw->SetValue(2);
    auto view = dynamic_cast<SwitchView*>(Menu().AddWidget(sw, 0)->widgetInstance.Get());
    ASSERT_NE(view, nullptr);
    // With three options, right from index 2 goes to 0 ("A"), and left from 0 goes back to 2
    // ("C"). Both ends are crossed once.
    view->rightButton->Press();
    EXPECT_EQ(sw->Value(), 0);
    view->leftButton->Press();
    EXPECT_EQ(sw->Value(), 2);
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(view->value->text(), "C");

    auto dropdown = std::make_shared<DropdownModel>();
    dropdown->SetOptions({"x", "y"});
    int raised = 0;
    dropdown->onChange = [&raised](int, const std::string&) { ++raised; };
    // Before adding, an index past the two options is still stored and read back. Once added, 7
    // raises nothing, and 1 is the first value that is both new and within the options.
    dropdown->SetValue(5);
    EXPECT_EQ(dropdown->Value(), 5);
    Menu().AddWidget(dropdown, 0);
    dropdown->SetValue(7);
    EXPECT_EQ(raised, 0);
    dropdown->SetValue(1);
    EXPECT_EQ(raised, 1);
}

TEST_F(WidgetModelsTest, InputsTakeOnlyTextsThatParseToADifferentValue) {
    auto f = std::make_shared<FloatInputModel>();
    f->SetValue(1000.0f);
    int raised = 0;
    f->onChange = [&raised](float) { ++raised; };
    auto* view = dynamic_cast<InputView*>(Menu().AddWidget(f, 0)->widgetInstance.Get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->inputField->text(), "1000");
    // The edits run in order on one model, so each expected value is what the previous edits left.
    // Floats near 1000 lie about 0.00006 apart, which makes 1000.0005 a different float, some
    // eight steps away. That it is still not taken shows that a small difference counts as equal.
    // "12.5x" shows that the whole text must parse, not just its start.
    const std::pair<const char*, float> edits[] = {
        {"abc", 1000.0f}, {"1000.0005", 1000.0f}, {"12.5x", 1000.0f}, {"", 1000.0f}, {"12.5", 12.5f}};
    for (auto [text, expected] : edits) {
        view->EndEdit(text);
        EXPECT_FLOAT_EQ(f->Value(), expected) << text;
    }
    // Only the last edit, "12.5", changed the value.
    EXPECT_EQ(raised, 1);

    auto i = std::make_shared<IntInputModel>();
    auto* intView = dynamic_cast<InputView*>(Menu().AddWidget(i, 0)->widgetInstance.Get());
    // A fraction is refused rather than cut to 4, so the starting value 0 stays.
    intView->EndEdit("4.5");
    EXPECT_EQ(i->Value(), 0);
    intView->EndEdit("-42");
    EXPECT_EQ(i->Value(), -42);
    // The other direction: a value set in code rewrites the text of the field.
    i->SetValue(7);
    EXPECT_EQ(intView->inputField->text(), "7");
}

TEST_F(WidgetModelsTest, RadioTogglesFollowTheOptions) {
    auto radio = std::make_shared<RadioModel>();
    radio->SetOptions({"a", "b", "c", "d"});
    radio->SetValue(1);
    auto* view = dynamic_cast<RadioView*>(Menu().AddWidget(radio, 0)->widgetInstance.Get());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->toggles.size(), 4u);
    EXPECT_TRUE(view->toggles[1]->isOn());
    // Turning on a toggle in the view sets the model to its index, and the toggle that was on goes
    // off.
    view->toggles[3]->SetIsOn(true);
    EXPECT_EQ(radio->Value(), 3);
    EXPECT_FALSE(view->toggles[1]->isOn());

    // Kept as a Ref because it turns false once its toggle is destroyed. The list shrinks at once,
    // but the toggle itself is checked only after a frame has run.
    Orvo::Ref<Orvo::UiToggle> dropped = view->toggles[3];
    radio->SetOptions({"e", "f"});
    EXPECT_EQ(view->toggles.size(), 2u);
    Step();
    EXPECT_FALSE(dropped) << "the extra toggles are destroyed";
    // Growing from two options to three adds one toggle, which must start off and carry the new
    // option's text.
    radio->SetOptions({"e", "f", "g"});
    ASSERT_EQ(view->toggles.size(), 3u);
    EXPECT_FALSE(view->toggles[2]->isOn());
    EXPECT_EQ(view->toggles[2]->sceneObject().GetComponentInChildren<Orvo::UiLabel>()->text(), "g");
}

TEST_F(WidgetModelsTest, VectorDragsMoveInWholeStepsAndKeepTheRest) {
    // The moves are horizontal pointer deltas, x is the component expected afterwards, and left is
    // the drag not yet used up.
    struct Case {
        float multiplier, step;
        std::vector<float> moves;
        float x, left;
    };
    // Steps are cut toward zero: -5 x 0.5 is -2.5, which gives two steps left and keeps -0.5, not
    // three steps with 0.5 over. In the last case three moves of 0.1 make 0.3, enough for one step
    // of 0.25 with 0.05 kept.
    const Case cases[] = {
        {0.5f, 1.0f, {3.4f}, 1.0f, 0.7f},                // 1.7 of drag: one step, 0.7 left
        {0.5f, 1.0f, {-5.0f}, -2.0f, -0.5f},             // to the left
        {1.0f, 0.25f, {0.6f}, 0.5f, 0.1f},               // two steps of 0.25 out of 0.6
        {1.0f, 0.25f, {0.1f, 0.1f, 0.1f}, 0.25f, 0.05f}, // slow drags add up to a step
    };
    for (const Case& c : cases) {
        // A new model and view for each case, so no leftover drag carries over.
        auto model = std::make_shared<Vector3Model>();
        auto* view = dynamic_cast<Vector3View*>(Menu().AddWidget(model, 0)->widgetInstance.Get());
        ASSERT_NE(view, nullptr);
        view->dragMultiplier = c.multiplier;
        view->dragStep = c.step;
        for (float move : c.moves) {
            Orvo::UiPointerEvent e;
            // The vertical delta of 9 is there to be ignored; if it counted, x would be far off.
            e.delta = {move, 9};
            view->OnXDrag(e);
        }
        EXPECT_NEAR(model->Value().x, c.x, 1e-5f);
        EXPECT_EQ(model->Value().y, 0.0f);
        EXPECT_NEAR(view->currentDrag[0], c.left, 1e-5f);
    }
}

TEST_F(WidgetModelsTest, TransformEditsItsTargetWithOrWithoutAView) {
    Orvo::SceneObject& target = engine.CreateObject("Target");
    target.transform().SetLocalPosition({1, 2, 3});
    auto model = std::make_shared<TransformModel>();
    int raised = 0;
    model->onChange = [&raised] { ++raised; };
    // Taking a target reads its current values into the model and raises nothing.
    model->SetTransform(&target.transform());
    EXPECT_EQ(model->LocalPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(model->LocalScale(), (Vector3{1, 1, 1}));
    // No view exists yet, and the edit still reaches the target at once, without raising onChange.
    model->SetLocalScale({2, 2, 2});
    EXPECT_EQ(target.transform().localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(raised, 0);

    auto* view = dynamic_cast<TransformView*>(Menu().AddWidget(model, 0)->widgetInstance.Get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->scaleModel->Value(), (Vector3{2, 2, 2}));
    // The default scale is 1 on each axis, not the 2 the target had when the view was made.
    // DropToDefault below relies on this.
    EXPECT_EQ(view->scaleModel->DefaultValue(), (Vector3{1, 1, 1}));
    view->rotationModel->SetValue({0, 90, 0}); // as an edit in the sub-view would
    EXPECT_NEAR(target.transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(raised, 1);
    view->scaleView->DropToDefault();
    EXPECT_EQ(target.transform().localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(raised, 2);
}

TEST_F(WidgetModelsTest, NullableWidgetHasAValueOnlyWhileUnfolded) {
    auto slider = std::make_shared<SliderModel>();
    int changes = 0;
    NullableWidget<SliderModel> nullable(
        "Gravity", true, slider, [&changes] { ++changes; }, 0);
    std::shared_ptr<SliderModel> out;
    EXPECT_FALSE(nullable.TryGetWidget(out));
    EXPECT_EQ(out, nullptr);
    // The slider's view sits inside the group's container, which ties it to the group's folding.
    EXPECT_EQ(slider->widgetInstance->transform().parent(),
              dynamic_cast<WidgetGroupView*>(nullable.group->widgetInstance.Get())->container.Get());
    dynamic_cast<WidgetGroupView*>(nullable.group->widgetInstance.Get())->SetActive(true);
    EXPECT_TRUE(nullable.TryGetWidget(out));
    EXPECT_EQ(out, slider);
    slider->SetValue(0.5f);
    // The two changes are the unfolding and the slider's new value.
    EXPECT_EQ(changes, 2);
}

} // namespace

// The build writes its number and branch into the shipped content's build-information resource.
TEST(BuildInfoWidgetTest, ShowsTheNumberAndBranchTheBuildWrote) {
    // This test has no fixture, so it resets the process-wide state itself, before and after, to
    // keep other tests apart from what it loads.
    Orvo::Testing::ResetProcessState();
    const std::filesystem::path previousRoot = Orvo::Resources::contentRoot();
    Orvo::Resources::SetContentRoot(std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content");
    BuildInfoModel model;
    EXPECT_FALSE(model.Build().empty());
    EXPECT_FALSE(model.Branch().empty());
    EXPECT_EQ(model.ToJson()["Build"], model.Build());
    Orvo::Resources::SetContentRoot(previousRoot);
    Orvo::Testing::ResetProcessState();
}
