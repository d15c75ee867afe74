#include "engine/ui/UiLabel.h"

#include "engine/render/Texture.h"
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
    float oneLine = label.preferredWidth();
    EXPECT_GT(oneLine, 120.0f);
    float wrapped = label.preferredHeight();
    label.SetWrap(false);
    EXPECT_GT(wrapped, label.preferredHeight() * 2.5f);

    UiLabel& fitted = MakeLabel("A rather long caption", {150, 30});
    fitted.SetBestFit(true, 8, 40);
    fitted.SetWrap(false);
    EXPECT_LT(fitted.resolvedFontSize(), 40);
    EXPECT_GE(fitted.resolvedFontSize(), 8);
    EXPECT_LE(fitted.RenderedTexture()->width(), 151);
}

TEST_F(UiLabelTest, AlphaChangesKeepTheTextureAndColourChangesRenderAgain) {
    UiLabel& label = MakeLabel("Fade");
    Step();
    std::shared_ptr<Texture> first = label.RenderedTexture();
    label.SetColor({1, 1, 1, 0.5f});
    Step();
    EXPECT_EQ(label.RenderedTexture(), first);
    label.SetColor({1, 0, 0, 0.5f});
    Step();
    EXPECT_NE(label.RenderedTexture(), first);
}

} // namespace
