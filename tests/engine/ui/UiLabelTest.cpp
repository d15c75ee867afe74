/*
 * Checks how UiLabel measures and draws text by comparing labels with each other and counting
 * pixels in the textures they render. Sizes are largely compared rather than fixed, so the checks
 * do not hang on one font's exact metrics. Flat green and red icons let the sprite tests tell an
 * icon from the text by colour. A value wanted from before a change is read before the setter
 * runs, because the next measurement already reflects it.
 */
#include "engine/ui/UiLabel.h"

#include "engine/render/Texture.h"
#include "engine/ui/UiSpriteAsset.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

struct UiLabelTest : UiFixture {
    UiLabel& MakeLabel(const std::string& text, Vector2 size = {400, 100}) {
        UiLabel& label = MakeRect("Label", nullptr, {}, size).sceneObject().AddComponent<UiLabel>();
        label.SetText(text);
        return label;
    }
    // Counts pixels over half opaque, so the faint edges of smoothed glyphs are left out; the
    // comparison adds 0 or 1 per pixel.
    static int InkedPixels(const Texture& t) {
        int n = 0;
        for (const Color32& p : t.image().pixels)
            n += p.a > 128;
        return n;
    }
};

TEST_F(UiLabelTest, MeasuresAndRendersLatinAndCyrillicText) {
    ASSERT_NE(UiFont::Default(), nullptr);
    UiLabel& latin = MakeLabel("Hello");
    UiLabel& cyrillic = MakeLabel("Привет");
    EXPECT_GT(latin.preferredWidth(), 20.0f);
    EXPECT_GT(latin.preferredHeight(), 10.0f);
    EXPECT_GT(cyrillic.preferredWidth(), 20.0f);
    auto texture = cyrillic.RenderedTexture();
    ASSERT_NE(texture, nullptr);
    // Real glyphs, not empty boxes: a fair share of the picture is inked, and unlike the Latin word.
    EXPECT_GT(InkedPixels(*texture), 100);
    EXPECT_NE(InkedPixels(*texture), InkedPixels(*latin.RenderedTexture()));
}

TEST_F(UiLabelTest, RichTextTagsChangeTheLookAndUnknownTagsStayAsText) {
    UiLabel& plain = MakeLabel("abc");
    UiLabel& bold = MakeLabel("<b>abc</b>");
    UiLabel& big = MakeLabel("<size=48>abc</size>");
    UiLabel& unknown = MakeLabel("<x>abc");
    UiLabel& off = MakeLabel("<b>abc</b>");
    // With rich text off, the seven characters of the two tags are measured as text, which makes
    // this label wider than the bold one.
    off.SetRichText(false);
    EXPECT_GT(bold.preferredWidth(), plain.preferredWidth());
    EXPECT_GT(big.preferredHeight(), plain.preferredHeight() * 1.5f);
    EXPECT_GT(unknown.preferredWidth(), plain.preferredWidth());
    EXPECT_GT(off.preferredWidth(), bold.preferredWidth());

    UiLabel& red = MakeLabel("<color=#FF0000>ab</color>");
    auto texture = red.RenderedTexture();
    ASSERT_NE(texture, nullptr);
    bool foundRed = false;
    for (const Color32& p : texture->image().pixels)
        foundRed = foundRed || (p.a > 200 && p.r > 200 && p.g < 50 && p.b < 50);
    EXPECT_TRUE(foundRed);
}

TEST_F(UiLabelTest, WrapsAtTheRectangleWidthAndBestFitShrinks) {
    UiLabel& label = MakeLabel("one two three four five six seven", {120, 400});
    // The preferred width is that of the unwrapped text, so it exceeds the 120-unit rectangle even
    // while wrapping is on.
    float oneLine = label.preferredWidth();
    EXPECT_GT(oneLine, 120.0f);
    // Read before wrapping is turned off; over 2.5 times the single line's height means the text
    // took about three lines or more.
    float wrapped = label.preferredHeight();
    label.SetWrap(false);
    EXPECT_GT(wrapped, label.preferredHeight() * 2.5f);

    UiLabel& fitted = MakeLabel("A rather long caption", {150, 30});
    fitted.SetBestFit(true, 8, 40);
    fitted.SetWrap(false);
    EXPECT_LT(fitted.resolvedFontSize(), 40);
    EXPECT_GE(fitted.resolvedFontSize(), 8);
    // One pixel beyond the 150-unit width is allowed for rounding.
    EXPECT_LE(fitted.RenderedTexture()->width(), 151);
}

TEST_F(UiLabelTest, AlphaChangesKeepTheTextureAndColourChangesRenderAgain) {
    UiLabel& label = MakeLabel("Fade");
    Step();
    // Holding the pointer keeps the first texture alive, so a new one cannot reuse its address and
    // pass for it in the comparisons.
    std::shared_ptr<Texture> first = label.RenderedTexture();
    // Relies on a label starting out white, so that alpha is the only thing that changes here.
    label.SetColor({1, 1, 1, 0.5f});
    Step();
    EXPECT_EQ(label.RenderedTexture(), first);
    label.SetColor({1, 0, 0, 0.5f});
    Step();
    EXPECT_NE(label.RenderedTexture(), first);
}

} // namespace

namespace {

// A sheet of two flat 64-pixel icons: "Gem" green, "Star" red.
std::shared_ptr<UiSpriteAsset> TwoIconSheet() {
    Image image;
    image.width = 128;
    image.height = 64;
    image.pixels.resize(128 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
            image.SetPixel(x, y, x < 64 ? Color32(0, 255, 0, 255) : Color32(255, 0, 0, 255));
    auto texture = std::make_shared<Texture>(std::move(image));
    auto sheet = std::make_shared<UiSpriteAsset>();
    sheet->name = "Icons";
    // Both sprites are cut from one texture; the order here sets the indices, Gem 0 and Star 1,
    // which the sprite=1 tag depends on.
    for (auto [name, x] : {std::pair{"Gem", 0.0f}, std::pair{"Star", 64.0f}}) {
        auto s = Sprite::Create(texture, Rect(x, 0, 64, 64));
        s->name = name;
        sheet->sprites.push_back(s);
    }
    return sheet;
}

int CountPixels(const Texture& t, bool (*match)(Color32)) {
    int n = 0;
    for (const Color32& p : t.image().pixels)
        n += match(p);
    return n;
}

// White text fails this because its red and blue are high too, and the limits leave out blended
// edge pixels.
bool IsGreen(Color32 p) {
    return p.a > 200 && p.g > 200 && p.r < 60 && p.b < 60;
}
bool IsRed(Color32 p) {
    return p.a > 200 && p.r > 200 && p.g < 60 && p.b < 60;
}

} // namespace

TEST_F(UiLabelTest, InlineIconsComeFromTheSheetByNameOrIndex) {
    auto sheet = TwoIconSheet();
    UiLabel& plain = MakeLabel("x y");
    UiLabel& named = MakeLabel("x <sprite name=\"Gem\"> y");
    UiLabel& indexed = MakeLabel("x <sprite=1> y");
    UiLabel& missing = MakeLabel("x <sprite name=\"Coin\"> y");
    for (UiLabel* l : {&plain, &named, &indexed, &missing})
        l->SetSpriteAsset(sheet);

    // An icon's box is a little over the font's size, square like its sprite, and takes room in the line.
    float iconRoom = named.preferredWidth() - plain.preferredWidth();
    // The named label has two spaces to the plain one's one, so the extra room is the icon,
    // round(31.2) = 31, plus one space, got as the width of "x y" less that of "xy".
    EXPECT_NEAR(iconRoom, std::round(24 * 1.3f) + plain.preferredWidth() - MakeLabel("xy").preferredWidth(),
                2.0f);
    EXPECT_LE(named.preferredHeight(), plain.preferredHeight() * 1.25f)
        << "a line with an icon is barely taller";

    // The reference lasts only as long as the label keeps this texture, so the label is left
    // unchanged until the counts are done.
    const Texture& gem = *named.RenderedTexture();
    int icon = static_cast<int>(std::round(24 * 1.3f));
    // Three quarters of the 31 by 31 box is 720 pixels, which leaves some for blended edges.
    EXPECT_GT(CountPixels(gem, IsGreen), icon * icon * 3 / 4) << "the icon is drawn in its own colours";
    EXPECT_EQ(CountPixels(gem, IsRed), 0);
    EXPECT_GT(CountPixels(*indexed.RenderedTexture(), IsRed), icon * icon * 3 / 4);

    // A name the sheet lacks draws nothing and is not shown as text either.
    EXPECT_NEAR(missing.preferredWidth(), MakeLabel("x  y").preferredWidth(), 0.5f);
    EXPECT_EQ(CountPixels(*missing.RenderedTexture(), IsGreen), 0);
    // Without a sheet the tag goes the same way; a malformed one stays text.
    UiLabel& noSheet = MakeLabel("x <sprite name=\"Gem\"> y");
    EXPECT_NEAR(noSheet.preferredWidth(), MakeLabel("x  y").preferredWidth(), 0.5f);
    UiLabel& malformed = MakeLabel("x <sprite name=> y");
    EXPECT_GT(malformed.preferredWidth(), noSheet.preferredWidth() + 20.0f);

    // Given the sheet later, the label lays out again.
    float before = noSheet.preferredWidth();
    noSheet.SetSpriteAsset(sheet);
    EXPECT_GT(noSheet.preferredWidth(), before + 15.0f);
}

TEST_F(UiLabelTest, TintedIconsTakeTheTextColourAndIconsWrapWithTheirWord) {
    auto sheet = TwoIconSheet();
    UiLabel& tinted = MakeLabel("<color=#0000FF>a<sprite name=\"Gem\" tint=1></color>");
    tinted.SetSpriteAsset(sheet);
    const Texture& t = *tinted.RenderedTexture();
    EXPECT_EQ(CountPixels(t, IsGreen), 0);
    // Green times blue is black: the icon keeps its shape but takes the text's colour channels.
    int dark = 0;
    for (const Color32& p : t.image().pixels)
        dark += p.a > 200 && p.r < 30 && p.g < 30 && p.b < 30;
    EXPECT_GT(dark, 300);

    // "12" glued to its icon moves to the next line with it rather than leaving the icon alone.
    UiLabel& price = MakeLabel("Buy for 12<sprite name=\"Gem\">", {10, 100});
    price.SetSpriteAsset(sheet);
    UiLabel& reference = MakeLabel("Buy for 12", {10, 100});
    // The 10-unit width breaks both texts wherever they may break, so near-equal heights mean no
    // extra line; 6 units let the icon make its own line a little taller.
    EXPECT_NEAR(price.preferredHeight(), reference.preferredHeight(), 6.0f)
        << "no line of its own for the icon";
}
