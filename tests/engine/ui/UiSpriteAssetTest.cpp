/*
 * Checks how sprite sheets, JSON tables that cut one texture into named frames, are loaded,
 * refused and referred to by path. The fixture writes a PNG and several tables into a temporary
 * folder and makes it the content root, so the loads go through the same resource paths as real
 * content. The tests then read a good sheet, expect null and a logged reason for bad ones, and
 * carry sprite and sheet references through a template, an instance and a copy of that instance.
 */
#include "engine/ui/UiSpriteAsset.h"

#include "engine/base/LogCapture.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/scene/FieldTableCheck.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TempDir.h"

#include <fstream>

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

// A content folder with a 64x32 sheet of two frames and a few broken tables.
struct UiSpriteAssetTest : UiFixture {
    TestSupport::TempDir dir{"ui_sprite_asset"};
    // Taken before the constructor body changes the root, so that the destructor can put the old
    // one back.
    std::filesystem::path previous = Resources::contentRoot();

    UiSpriteAssetTest() {
        // The template below names its components by type name, so the UI types are registered
        // first.
        RegisterUiTypes();
        // Write opens files but does not create folders, so this one has to exist before the first
        // call.
        std::filesystem::create_directories(dir.path() / "sheets");
        Image image;
        image.width = 64;
        image.height = 32;
        image.pixels.assign(64 * 32, Color32(255, 255, 255, 255));
        std::string error;
        EXPECT_TRUE(SavePng((dir.path() / "sheets" / "Ui.png").string(), image, error)) << error;
        // The one valid sheet. Both frames fit into 64x32: Panel covers x 0 to 32, Dot x 32 to 48
        // and y 8 to 24. Only Dot gives a pivot and only Panel a border.
        Write("sheets/UiSheet.json", R"({"texture": "sheets/Ui", "pixelsPerUnit": 50, "frames": [
            {"name": "Panel", "rect": {"x": 0, "y": 0, "width": 32, "height": 32},
             "border": {"left": 8, "bottom": 6, "right": 8, "top": 10}},
            {"name": "Dot", "rect": {"x": 32, "y": 8, "width": 16, "height": 16}, "pivot": {"x": 0.5, "y": 0}}]})");
        // The frame starts at 40 and is 32 wide, so it ends at 72, past the texture's 64.
        Write("sheets/Outside.json", R"({"texture": "sheets/Ui", "frames": [
            {"name": "Wide", "rect": {"x": 40, "y": 0, "width": 32, "height": 32}}]})");
        Write("sheets/Twice.json", R"({"texture": "sheets/Ui", "frames": [
            {"name": "A", "rect": {"x": 0, "y": 0, "width": 8, "height": 8}},
            {"name": "A", "rect": {"x": 8, "y": 0, "width": 8, "height": 8}}]})");
        Write("sheets/NoTexture.json", R"({"texture": "sheets/Missing", "frames": []})");
        // The text stops inside the frames array, so it is not valid JSON.
        Write("sheets/Broken.json", R"({"texture": "sheets/Ui", "frames": [)");
        Resources::SetContentRoot(dir.path());
    }
    // The content root outlives the fixture, so a later test would otherwise look into this
    // folder. The body runs before the members are destroyed, so the root has moved away by the
    // time dir goes.
    ~UiSpriteAssetTest() override { Resources::SetContentRoot(previous); }

    // The path is relative to the temporary folder. The stream is a temporary that closes at the
    // end of the statement, so the text is on disk when the call returns.
    void Write(const std::string& path, const std::string& text) { std::ofstream(dir.path() / path) << text; }
};

} // namespace

TEST_F(UiSpriteAssetTest, ASheetReadsItsFramesWithBordersAndPivots) {
    auto sheet = UiSpriteAsset::Load("sheets/UiSheet");
    ASSERT_NE(sheet, nullptr);
    // Compares pointers, not contents: a second load of the same path must give the same sheet
    // object.
    EXPECT_EQ(sheet, UiSpriteAsset::Load("sheets/UiSheet")) << "loaded once";
    ASSERT_EQ(sheet->sprites.size(), 2u);
    EXPECT_EQ(sheet->IndexOf("Dot"), 1);
    EXPECT_EQ(sheet->IndexOf("Nothing"), -1);
    auto panel = sheet->Find("Panel");
    ASSERT_NE(panel, nullptr);
    // The order is left, bottom, right, top, as in the JSON.
    EXPECT_EQ(panel->border, (SpriteBorder{8, 6, 8, 10}));
    EXPECT_FLOAT_EQ(panel->pixelsPerUnit, 50.0f);
    EXPECT_EQ(panel->texture->width(), 64);
    auto dot = sheet->Find("Dot");
    EXPECT_EQ(dot->rect, Rect(32, 8, 16, 16));
    EXPECT_EQ(dot->pivot, Vector2(0.5f, 0.0f));
    EXPECT_EQ(dot->texture, panel->texture) << "frames share the sheet's texture";
}

TEST_F(UiSpriteAssetTest, BrokenSheetsAreRefusedWithTheReason) {
    // Pairs a sheet path, given without the .json its file has, with a piece of the message its
    // refusal must log. The last path has no file at all.
    struct Case {
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"sheets/Outside", "'Wide' lies outside its texture"},
        {"sheets/Twice", "'A' is named twice"},
        {"sheets/NoTexture", "'sheets/Missing' is not in the content"},
        {"sheets/Broken", "cannot be loaded"},
        {"sheets/Absent", "not found in the content"},
    };
    for (const Case& c : cases) {
        // Created anew for each case, so a message logged for an earlier sheet cannot satisfy a
        // later check.
        LogCapture log;
        EXPECT_EQ(UiSpriteAsset::Load(c.path), nullptr) << c.path;
        EXPECT_TRUE(log.Contains(c.reason)) << c.path;
    }
}

TEST_F(UiSpriteAssetTest, TemplatesNameSheetFramesForImagesAndSheetsForLabels) {
    // An image names a single frame as sheet path, '#', frame name, while a label names the whole
    // sheet and picks frames by name within its text. The fields checked on the copy are given
    // explicitly here.
    const char* screen = R"({"name": "Screen", "components": [{"type": "UiRect"}, {"type": "UiCanvas"}],
      "children": [
        {"name": "Back", "components": [{"type": "UiRect"},
          {"type": "UiImage", "fields": {"sprite": "sheets/UiSheet#Panel", "type": "Sliced", "fillCenter": false,
                                         "pixelsPerUnitMultiplier": 2}}]},
        {"name": "Timer", "components": [{"type": "UiRect"},
          {"type": "UiImage", "fields": {"type": "Filled", "fillMethod": "Radial360", "fillAmount": 0.4,
                                         "fillOrigin": 2, "fillClockwise": false}}]},
        {"name": "Price", "components": [{"type": "UiRect"},
          {"type": "UiLabel", "fields": {"text": "5 <sprite name=\"Dot\">", "spriteAsset": "sheets/UiSheet"}}]}
      ]})";
    std::string error;
    auto t = Template::Parse(screen, "Screen", error);
    ASSERT_NE(t, nullptr) << error;
    SceneObject* built = Instantiate(*t);
    ASSERT_NE(built, nullptr);
    // Copied through the field tables, as a pool does: the frame and the sheet are named by path again.
    SceneObject& copy = Instantiate(*built);
    UiImage* back = copy.transform().Find("Back")->GetComponent<UiImage>();
    ASSERT_NE(back->sprite(), nullptr);
    // Pointer equality again: the copy must refer to the frame inside the loaded sheet, not to a
    // duplicate with equal values.
    EXPECT_EQ(back->sprite(), UiSpriteAsset::Load("sheets/UiSheet")->Find("Panel"));
    EXPECT_EQ(back->type(), UiImageType::Sliced);
    EXPECT_FALSE(back->fillCenter());
    EXPECT_FLOAT_EQ(back->pixelsPerUnitMultiplier(), 2.0f);
    // Writing the fields turns the sprite back into the path it was read from, which is what lets
    // a copy find it.
    EXPECT_EQ(WriteFields(*back)["sprite"], "sheets/UiSheet#Panel");
    UiImage* timer = copy.transform().Find("Timer")->GetComponent<UiImage>();
    EXPECT_EQ(timer->fillMethod(), UiFillMethod::Radial360);
    EXPECT_FLOAT_EQ(timer->fillAmount(), 0.4f);
    EXPECT_EQ(timer->fillOrigin(), 2);
    EXPECT_FALSE(timer->fillClockwise());
    UiLabel* price = copy.transform().Find("Price")->GetComponent<UiLabel>();
    ASSERT_NE(price->spriteAsset(), nullptr);
    EXPECT_EQ(price->spriteAsset()->path, "sheets/UiSheet");

    // A sheet made in code cannot be named: the copy says so rather than losing the icons quietly.
    price->SetSpriteAsset(std::make_shared<UiSpriteAsset>());
    EXPECT_THROW(Instantiate(price->sceneObject()), std::logic_error);

    LogCapture log;
    // The sheet itself loads, only the frame name is unknown; the result is null with a logged
    // message, not an exception.
    EXPECT_EQ(LoadUiSprite("sheets/UiSheet#Nothing"), nullptr);
    EXPECT_TRUE(log.Contains("is not a frame of its sheet"));
}
