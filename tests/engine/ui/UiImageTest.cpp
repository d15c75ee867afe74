#include "engine/render/Texture.h"
#include "tests/engine/ui/UiFixture.h"

#include <cmath>

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

struct UiImageTest : UiFixture {
    // A 100x100 picture at 100 pixels per unit with 20-pixel borders: one canvas unit per pixel.
    std::shared_ptr<Sprite> panel = [] {
        auto s = Sprite::Create(std::make_shared<Texture>(100, 100));
        s->border = {20, 20, 20, 20};
        return s;
    }();

    // The geometry the canvas would draw, in the element's own space (the canvas's at the centre).
    const Mesh* Draw(UiImage& image) {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        const Texture* texture = nullptr;
        if (!image.PrepareDraw(Mat4::identity(), 1.0f, nullptr, 1.0f, mesh, material, texture))
            return nullptr;
        return mesh;
    }
    static float Area(const Mesh& m) {
        float area = 0;
        const auto& v = m.vertices();
        const auto& t = m.GetTriangles();
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }
};

} // namespace

TEST_F(UiImageTest, SlicedKeepsItsBordersAndShrinksThemInASmallRectangle) {
    UiImage& image = MakeImage("Panel", nullptr, {}, {300, 60});
    image.SetSprite(panel);
    image.SetType(UiImageType::Sliced);
    const Mesh* mesh = Draw(image);
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->vertices().size(), 9u * 4u);
    // The lower-left corner piece: 20 units of the rectangle showing the sprite's 20 border pixels.
    EXPECT_EQ(mesh->vertices()[0], Vector3(-150, -30, 0));
    EXPECT_EQ(mesh->vertices()[2], Vector3(-130, -10, 0));
    EXPECT_EQ(mesh->uv()[2], Vector2(0.2f, 0.2f));
    // The middle stretches over what the borders leave.
    EXPECT_EQ(mesh->vertices()[4 * 4 + 0], Vector3(-130, -10, 0));
    EXPECT_EQ(mesh->vertices()[4 * 4 + 2], Vector3(130, 10, 0));
    EXPECT_FLOAT_EQ(Area(*mesh), 300.0f * 60.0f);

    // Smaller than its borders: they shrink alike so the corners meet; no middle row is left.
    image.rectTransform().SetSizeDelta({30, 30});
    mesh = Draw(image);
    EXPECT_EQ(mesh->vertices().size(), 4u * 4u);
    EXPECT_EQ(mesh->vertices()[2], Vector3(0, 0, 0));
    // Twice the pixels per unit halves the borders; a frame without its middle leaves a hole.
    image.rectTransform().SetSizeDelta({300, 60});
    image.SetPixelsPerUnitMultiplier(2.0f);
    image.SetFillCenter(false);
    mesh = Draw(image);
    EXPECT_EQ(mesh->vertices().size(), 8u * 4u);
    EXPECT_EQ(mesh->vertices()[2], Vector3(-140, -20, 0));
    EXPECT_FLOAT_EQ(Area(*mesh), 300.0f * 60.0f - 280.0f * 40.0f);
}

TEST_F(UiImageTest, LinearFillsShowTheirShareFromTheOrigin) {
    UiImage& image = MakeImage("Bar", nullptr, {}, {200, 40});
    image.SetSprite(Sprite::Create(panel->texture));
    image.SetType(UiImageType::Filled);
    struct Case {
        UiFillMethod method;
        int origin;
        Rect shown; // of the element's rectangle
        Rect uv;
    };
    const Case cases[] = {
        {UiFillMethod::Horizontal, 0, {-100, -20, 50, 40}, {0, 0, 0.25f, 1}},
        {UiFillMethod::Horizontal, 1, {50, -20, 50, 40}, {0.75f, 0, 0.25f, 1}},
        {UiFillMethod::Vertical, 0, {-100, -20, 200, 10}, {0, 0, 1, 0.25f}},
        {UiFillMethod::Vertical, 1, {-100, 10, 200, 10}, {0, 0.75f, 1, 0.25f}},
    };
    image.SetFillAmount(0.25f);
    for (const Case& c : cases) {
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        const Mesh* mesh = Draw(image);
        ASSERT_TRUE(mesh);
        ASSERT_EQ(mesh->vertices().size(), 4u);
        EXPECT_EQ(mesh->vertices()[0], Vector3(c.shown.x, c.shown.y, 0))
            << static_cast<int>(c.method) << c.origin;
        EXPECT_EQ(mesh->vertices()[2], Vector3(c.shown.xMax(), c.shown.yMax(), 0));
        EXPECT_EQ(mesh->uv()[0], Vector2(c.uv.x, c.uv.y));
        EXPECT_EQ(mesh->uv()[2], Vector2(c.uv.xMax(), c.uv.yMax()));
    }
    // With borders, the bar is sliced and then cut: its start keeps the rounded end.
    image.SetSprite(panel);
    image.SetFillMethod(UiFillMethod::Horizontal);
    image.SetFillOrigin(0);
    const Mesh* sliced = Draw(image);
    ASSERT_TRUE(sliced);
    // The borders fill the 40-unit height: two rows, of the left column whole and the middle one cut.
    EXPECT_EQ(sliced->vertices().size(), 4u * 4u);
    EXPECT_EQ(sliced->vertices()[2], Vector3(-80, 0, 0)) << "the corner keeps its 20 units";
    float right = -1000.0f, uRight = 0.0f;
    for (size_t i = 0; i < sliced->vertices().size(); ++i)
        if (sliced->vertices()[i].x >= right) {
            right = sliced->vertices()[i].x;
            uRight = sliced->uv()[i].x;
        }
    EXPECT_FLOAT_EQ(right, -50.0f);
    EXPECT_FLOAT_EQ(uRight, 0.2f + 30.0f / 160.0f * 0.6f);
    EXPECT_FLOAT_EQ(Area(*sliced), 50.0f * 40.0f);
    image.SetFillAmount(1.0f);
    EXPECT_EQ(Draw(image)->vertices().size(), 6u * 4u) << "full: the whole sliced bar";

    image.SetFillAmount(-1.0f);
    EXPECT_EQ(image.fillAmount(), 0.0f);
    EXPECT_EQ(Draw(image), nullptr) << "nothing left to draw";
}

TEST_F(UiImageTest, RadialFillSweepsFromItsOriginInTheChosenDirection) {
    UiImage& image = MakeImage("Timer", nullptr, {}, {100, 100});
    image.SetType(UiImageType::Filled);
    image.SetFillMethod(UiFillMethod::Radial360);
    // Area shares match the amount at every eighth, where the sweep crosses a corner or an edge's middle.
    for (float amount : {0.125f, 0.25f, 0.375f, 0.625f, 0.875f}) {
        image.SetFillAmount(amount);
        const Mesh* mesh = Draw(image);
        ASSERT_TRUE(mesh);
        EXPECT_NEAR(Area(*mesh), amount * 100.0f * 100.0f, 1e-2f) << amount;
    }
    struct Case {
        int origin;
        bool clockwise;
        Vector2 quadrant; // the signs the quarter's points keep
    };
    const Case cases[] = {
        {2, true, {1, 1}},   // from the top, clockwise: the upper right
        {2, false, {-1, 1}}, // from the top, counter-clockwise: the upper left
        {0, true, {-1, -1}}, // from the bottom, clockwise: the lower left
        {1, false, {1, 1}},  // from the right, counter-clockwise: the upper right
    };
    image.SetFillAmount(0.25f);
    for (const Case& c : cases) {
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        const Mesh* mesh = Draw(image);
        ASSERT_TRUE(mesh);
        for (const Vector3& v : mesh->vertices()) {
            EXPECT_GE(v.x * c.quadrant.x, -1e-3f) << "origin " << c.origin << (c.clockwise ? " cw" : " ccw");
            EXPECT_GE(v.y * c.quadrant.y, -1e-3f) << "origin " << c.origin << (c.clockwise ? " cw" : " ccw");
        }
        EXPECT_NEAR(Area(*mesh), 2500.0f, 1e-2f);
    }
    image.SetFillAmount(1.0f);
    EXPECT_EQ(Draw(image)->vertices().size(), 4u) << "a full sweep is the whole quad";
}
