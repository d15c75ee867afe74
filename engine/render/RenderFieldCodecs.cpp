/*
 * Converts between a renderer's material and the description written in scene data, naming
 * textures by content path. DescribeMaterial and SetMaterial are the two directions; both rely on
 * one cache, which finds a loaded texture by its path and, in ContentTexturePath, the path of a
 * texture.
 */
#include "engine/render/RenderFieldCodecs.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/resources/ContentAssets.h"
#include "engine/resources/Resources.h"

#include <stdexcept>

namespace Orvo::RenderFields {

namespace {

ContentAssets<Texture>& Textures() {
    static ContentAssets<Texture> textures;
    return textures;
}

} // namespace

std::shared_ptr<Texture> ContentTexture(const std::string& path) {
    if (auto known = Textures().Find(path))
        return known;
    std::optional<std::filesystem::path> file = Resources::Resolve(path);
    if (!file)
        throw JsonError("no texture '" + path + "' among the content");
    std::string error;
    std::shared_ptr<Texture> texture = Texture::LoadPng(file->string(), error);
    if (!texture)
        throw JsonError("the texture '" + path + "' could not be read: " + error);
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path becomes
    // the name.
    texture->name = path.substr(path.find_last_of('/') + 1);
    // Added only after a successful load, so a path that failed is tried again next time.
    Textures().Add(path, texture);
    return texture;
}

std::string ContentTexturePath(const std::shared_ptr<Texture>& texture, const std::string& owner) {
    if (!texture)
        return "";
    std::string path = Textures().PathOf(texture.get());
    if (path.empty())
        throw std::logic_error("cannot copy '" + owner + "': its texture '" + texture->name +
                               "' was not loaded from content");
    return path;
}

MaterialDescription DescribeMaterial(const Renderer& r) {
    MaterialDescription d;
    d.shader = "Orvo/Lit";
    if (auto m = r.sharedMaterial()) {
        if (m->shader())
            d.shader = m->shader()->name;
        d.color = m->color();
        d.texture = ContentTexturePath(m->mainTexture(), r.name());
    }
    return d;
}

// Shader and texture are looked up before the renderer is touched, so a JsonError leaves its
// material as it was.
void SetMaterial(Renderer& r, MaterialDescription d) {
    if (d.shader.empty())
        d.shader = r.sharedMaterial() && r.sharedMaterial()->shader() ? r.sharedMaterial()->shader()->name
                                                                      : "Orvo/Lit";
    if (!Shader::Find(d.shader))
        throw JsonError("unknown shader '" + d.shader + "'");
    std::shared_ptr<Texture> texture = d.texture.empty() ? nullptr : ContentTexture(d.texture);
    // What the renderer already has (its shared default, say) stays shared.
    if (const auto& m = r.sharedMaterial())
        if (m->shader() && m->shader()->name == d.shader && m->color() == d.color &&
            m->mainTexture() == texture)
            return;
    // A new material is made because the current one may be shared with other renderers, which
    // must not change along with this one.
    auto m = std::make_shared<Material>(d.shader);
    m->SetColor(d.color);
    if (texture)
        m->SetMainTexture(std::move(texture));
    r.SetSharedMaterial(std::move(m));
}

} // namespace Orvo::RenderFields
