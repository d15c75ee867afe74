/*
 * Draws meshes and full-target copies through OpenGL, creating device objects the first time they
 * are needed. Buffers and textures hang on the slot of the mesh or texture they belong to and are
 * refilled when its version moves on, while linked programs are cached here per shader and pass. A
 * frame starts with the screen size, each camera then sets target, viewport, matrices and
 * lighting, and the draws that follow read those stored values. The framebuffer in use is tracked
 * in a member, so that creating a render target midway can put it back.
 */
#include "engine/render/GLRenderDevice.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <GL/glew.h>

#include <map>
#include <unordered_map>

namespace Orvo {

namespace {

// Device objects die with their mesh or texture; once the device is gone the context may be too, so a
// late release leaves the names alone.
using AliveFlag = std::shared_ptr<bool>;

// What a mesh slot holds: one vertex array with its two buffers, the mesh version they were filled
// from, and the index range of each submesh within the shared index buffer.
struct GLMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    uint64_t version = 0;
    std::vector<std::pair<size_t, size_t>> subMeshes; // offset, count in indices
};

// What a texture slot holds. Framebuffer and depth buffer stay 0 for plain textures, and the
// version stays 0 for render targets, whose pixels are never uploaded.
struct GLTexture {
    GLuint texture = 0;
    uint64_t version = 0;
    GLuint framebuffer = 0; // render targets
    GLuint depthBuffer = 0;
};

// One linked shader pass. `failed` marks a pass that did not build, so it is neither compiled nor
// logged again on every draw.
struct GLProgram {
    GLuint program = 0;
    bool failed = false;
    std::unordered_map<std::string, GLint> locations;

    // Misses are cached too: a uniform the program lacks is stored as -1, so the driver is asked
    // once per name. This holds because a program is linked only once, and linking is what assigns
    // locations.
    GLint Location(const std::string& name) {
        auto it = locations.find(name);
        if (it != locations.end())
            return it->second;
        GLint loc = glGetUniformLocation(program, name.c_str());
        locations.emplace(name, loc);
        return loc;
    }
};

// Returns 0 on failure with the driver's message in `log`, at most 2047 characters of it; the
// shader object is already deleted then, so the caller has nothing to release.
GLuint Compile(GLenum kind, const std::string& source, std::string& log) {
    GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buffer[2048] = {};
        glGetShaderInfoLog(s, sizeof(buffer) - 1, nullptr, buffer);
        log = buffer;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// The matrix goes up untransposed, so `m` has to be in column-major order. It lands in the program
// currently in use, hence Use comes first.
void UploadMatrix(GLint loc, const Mat4& m) {
    if (loc >= 0)
        glUniformMatrix4fv(loc, 1, GL_FALSE, m.m);
}

class GLRenderDevice final : public RenderDevice {
public:
    GLRenderDevice() : alive(std::make_shared<bool>(true)) {
        // Two units is the width of clip space, from -1 to 1, so under the identity matrices set
        // in Copy the quad fills the viewport.
        copyQuad = Primitives::Quad({2.0f, 2.0f});
        copyQuad.name = "copy quad";
    }
    // Clearing the flag tells the deleters of meshes and textures that outlive the device to free
    // only their own records and make no GL calls. The members, `copyQuad` among them, are
    // destroyed after this body and already see it cleared.
    ~GLRenderDevice() override {
        for (auto& [key, p] : programs)
            if (p.program)
                glDeleteProgram(p.program);
        *alive = false;
    }

    const char* Name() const override { return "opengl"; }
    bool IsHeadless() const override { return false; }

    void BeginFrame(int width, int height) override {
        screenWidth = width;
        screenHeight = height;
        BindTarget(nullptr);
        glViewport(0, 0, width, height);
        // Clockwise triangles count as front faces, the opposite of OpenGL's default; the cull
        // modes in ApplyState depend on it.
        glFrontFace(GL_CW);
    }
    void EndFrame() override { BindTarget(nullptr); }

    // Builds the device objects right away instead of at the first bind or sample; a target that
    // already has them is left as it is.
    void CreateRenderTarget(RenderTarget& target) override { Prepare(target); }

    void BeginCamera(const CameraPass& pass) override {
        BindTarget(pass.target);
        // The casts drop fractions, so a viewport 682.5 pixels wide becomes 682.
        GLint x = static_cast<GLint>(pass.viewport.x), y = static_cast<GLint>(pass.viewport.y);
        GLsizei w = static_cast<GLsizei>(pass.viewport.width), h = static_cast<GLsizei>(pass.viewport.height);
        glViewport(x, y, w, h);
        if (pass.clearFlags != CameraClear::Nothing) {
            // A camera drawing into part of the target clears only that part.
            glEnable(GL_SCISSOR_TEST);
            glScissor(x, y, w, h);
            // glClear obeys the write masks, and the last pass drawn may have switched depth
            // writing off; without this the depth buffer would keep its old contents.
            glDepthMask(GL_TRUE);
            GLbitfield bits = GL_DEPTH_BUFFER_BIT;
            if (pass.clearFlags == CameraClear::SolidColor) {
                Color c = pass.backgroundColor;
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                glClearColor(c.r, c.g, c.b, c.a);
                bits |= GL_COLOR_BUFFER_BIT;
            }
            glClear(bits);
            // The scissor would otherwise go on clipping later draws and copies to this camera's
            // rectangle.
            glDisable(GL_SCISSOR_TEST);
        }
        // Kept for the draws that follow, as a draw call brings only its own object matrix.
        view = pass.worldToView;
        projection = pass.projection;
        lighting = pass.lighting;
    }

    void EndCamera() override {}

    // Draws one submesh with one shader pass. A missing mesh or material, an index out of range,
    // an empty submesh or a pass that does not build skips the call silently, apart from the one
    // log line for the failed build.
    void Draw(const DrawCall& call) override {
        if (!call.mesh || !call.material)
            return;
        const Shader* shader = call.material->shader();
        if (call.pass < 0 || call.pass >= shader->passCount())
            return;
        // The upload comes before the submesh check because it is what fills the list of index
        // ranges.
        GLMesh* mesh = Upload(*call.mesh);
        if (!mesh || call.subMesh < 0 || call.subMesh >= static_cast<int>(mesh->subMeshes.size()))
            return;
        auto [offset, count] = mesh->subMeshes[call.subMesh];
        if (count == 0)
            return;
        GLProgram* program = Use(*shader, call.pass);
        if (!program)
            return;
        ApplyState(shader->passes[call.pass]);
        SetTransforms(*program, call.objectToWorld, view, projection);
        SetMaterial(*program, *call.material, call.mainTexture);
        glBindVertexArray(mesh->vao);
        // The offset is counted in indices but GL wants bytes: a submesh starting at index 6 is
        // read from byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(offset * sizeof(uint32_t)));
        glBindVertexArray(0);
    }

    // Runs one shader pass over a whole target, with `source` standing in for "_MainTex"; a null
    // destination means the screen. The destination stays bound afterwards, and its full size
    // replaces the camera's viewport.
    void Copy(const Texture& source, RenderTarget* destination, const Material& material, int pass) override {
        const Shader* shader = material.shader();
        if (pass < 0 || pass >= shader->passCount())
            return;
        GLProgram* program = Use(*shader, pass);
        // Program and quad are fetched before anything is bound, so a pass that does not build
        // leaves target and viewport untouched.
        GLMesh* quad = Upload(copyQuad);
        if (!program || !quad)
            return;
        BindTarget(destination);
        int w = destination ? destination->width() : screenWidth;
        int h = destination ? destination->height() : screenHeight;
        glViewport(0, 0, w, h);
        ApplyState(shader->passes[pass]);
        // Overrides the cull mode the pass just set, so the quad is drawn whichever way it faces.
        glDisable(GL_CULL_FACE);
        SetTransforms(*program, Mat4::identity(), Mat4::identity(), Mat4::identity());
        SetMaterial(*program, material, &source);
        // Lets a shader step to neighbouring pixels: a 256x128 source gives (1/256, 1/128, 256,
        // 128).
        GLint texel = program->Location("_MainTex_TexelSize");
        if (texel >= 0)
            glUniform4f(texel, 1.0f / source.width(), 1.0f / source.height(),
                        static_cast<float>(source.width()), static_cast<float>(source.height()));
        glBindVertexArray(quad->vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quad->subMeshes[0].second), GL_UNSIGNED_INT,
                       nullptr);
        glBindVertexArray(0);
    }

    // Reads the back buffer into `out`. GL returns the bottom row first, which is the row order
    // images use here, so no flip is needed.
    bool ReadScreen(Image& out) override {
        if (screenWidth <= 0 || screenHeight <= 0)
            return false;
        // Binds the screen directly, and the tracked name is set to 0 below to match; otherwise a
        // later restore in Prepare would bring back a target that is no longer bound.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        out.width = screenWidth;
        out.height = screenHeight;
        out.pixels.assign(static_cast<size_t>(screenWidth) * screenHeight, Color32());
        glReadPixels(0, 0, screenWidth, screenHeight, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
        boundFramebuffer = 0;
        return glGetError() == GL_NO_ERROR;
    }

private:
    // Gives null when the slot is empty or was filled by another device, whose object names mean
    // nothing here. The slot does not record its type, so callers must ask for GLMesh on a mesh
    // and GLTexture on a texture.
    template <typename T>
    T* SlotData(const DeviceSlot& slot) const {
        return slot.owner == this ? static_cast<T*>(slot.data.get()) : nullptr;
    }

    // Returns the texture's device record, creating it on first use. A plain texture gets only a
    // name and its sampling settings here, and Sample adds the pixels; a render target gets its
    // storage and framebuffer at once.
    GLTexture* Prepare(const Texture& texture) {
        if (GLTexture* t = SlotData<GLTexture>(texture.slot))
            return t;
        // The deleter holds the flag weakly, since it may run long after the device is gone. It
        // deletes GL objects only while the flag still exists and is true, and frees the record in
        // either case.
        std::weak_ptr<bool> weak = alive;
        auto data = std::shared_ptr<GLTexture>(new GLTexture(), [weak](GLTexture* t) {
            auto flag = weak.lock();
            if (flag && *flag) {
                glDeleteTextures(1, &t->texture);
                if (t->framebuffer)
                    glDeleteFramebuffers(1, &t->framebuffer);
                if (t->depthBuffer)
                    glDeleteRenderbuffers(1, &t->depthBuffer);
            }
            delete t;
        });
        glGenTextures(1, &data->texture);
        glBindTexture(GL_TEXTURE_2D, data->texture);
        GLint filter = texture.filterMode == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
        GLint wrap = texture.wrapMode == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        if (texture.IsRenderTarget()) {
            const auto& target = static_cast<const RenderTarget&>(texture);
            // The null pointer reserves storage without filling it, which is why the new target is
            // cleared further down.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width(), target.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
            glGenFramebuffers(1, &data->framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, data->framebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, data->texture, 0);
            if (target.hasDepth()) {
                glGenRenderbuffers(1, &data->depthBuffer);
                glBindRenderbuffer(GL_RENDERBUFFER, data->depthBuffer);
                // Up to 16 bits asks for a 16-bit depth buffer, anything above for 24 bits; a
                // request for 32 therefore gets 24.
                GLenum format = target.depthBits() <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24;
                glRenderbufferStorage(GL_RENDERBUFFER, format, target.width(), target.height());
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                          data->depthBuffer);
            }
            // An incomplete framebuffer is logged but still stored in the slot, so the message
            // appears once and not on every use.
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
                Log::Error("render target " + std::to_string(target.width()) + "x" +
                           std::to_string(target.height()) + " is not usable on this GPU");
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT | (target.hasDepth() ? GL_DEPTH_BUFFER_BIT : 0));
            // A target can be created while a draw is binding its textures, so the framebuffer
            // being drawn into must come back, or the rest of that draw would land in the new
            // target.
            glBindFramebuffer(GL_FRAMEBUFFER, boundFramebuffer);
        }
        texture.slot.owner = this;
        texture.slot.data = data;
        return data.get();
    }

    // Returns a texture name ready for sampling. A texture's version starts at 1 and the record's
    // at 0, so a new record is always filled on first use; after that only an edit uploads again.
    // Reading the image here is also what decodes a PNG that has not been read yet.
    GLuint Sample(const Texture& texture) {
        GLTexture* t = Prepare(texture);
        if (!texture.IsRenderTarget() && t->version != texture.Version()) {
            const Image& image = texture.image();
            glBindTexture(GL_TEXTURE_2D, t->texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // Storage is specified anew on each upload, so an image that was replaced by one of
            // another size needs no extra handling.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         image.pixels.data());
            t->version = texture.Version();
        }
        return t->texture;
    }

    // Framebuffer changes for drawing go through here to keep `boundFramebuffer` true. A target
    // without device objects gets them first.
    void BindTarget(RenderTarget* target) {
        boundFramebuffer = target ? Prepare(*target)->framebuffer : 0;
        glBindFramebuffer(GL_FRAMEBUFFER, boundFramebuffer);
    }

    // Returns the mesh's device record with its buffers up to date. When the versions match
    // nothing is sent; otherwise all vertices and indices are packed and uploaded again, even for
    // a small edit.
    GLMesh* Upload(const Mesh& mesh) {
        GLMesh* m = SlotData<GLMesh>(mesh.slot);
        if (!m) {
            std::weak_ptr<bool> weak = alive;
            auto data = std::shared_ptr<GLMesh>(new GLMesh(), [weak](GLMesh* g) {
                auto flag = weak.lock();
                if (flag && *flag) {
                    glDeleteBuffers(1, &g->vertexBuffer);
                    glDeleteBuffers(1, &g->indexBuffer);
                    glDeleteVertexArrays(1, &g->vao);
                }
                delete g;
            });
            glGenVertexArrays(1, &data->vao);
            glGenBuffers(1, &data->vertexBuffer);
            glGenBuffers(1, &data->indexBuffer);
            mesh.slot.owner = this;
            mesh.slot.data = data;
            m = data.get();
        }
        if (m->version == mesh.Version())
            return m;

        // Interleaved: position 3, normal 3, uv 2, colour 4.
        const auto& v = mesh.vertices();
        const auto& n = mesh.normals();
        const auto& uv = mesh.uv();
        const auto& c = mesh.colors();
        std::vector<float> data;
        data.reserve(v.size() * 12);
        for (size_t i = 0; i < v.size(); ++i) {
            // Shorter attribute arrays are filled up per vertex: a backward normal, zero uv and
            // white. A mesh without colours is thus not tinted by a shader that multiplies by
            // them.
            Vector3 normal = i < n.size() ? n[i] : Vector3::back();
            Vector2 t = i < uv.size() ? uv[i] : Vector2();
            Color col = i < c.size() ? c[i] : Color::white();
            data.insert(data.end(), {v[i].x, v[i].y, v[i].z, normal.x, normal.y, normal.z, t.x, t.y, col.r,
                                     col.g, col.b, col.a});
        }
        std::vector<uint32_t> indices;
        m->subMeshes.clear();
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const auto& tri = mesh.GetTriangles(s);
            // All submeshes share one index buffer. With 6 and 3 indices the ranges are (0, 6) and
            // (6, 3).
            m->subMeshes.emplace_back(indices.size(), tri.size());
            indices.insert(indices.end(), tri.begin(), tri.end());
        }
        // The vertex array must be bound before the index buffer and the attribute pointers,
        // because it records both; drawing later binds nothing else.
        glBindVertexArray(m->vao);
        glBindBuffer(GL_ARRAY_BUFFER, m->vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_DYNAMIC_DRAW);
        const GLsizei stride = 12 * sizeof(float);
        // Attribute slots 0 to 3 are position, normal, uv and colour, starting at bytes 0, 12, 24
        // and 32 of a 48-byte vertex. Vertex shaders must use the same slots, and the packing loop
        // above the same order.
        const int sizes[4] = {3, 3, 2, 4};
        size_t offset = 0;
        for (GLuint a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset));
            offset += sizes[a] * sizeof(float);
        }
        glBindVertexArray(0);
        m->version = mesh.Version();
        return m;
    }

    // Makes the program for a shader pass current, building it on first use, or returns null if it
    // does not build. The pointer stays valid while other programs are added, as map entries do
    // not move.
    GLProgram* Use(const Shader& shader, int pass) {
        GLProgram& p = programs[{&shader, pass}];
        if (p.failed)
            return nullptr;
        if (!p.program) {
            const ShaderPass& sp = shader.passes[pass];
            std::string log;
            GLuint vs = Compile(GL_VERTEX_SHADER, sp.vertexSource, log);
            // The fragment stage is skipped once the vertex stage fails, so `log` keeps the first
            // error.
            GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, sp.fragmentSource, log) : 0;
            if (vs && fs) {
                p.program = glCreateProgram();
                glAttachShader(p.program, vs);
                glAttachShader(p.program, fs);
                glLinkProgram(p.program);
                GLint ok = 0;
                glGetProgramiv(p.program, GL_LINK_STATUS, &ok);
                if (!ok) {
                    char buffer[2048] = {};
                    glGetProgramInfoLog(p.program, sizeof(buffer) - 1, nullptr, buffer);
                    log = buffer;
                    glDeleteProgram(p.program);
                    p.program = 0;
                }
            }
            // A linked program no longer needs its shader objects. While attached they are only
            // marked, and GL frees them together with the program.
            if (vs)
                glDeleteShader(vs);
            if (fs)
                glDeleteShader(fs);
            if (!p.program) {
                p.failed = true;
                Log::Error("shader " + shader.name + " pass " + std::to_string(pass) +
                           " does not build: " + log);
                return nullptr;
            }
        }
        glUseProgram(p.program);
        return &p;
    }

    // Sets depth, cull and blend state in full for every pass, so nothing carries over from the
    // draw before.
    void ApplyState(const ShaderPass& pass) {
        if (pass.depthTest)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        // Equal depth passes, so a second pass over the same geometry is not rejected by the depth
        // the first one wrote.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(pass.depthWrite ? GL_TRUE : GL_FALSE);
        switch (pass.cull) {
        case CullMode::Back:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            break;
        case CullMode::Front:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
            break;
        case CullMode::Off:
            glDisable(GL_CULL_FACE);
            break;
        }
        switch (pass.blend) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha gets its own factors so that coverage adds up in a render target: 0.5 drawn
            // over 0.5 leaves 0.75, where the colour factors would give 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // The source is scaled by its alpha and added, and the destination is never darkened,
            // so the order of additive draws matters little.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        }
    }

    // Sends matrices and lighting to the current program, skipping uniforms it does not have.
    // Copies pass identity matrices but still receive the last camera's lighting.
    void SetTransforms(GLProgram& p, const Mat4& model, const Mat4& worldToView, const Mat4& proj) {
        UploadMatrix(p.Location("_ObjectToWorld"), model);
        UploadMatrix(p.Location("_WorldToView"), worldToView);
        UploadMatrix(p.Location("_Projection"), proj);
        GLint normalLoc = p.Location("_NormalMatrix");
        if (normalLoc >= 0) {
            // Normals need the inverse transpose to stay perpendicular under uneven scale:
            // stretching x by 2 scales a normal's x by 0.5. The inverse is worked out only for
            // shaders that read it.
            Mat4 n = model.Inverse().Transpose();
            // Takes the upper left 3x3 part, leaving out indices 3, 7 and 11 to 15, which hold the
            // translation and the last row.
            float m3[9] = {n.m[0], n.m[1], n.m[2], n.m[4], n.m[5], n.m[6], n.m[8], n.m[9], n.m[10]};
            glUniformMatrix3fv(normalLoc, 1, GL_FALSE, m3);
        }
        GLint loc = p.Location("_LightDirection");
        if (loc >= 0)
            glUniform3f(loc, lighting.direction.x, lighting.direction.y, lighting.direction.z);
        if ((loc = p.Location("_LightColor")) >= 0)
            glUniform4f(loc, lighting.color.r, lighting.color.g, lighting.color.b, lighting.color.a);
        if ((loc = p.Location("_AmbientColor")) >= 0)
            glUniform4f(loc, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b, lighting.ambient.a);
    }

    // Shader defaults first, then what the material set. `mainTexture` replaces "_MainTex" (copies).
    void SetMaterial(GLProgram& p, const Material& material, const Texture* mainTexture) {
        int unit = 0;
        auto bindTexture = [&](GLint loc, const Texture& t) {
            // The unit is selected before Sample runs, because creating or uploading a texture
            // binds it to the active unit and would otherwise replace one bound for an earlier
            // property.
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, Sample(t));
            glUniform1i(loc, unit);
            ++unit;
        };
        for (const ShaderProperty& prop : material.shader()->properties) {
            // Arrays are looked up by their first element, the name under which GL lists them.
            GLint loc = prop.type == ShaderPropertyType::FloatArray ? p.Location(prop.name + "[0]")
                                                                    : p.Location(prop.name);
            if (loc < 0)
                continue;
            switch (prop.type) {
            case ShaderPropertyType::Float:
                glUniform1f(loc, material.GetFloat(prop.name));
                break;
            case ShaderPropertyType::Color: {
                Color c = material.GetColor(prop.name);
                glUniform4f(loc, c.r, c.g, c.b, c.a);
                break;
            }
            case ShaderPropertyType::Texture: {
                std::shared_ptr<Texture> t = material.GetTexture(prop.name);
                const Texture* use = (mainTexture && prop.name == "_MainTex") ? mainTexture : t.get();
                // An unset texture falls back to white, so multiplying by it changes nothing.
                bindTexture(loc, use ? *use : *Texture::White());
                break;
            }
            case ShaderPropertyType::FloatArray: {
                std::vector<float> values = material.GetFloatArray(prop.name);
                GLint size = 0;
                GLenum type = 0;
                // The uniform's declared length bounds what is sent; missing values are zero.
                GLuint index = 0;
                std::string arrayName = prop.name + "[0]";
                const char* names[] = {arrayName.c_str()};
                glGetUniformIndices(p.program, 1, names, &index);
                if (index != GL_INVALID_INDEX) {
                    glGetActiveUniform(p.program, index, 0, nullptr, &size, &type, nullptr);
                    // Fits the list to the shader's array: with a declared length of 4, the values
                    // 1, 2 go up as 1, 2, 0, 0, and a longer list is cut. The zeros also overwrite
                    // what an earlier material left in this program.
                    values.resize(static_cast<size_t>(size), 0.0f);
                    glUniform1fv(loc, size, values.data());
                }
                break;
            }
            }
        }
        // Values the shader does not declare but reads all the same.
        for (const auto& [name, value] : material.values()) {
            // Declared properties were sent above; skipping them here also keeps a copy's source
            // from being replaced by the material's own "_MainTex".
            if (material.shader()->FindProperty(name))
                continue;
            GLint loc = p.Location(name);
            if (loc < 0)
                continue;
            if (const float* f = std::get_if<float>(&value))
                glUniform1f(loc, *f);
            else if (const Color* c = std::get_if<Color>(&value))
                glUniform4f(loc, c->r, c->g, c->b, c->a);
            else if (const auto* t = std::get_if<std::shared_ptr<Texture>>(&value))
                bindTexture(loc, *t ? **t : *Texture::White());
            else if (const auto* a = std::get_if<std::vector<float>>(&value))
                glUniform1fv(loc, static_cast<GLsizei>(a->size()), a->data());
        }
        // Back to unit 0, so texture work outside this method does not disturb the higher units.
        glActiveTexture(GL_TEXTURE0);
    }

    AliveFlag alive;
    Mesh copyQuad;
    // Keyed by shader address and pass index, as each pass links to a program of its own.
    std::map<std::pair<const Shader*, int>, GLProgram> programs;
    GLuint boundFramebuffer = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    Mat4 view;
    Mat4 projection;
    Lighting lighting;
};

} // namespace

std::unique_ptr<RenderDevice> CreateGLRenderDevice(std::string& error) {
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) {
        error = "no OpenGL context is current";
        return nullptr;
    }
    // Contexts before 3.0 do not know these two queries and leave the zeros in place, so they fail
    // the version check as well.
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major < 3 || (major == 3 && minor < 3)) {
        error =
            std::string("OpenGL 3.3 is needed, the context offers ") + reinterpret_cast<const char*>(version);
        return nullptr;
    }
    return std::make_unique<GLRenderDevice>();
}

} // namespace Orvo
