/*
 * Checks how colours kept per preset and per target slot reach materials, renderers and the
 * editing widget. The fixture builds one scheme, puts it in a manager and makes that manager the
 * static instance. Choosing a preset or editing a colour goes through the scheme: materials are
 * written directly, while renderers are reached by listeners that match the scheme's and the
 * target's ids. The manager's two events fill one shared log, so tests can check both what was
 * announced and that nothing was. The widget tests edit copies of the scheme and follow an edit
 * through saving, a restart and a revert.
 */
#include "framework/platform/ColorSchemes/ColorScheme.h"

#include "engine/fx/TrailRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/tools/devmenu/UaMenuFixture.h"
#include "framework/platform/ColorSchemes/ColorSchemeListener.h"
#include "framework/platform/ColorSchemes/ColorSchemeManager.h"
#include "tools/devmenu/ColorSchemes/ColorSchemeWidget.h"
#include "tools/devmenu/UaMenu/WidgetModels.h"
#include "tools/devmenu/UaMenu/WidgetViews.h"

using namespace Modules::UaMenu;
using namespace Modules::UaMenu::ColorSchemes;
using Modules::UaMenu::Testing::UaMenuFixture;
using Orvo::Color;

namespace {

constexpr Color Red{1, 0, 0, 1}, Green{0, 1, 0, 1}, Blue{0, 0, 1, 1}, Grey{0.5f, 0.5f, 0.5f, 1};

// One scheme: a material set of three slots over two materials (the first names two properties, the second
// one), a line, a trail and a sprite; preset 0 is white everywhere, preset 1 has a colour of its own per
// slot.
struct ColorSchemesTest : UaMenuFixture {
    std::shared_ptr<ColorSchemeManager> manager = std::make_shared<ColorSchemeManager>();
    std::shared_ptr<ColorScheme> scheme = std::make_shared<ColorScheme>("Level");
    // Both materials use the same shader but are separate objects, so a colour missing on one
    // shows up even when the other was painted.
    std::shared_ptr<Orvo::Material> first = std::make_shared<Orvo::Material>("Orvo/Unlit");
    std::shared_ptr<Orvo::Material> second = std::make_shared<Orvo::Material>("Orvo/Unlit");
    std::shared_ptr<Target> materials = std::make_shared<Target>();
    std::shared_ptr<Target> line = std::make_shared<Target>(), trail = std::make_shared<Target>(),
                            sprite = std::make_shared<Target>();
    std::vector<std::string> announced;

    ColorSchemesTest() {
        materials->displayName = "Walls";
        // A property's place in an adapter's list is its slot: slot 0 drives "_Color" on both
        // materials, slot 1 drives "_Tint" on the first alone. The third display name adds a slot
        // that neither adapter writes.
        materials->materialSet.adapters = {{first, {"_Color", "_Tint"}}, {second, {"_Color"}}};
        materials->materialSet.displayParams = {"", "", "Rim"};
        line->displayName = "Line";
        line->type = TargetTypes::LineRenderer;
        trail->displayName = "Trail";
        trail->type = TargetTypes::TrailRenderer;
        sprite->displayName = "Sprite";
        sprite->type = TargetTypes::SpriteRenderer;
        // One preset is added before the targets and one after them. Both orders have to end with
        // the same slots: AddTarget extends the presets that exist, and AddPreset fills in the
        // targets that exist.
        scheme->AddPreset();
        for (auto& t : {materials, line, trail, sprite})
            scheme->AddTarget(t);
        scheme->AddPreset();
        ColorSchemePreset& night = *scheme->presets[1];
        night.SetColor(materials->GetColorId(0), Red);
        night.SetColor(materials->GetColorId(1), Green);
        night.SetColor(materials->GetColorId(2), Blue);
        // A slot can be asked for by property name or by index. For the line, "endColor" is slot
        // 1, which later tests use by number.
        night.SetColor(line->GetColorId("startColor"), Red);
        night.SetColor(line->GetColorId("endColor"), Green);
        night.SetColor(trail->GetColorId(0), Blue);
        night.SetColor(sprite->GetColorId("color"), Grey);
        scheme->presets[0]->displayName = "Day";
        night.displayName = "Night";
        manager->colorSchemes.push_back(scheme);
        ColorSchemeManager::SetInstance(manager);
        // The handlers are attached after the scheme has been set up, so the log starts empty.
        // Entries carry a prefix, "colour" with the target's id or "preset" with the scheme's
        // name, which lets one list show the order of both events.
        ColorSchemeManager::OnColorChanged() +=
            [this](ColorScheme*, const std::string& target) { announced.push_back("colour " + target); };
        ColorSchemeManager::OnPresetChanged() +=
            [this](ColorScheme* s) { announced.push_back("preset " + s->displayName); };
    }

    // Adds a renderer and then a listener to the same object. The ids are assigned once the
    // listener exists, so the tests step a frame before they rely on it being painted.
    template <class R>
    R& Listening(const std::shared_ptr<Target>& target) {
        Orvo::SceneObject& o = engine.CreateObject(target->displayName);
        R& renderer = o.AddComponent<R>();
        auto& listener = o.AddComponent<ColorSchemeListener>();
        listener.colorSchemeId = scheme->id;
        listener.schemeTargetId = target->id;
        return renderer;
    }
};

TEST_F(ColorSchemesTest, EveryPresetHoldsOneColourPerSlot) {
    // Slots 0 and 1 take their names from the adapters' properties, while slot 2 has no property
    // behind it and shows its display name.
    EXPECT_EQ(materials->ShaderParams(), (std::vector<std::string>{"_Color", "_Tint", "Rim"}));
    for (const auto& preset : scheme->presets)
        EXPECT_EQ(preset->colors.size(), 3u + 2u + 2u + 1u);
    EXPECT_EQ(scheme->presets[0]->GetColor(line->GetColorId(1)), Color::white());
    // A colour id is the target's id, a dot and the slot's index. ColorIdToTargetId cuts the slot
    // off again, which lets an edit given by colour id alone find its target.
    EXPECT_EQ(line->GetColorId(1), line->id + ".1");
    EXPECT_EQ(line->GetColorId("width"), "");
    EXPECT_EQ(Target::ColorIdToTargetId(line->GetColorId(1)), line->id);

    // A fourth property on an adapter grows the set by one slot in every preset; back to one property, the
    // set shrinks to the largest adapter (two slots).
    materials->materialSet.adapters[1].shaderParams = {"_Color", "_A", "_B", "_C"};
    // Changing the adapter's list does not touch the presets by itself. This call needs the scheme
    // because it adds or drops the slot's colour in the presets.
    materials->materialSet.RecalculateDisplayParams(*scheme, *materials);
    // Names already present win: slot 1 stays "_Tint" although the second adapter now says "_A",
    // and slot 2 stays "Rim" rather than "_B". Only the new slot 3 takes its name from that
    // adapter.
    EXPECT_EQ(materials->ShaderParams(), (std::vector<std::string>{"_Color", "_Tint", "Rim", "_C"}));
    EXPECT_EQ(scheme->presets[1]->GetColor(materials->GetColorId(3)), Color::white());
    materials->materialSet.adapters[1].shaderParams = {"_Color"};
    // The adapters now name two properties and one, so the set shrinks to two slots. Slot 2 goes
    // along with slot 3, and its Blue is lost, while slot 1 keeps Green.
    materials->materialSet.RecalculateDisplayParams(*scheme, *materials);
    EXPECT_FALSE(scheme->presets[1]->HasColor(materials->GetColorId(3)));
    EXPECT_FALSE(scheme->presets[1]->HasColor(materials->GetColorId(2)));
    EXPECT_EQ(scheme->presets[1]->GetColor(materials->GetColorId(1)), Green);

    scheme->RemoveTarget(*sprite);
    EXPECT_EQ(scheme->presets[1]->colors.size(), 2u + 2u + 2u);
    // Two presets make 0 and 1 the valid indices. The refused index leaves the active preset as it
    // was.
    EXPECT_THROW(scheme->SetActivePreset(2), std::out_of_range);
    EXPECT_EQ(scheme->activePreset, 0);
    // Set directly to avoid a repaint. Removing the active preset at the end of the list would
    // leave index 1 with nothing behind it, so the index has to come back to 0.
    scheme->activePreset = 1;
    scheme->RemovePreset(1);
    EXPECT_EQ(scheme->activePreset, 0);
}

TEST_F(ColorSchemesTest, PresetListsRoundTripThroughTheAssetForm) {
    ColorSchemePreset preset;
    // Keys and values are paired by position. Three values for four keys leave "c.0" without a
    // colour, so it is dropped; "a.0" is first Red and then Blue, which leaves two entries.
    preset.colorKeys = {"a.0", "b.0", "a.0", "c.0"};
    preset.colorVals = {Red, Green, Blue};
    preset.OnAfterDeserialize();
    EXPECT_EQ(preset.colors.size(), 2u);
    EXPECT_EQ(preset.GetColor("a.0"), Blue) << "a later key replaces an earlier one";
    EXPECT_THROW(preset.GetColor("c.0"), std::out_of_range);
    // The lists are rebuilt from the loaded colours, so the duplicate key and the key without a
    // value do not return to the asset.
    preset.OnBeforeSerialize();
    EXPECT_EQ(preset.colorKeys, (std::vector<std::string>{"a.0", "b.0"}));
}

TEST_F(ColorSchemesTest, APresetRepaintsMaterialsAndListeners) {
    auto& lineRenderer = Listening<Orvo::LineRenderer>(line);
    auto& trailRenderer = Listening<Orvo::TrailRenderer>(trail);
    auto& spriteRenderer = Listening<Orvo::SpriteRenderer>(sprite);
    // The first frame lets the listeners take the colours of preset 0, which is active from the
    // start.
    Step();
    EXPECT_EQ(lineRenderer.style.endColor, Color::white());

    scheme->SetActivePreset(1);
    // The materials have no listener object; the change of preset writes them directly.
    EXPECT_EQ(first->GetColor("_Color"), Red);
    EXPECT_EQ(first->GetColor("_Tint"), Green);
    EXPECT_EQ(second->GetColor("_Color"), Red);
    EXPECT_FALSE(second->HasProperty("_Tint")) << "an adapter takes only the slots it names";
    EXPECT_EQ(lineRenderer.style.startColor, Red);
    EXPECT_EQ(lineRenderer.style.endColor, Green);
    EXPECT_EQ(trailRenderer.ColorAt(0), Blue);
    EXPECT_EQ(spriteRenderer.color(), Grey);
    // A change of preset is one announcement for the whole scheme, with no separate entry for the
    // colours it brings.
    EXPECT_EQ(announced, (std::vector<std::string>{"preset Level"}));
}

TEST_F(ColorSchemesTest, OneColourEditRepaintsOnlyItsSlot) {
    auto& lineRenderer = Listening<Orvo::LineRenderer>(line);
    auto& trailRenderer = Listening<Orvo::TrailRenderer>(trail);
    Step();
    scheme->SetActivePreset(1);
    announced.clear();
    trailRenderer.colorGradient.SetKeys({{Grey, 0}, {Grey, 1}}, {{1, 0}, {1, 1}}); // marks what is left alone

    scheme->SetColor(*scheme->presets[1], *line, 1, Blue);
    EXPECT_EQ(lineRenderer.style.startColor, Red);
    EXPECT_EQ(lineRenderer.style.endColor, Blue);
    EXPECT_EQ(trailRenderer.ColorAt(0), Grey) << "a listener of another target of the scheme ignores it";
    // This overload takes a colour id instead of a target and an index. The target announced below
    // is worked out from that id.
    scheme->SetColor(*scheme->presets[1], materials->GetColorId(1), Grey);
    EXPECT_EQ(first->GetColor("_Tint"), Grey);
    EXPECT_EQ(first->GetColor("_Color"), Red);
    EXPECT_EQ(announced, (std::vector<std::string>{"colour " + line->id, "colour " + materials->id}));

    // An equal colour, a colour of the inactive preset and a slot past the target's raise nothing.
    announced.clear();
    scheme->SetColor(*scheme->presets[1], *line, 1, Blue);
    scheme->SetColor(*scheme->presets[0], *line, 1, Red);
    // A line has slots 0 and 1, so index 2 lies just past the end.
    scheme->SetColor(*scheme->presets[1], *line, 2, Red);
    EXPECT_TRUE(announced.empty());
    // The inactive preset does store its new colour; it is merely not announced or painted until
    // that preset is chosen.
    EXPECT_EQ(scheme->presets[0]->GetColor(line->GetColorId(1)), Red);
    EXPECT_EQ(lineRenderer.style.endColor, Blue);
}

TEST_F(ColorSchemesTest, WidgetEditsCopiesAndItsEditsComeBackAfterARestart) {
    DevContent::SetIsSerializationEnabled(true);
    Menu().SetActive(true);
    auto model = Menu().AddWidget(std::make_shared<ColorSchemeModel>(), 0);
    auto* view = dynamic_cast<ColorSchemeView*>(model->widgetInstance.Get());
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->schemesList->sceneObject().activeSelf()) << "one scheme: no scheme list";
    EXPECT_TRUE(announced.size() == 1 && announced[0] == "preset Level")
        << "the first selection changes no colour";
    EXPECT_EQ(view->presetsModel->Options(), (std::vector<std::string>{"Day", "Night"}));
    EXPECT_EQ(view->targetsModel->Options(), (std::vector<std::string>{"Walls", "Line", "Trail", "Sprite"}));

    view->presetsModel->SetValue(1); // choosing a preset makes it active
    // The three lists together pick one colour: preset 1 is "Night", target 1 is the line and
    // property 1 its end colour, hence Green below.
    view->targetsModel->SetValue(1);
    view->propertiesModel->SetValue(1);
    EXPECT_EQ(view->colorWidgetModel->Value(), Green);
    view->colorWidgetModel->SetValue(Blue);
    EXPECT_EQ(scheme->presets[1]->GetColor(line->GetColorId(1)), Green) << "the asset is never written";
    // The copies keep the ids of the asset's targets, so a colour id taken from the asset also
    // finds the colour in the copy.
    EXPECT_EQ((*model->ColorSchemes())[0]->presets[1]->GetColor(line->GetColorId(1)), Blue);
    EXPECT_EQ(announced.back(), "colour " + line->id);
    ASSERT_TRUE(Menu().SaveData());
    Orvo::Json stored = Orvo::ParseJson(ReadDataFile())["color_scheme_model"]["ColorSchemes"];
    EXPECT_EQ(stored[0]["presets"][1]["colors"][line->GetColorId(1)],
              Orvo::Json({{"a", 1.0}, {"r", 0.0}, {"g", 0.0}, {"b", 1.0}}));
    // 3 + 2 + 2 + 1 slots, here in the "Day" preset that was not edited at all.
    EXPECT_EQ(stored[0]["presets"][0]["colors"].size(), 8u) << "every colour is written";

    Restart();
    DevContent::SetIsSerializationEnabled(true);
    Menu().SetActive(true);
    auto again = Menu().AddWidget(std::make_shared<ColorSchemeModel>(), 0);
    auto* restored = dynamic_cast<ColorSchemeView*>(again->widgetInstance.Get());
    // The asset still says Green, so Blue can only come from the stored file. It is there as soon
    // as the widget has been added, before anything is selected.
    EXPECT_EQ((*again->ColorSchemes())[0]->presets[1]->GetColor(line->GetColorId(1)), Blue);
    restored->presetsModel->SetValue(1);
    restored->targetsModel->SetValue(1);
    restored->propertiesModel->SetValue(1);
    EXPECT_EQ(restored->colorWidgetModel->Value(), Blue);
    // The loaded Blue is what the widget started with in this session, but it is not what a revert
    // returns to.
    dynamic_cast<ColorView*>(restored->colorWidget.Get())->RevertColor();
    EXPECT_EQ(restored->colorWidgetModel->Value(), Green) << "revert goes back to the asset's colour";
}

TEST_F(ColorSchemesTest, WithoutAnAssetTheWidgetIsHiddenAndStoresNoScheme) {
    // Replaces the fixture's manager before the model is added, as the model is to find no schemes
    // when it is set up.
    ColorSchemeManager::SetInstance(nullptr);
    auto model = Menu().AddWidget(std::make_shared<ColorSchemeModel>(), 0);
    EXPECT_FALSE(model->widgetInstance->sceneObject().activeSelf());
    EXPECT_EQ(model->ToJson(), Orvo::OrderedJson({{"ColorSchemes", Orvo::OrderedJson::array()}}));
    // Stored schemes the asset lacks are skipped.
    model->PopulateData(Orvo::Json::parse(R"([{"id": "gone", "presets": []}])"));
}

} // namespace
