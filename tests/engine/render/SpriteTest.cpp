/*
 * Builds sprites over a 200 by 100 texture and checks the quads they write into a mesh: corner
 * positions, texture coordinates, colours and index count.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

using namespace Orvo;

TEST(Sprite, QuadSizeComesFromPixelsPerUnitAndSitsOnThePivot) {
    auto texture = std::make_shared<Texture>(200, 100);
    struct Case {
        Vector2 pivot;
        Vector2 lo;
        Vector2 hi;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}, {1, 1}},
        {{0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, 0.5f}},
        {{0.5f, 0}, {-0.5f, 0}, {0.5f, 1}},
    };
    for (const Case& c : cases) {
        // The 100 pixel square at 100 pixels per unit gives a 1 by 1 quad. Its u range is 50/200 =
        // 0.25 to 150/200 = 0.75, whatever the pivot.
        auto sprite = Sprite::Create(texture, {50, 0, 100, 100}, c.pivot, 100.0f);
        Mesh mesh;
        sprite->BuildMesh(mesh, Color::red());
        ASSERT_EQ(mesh.vertices().size(), 4u);
        EXPECT_EQ(mesh.vertices()[0], Vector3(c.lo.x, c.lo.y, 0));
        EXPECT_EQ(mesh.vertices()[2], Vector3(c.hi.x, c.hi.y, 0));
        EXPECT_EQ(mesh.uv()[0], Vector2(0.25f, 0.0f));
        EXPECT_EQ(mesh.uv()[2], Vector2(0.75f, 1.0f));
        EXPECT_EQ(mesh.colors()[1], Color::red());
        EXPECT_EQ(mesh.indexCount(), 6u);
    }

    // No rect: the whole texture; flips mirror the texture coordinates.
    auto whole = Sprite::Create(texture, {}, {0.5f, 0.5f}, 50.0f);
    // An empty rect stands for all 200 by 100 pixels, so 50 pixels per unit give 4 by 2.
    EXPECT_EQ(whole->size(), Vector2(4, 2));
    Mesh mesh;
    whole->BuildMesh(mesh, Color::white(), true, false);
    EXPECT_EQ(mesh.uv()[0], Vector2(1, 0));
    EXPECT_EQ(mesh.uv()[1], Vector2(0, 0));
}
