// The first generation's colour-scheme editor: schemes applied to their target or to marked objects, the
// originals kept for revert, and the menu widget that edits a preset's colours.
#include "tools/devmenu/ColorSchemeEditor/ColorSchemeEditor.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiDropdown.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTextureImage.h"
#include "tests/tools/devmenu/UaMenuFixture.h"
#include "tools/devmenu/DevMenu/DevMenuManager.h"
#include "tools/devmenu/DevMenu/DevWidgetViews.h"
#include "tools/devmenu/UaMenu/ShaderUtils.h"
#include "tools/devmenu/UaMenu/WidgetViews.h"

using namespace Modules::ColorSchemeEditor;
using Modules::UaMenu::Testing::UaMenuFixture;
using Orvo::Color;

namespace {

const Color Red{1, 0, 0, 1}, Green{0, 1, 0, 1}, Blue{0, 0, 1, 1};

struct ColorSchemeEditorTest : UaMenuFixture {
    std::shared_ptr<ColorSchemeStorage> storage = std::make_shared<ColorSchemeStorage>();
    // The instance is static and outlives the fixture, so it is set here and cleared in the
    // destructor; otherwise the next test would start with the schemes of this one. The fixture
    // keeps its own pointer to the same storage, so schemes added later through Scheme() are seen
    // by the code under test.
    ColorSchemeEditorTest() { ColorSchemeStorage::SetInstance(storage); }
    ~ColorSchemeEditorTest() override { ColorSchemeStorage::SetInstance(nullptr); }

    Orvo::UiImage& Image(Color c) {
        Orvo::UiImage& image = MakeImage("Image");
        image.SetColor(c);
        return image;
    }
    // The slot count passed to the constructor comes from the colour list before that list is
    // moved into the preset, so the two agree.
    static ColorSchemePreset Preset(std::string alias, std::vector<Color> colors) {
        ColorSchemePreset p(static_cast<int>(colors.size()));
        p.PresetAlias = std::move(alias);
        p.Colors = std::move(colors);
        return p;
    }
    // The name and the id are taken from the storage size before the push, so the first scheme is
    // "Scheme 0" with id 0 and the second "Scheme 1" with id 1. The widget test relies on this
    // when it expects 1 from the callback. A targetId of 0 stands for the scheme's own target;
    // other values pick marked objects.
    std::shared_ptr<ColorScheme> Scheme(SchemeType type, Orvo::Component* target, int targetId,
                                        std::vector<ColorSchemePreset> presets) {
        auto s = std::make_shared<ColorScheme>("Scheme " + std::to_string(storage->schemes.size()),
                                               static_cast<int>(storage->schemes.size()));
        s->schemeType = type;
        s->target.component = target;
        s->targetId = targetId;
        s->colorSchemes = std::move(presets);
        storage->schemes.push_back(s);
        return s;
    }
};

TEST_F(ColorSchemeEditorTest, ApplyColoursTheTargetOrTheMarkedObjectsAndRevertRestoresTheirOwnColours) {
    Orvo::UiImage& own = Image(Red);
    auto scheme = Scheme(SchemeType::UiImage, &own, 0, {Preset("Blue", {Blue}), Preset("Green", {Green})});
    scheme->Apply(scheme->Presets()[0]);
    // The second application runs over a colour the scheme put there itself. Had it stored the
    // originals again, the revert would end at Blue and not at Red.
    scheme->Apply(scheme->Presets()[1]);
    EXPECT_EQ(own.color(), Green);
    scheme->RevertChanges();
    EXPECT_EQ(own.color(), Red) << "back to the colour from before the first application";

    // With a marker id the marked objects are coloured, the scheme's own target is left alone, and each
    // marked object gets back its own colour.
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    Orvo::UiImage& bystander = Image(grey);
    Orvo::UiImage& first = Image(Red);
    Orvo::UiImage& second = Image(Green);
    Orvo::UiImage& otherId = Image(Red);
    // Two objects share id 7 and start with different colours, so a revert that gave both the same
    // original would show on the second one. The object with id 8 shows that a marker alone is not
    // enough and that its id has to match.
    for (auto [image, id] : {std::pair{&first, 7}, std::pair{&second, 7}, std::pair{&otherId, 8}}) {
        auto& marker = image->sceneObject().AddComponent<ColorSchemeTargetMarker>();
        marker.target = image;
        marker.id = id;
    }
    auto marked = Scheme(SchemeType::UiImage, &bystander, 7, {Preset("Blue", {Blue})});
    marked->Apply(marked->Presets()[0]);
    EXPECT_EQ(first.color(), Blue);
    EXPECT_EQ(second.color(), Blue);
    EXPECT_EQ(otherId.color(), Red);
    EXPECT_EQ(bystander.color(), grey);
    ASSERT_TRUE(marked->originalPreset.has_value());
    // This preset holds one object's colours, Red from the first marked image. The second image
    // still gets Green back below, so its original has to be kept apart from this preset.
    EXPECT_EQ(marked->originalPreset->Colors, std::vector<Color>{Red})
        << "the originals are the marked object's";
    marked->RevertChanges();
    EXPECT_EQ(first.color(), Red);
    EXPECT_EQ(second.color(), Green);
}

TEST_F(ColorSchemeEditorTest, WidgetAppliesTheFirstPresetOnItsFirstUpdateAndEditsTheChosenSlot) {
    Orvo::SceneObject& lineObject = engine.CreateObject("Line");
    Orvo::LineRenderer& line = lineObject.AddComponent<Orvo::LineRenderer>();
    Orvo::UiImage& image = Image(Red);
    Scheme(SchemeType::UiImage, &image, 0, {Preset("Only", {Blue})});
    Scheme(SchemeType::LineRenderer, &line, 0, {Preset("A", {Red, Green}), Preset("B", {Blue, Blue})});
    std::vector<int> reported;
    Modules::DevMenu::BaseDevContent page;
    // The colour argument is ignored; only the ids are collected, to tell which scheme an edit is
    // reported for.
    page.AddColorSchemeWidget([&](Color, int id) { reported.push_back(id); });
    Modules::DevMenu::DevMenuManager::Initialize(page);
    // Index 0 is the opacity slider that the page brings along, so the first widget added is at
    // index 1.
    auto& widget = *page.Widgets[1]->InstantiatedWidget()->GetComponent<UIColorSchemesWidget>();
    // The menu is opened before the frame is stepped, as the first preset is expected from the
    // widget's first update and not from Initialize.
    Modules::DevMenu::DevCanvas::Instance()->ShowDevMenuIfHidden();
    Step();

    EXPECT_EQ(image.color(), Blue) << "one preset: applied at the first update";
    EXPECT_FALSE(widget.presetsList->sceneObject().activeSelf());
    EXPECT_FALSE(widget.gradientImage->sceneObject().activeSelf());

    // Choosing the scheme with two presets applies its preset 0 at once, so the line starts with
    // Red. Two presets bring up the preset list, and the two colours of a line bring up the
    // gradient strip.
    widget.schemesList->SetValue(1);
    EXPECT_EQ(line.style.startColor, Red);
    EXPECT_TRUE(widget.presetsList->sceneObject().activeSelf());
    EXPECT_EQ(widget.propertiesList->options(), (std::vector<std::string>{"StartColor", "EndColor"}));
    EXPECT_TRUE(widget.gradientImage->sceneObject().activeSelf());
    ASSERT_NE(widget.gradientImage->texture(), nullptr);
    EXPECT_EQ(widget.gradientImage->texture()->width(), 256);

    widget.propertiesList->SetValue(1);
    widget.OnColorChanged(Blue);
    EXPECT_EQ(line.style.endColor, Blue);
    EXPECT_EQ(reported, std::vector<int>{1}) << "the callback hears the scheme's id";
    widget.revertButton->onClick.Invoke();
    // White is the line's end colour from before preset A wrote Green and the edit wrote Blue. The
    // revert goes past both of them, not back to the preset's colour.
    EXPECT_EQ(line.style.endColor, Color::white());
}

// The storage exists here but has no schemes. The view is still created, so the widget keeps its
// place on the page, and it is only switched off.
TEST_F(ColorSchemeEditorTest, WidgetIsHiddenWithoutSchemes) {
    Modules::DevMenu::BaseDevContent page;
    page.AddColorSchemeWidget();
    Modules::DevMenu::DevMenuManager::Initialize(page);
    EXPECT_FALSE(page.Widgets[1]->InstantiatedWidget()->activeSelf());
}

TEST(ShaderUtilsTest, GradientTextureSamplesEachColumnFromItsLeftEdge) {
    Orvo::Gradient gradient({{Color{0, 0, 0, 1}, 0}, {Color{1, 1, 1, 1}, 1}}, {{1, 0}, {1, 1}});
    auto texture = Modules::UaMenu::ShaderUtils::GenerateTextureFromGradient(gradient, 4, 2);
    ASSERT_NE(texture, nullptr);
    // Column x is sampled at x / width, so four columns read the ramp at 0, 0.25, 0.5 and 0.75:
    // 0.25 * 255 = 63.75, about 64. Dividing by width - 1 would give 0, 85, 170 and 255 instead.
    // The tolerance of 1 leaves room for either way of rounding.
    const int expected[] = {0, 64, 128, 191};
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            EXPECT_NEAR(texture->GetPixel(x, y).r, expected[x], 1) << x;
    // A width of zero yields null, not an empty texture, so callers have to check the result.
    EXPECT_EQ(Modules::UaMenu::ShaderUtils::GenerateTextureFromGradient(gradient, 0, 8), nullptr);
}

} // namespace
