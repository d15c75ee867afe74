#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Orvo {

class TypeRegistry;

// Draws a sprite as a quad in its object's x-y plane, tinted by `color`, blended ("Orvo/Sprite" unless
// another material is set).
class SpriteRenderer final : public Renderer {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    SpriteRenderer();

    const std::shared_ptr<Sprite>& sprite() const { return shown; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Color color() const { return tint; }
    void SetColor(Color color);
    bool flipX() const { return flip[0]; }
    bool flipY() const { return flip[1]; }
    void SetFlipX(bool value);
    void SetFlipY(bool value);

    // The quad as it will be drawn (rebuilt after a change).
    const Mesh& mesh();

    void CollectItems(const CameraView& camera, std::vector<RenderItem>& out) override;

private:
    std::shared_ptr<Sprite> shown;
    Color tint = Color::white();
    bool flip[2] = {false, false};
    bool dirty = true;
    Mesh quad;
};

} // namespace Orvo
