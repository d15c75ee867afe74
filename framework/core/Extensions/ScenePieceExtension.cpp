/*
 * Draws a hierarchy's meshes immediately, applies layer and sorting values to whole hierarchies,
 * and drives the particle systems below an object. Render collects the mesh drawers into one
 * shared list, then issues one draw for each usable pair of submesh and material, swapping in
 * replaceShader for the duration of the draw when it is set. The layer setters share the
 * DepthFirst walk, which includes inactive objects, while the particle methods share
 * ActiveParticles, which leaves them out.
 */
#include "framework/core/Extensions/ScenePieceExtension.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/math/Mat4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Engine.h"

const Orvo::Shader* ScenePieceExtension::replaceShader = nullptr;

namespace {

// The list outlives the call so that its capacity is reused. It still holds the previous call's
// pointers, so a user must clear it before filling it.
std::vector<Orvo::MeshDrawer*>& MeshDrawers() {
    static std::vector<Orvo::MeshDrawer*> scratch;
    return scratch;
}

// Visits the object before its children. The callable is passed down as an lvalue, so one
// instance, with its captures, serves the whole walk.
template <class F>
void DepthFirst(Orvo::SceneObject& go, F&& visit) {
    visit(go);
    for (int i = 0; i < go.transform().childCount(); ++i)
        DepthFirst(go.transform().GetChild(i).sceneObject(), visit);
}

Orvo::Vector3 Scaled(Orvo::Vector3 a, Orvo::Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

} // namespace

void ScenePieceExtension::Render(const Orvo::SceneObject& go, Orvo::Vector3 position,
                                 Orvo::Quaternion rotation, Orvo::Vector3 scale) {
    Orvo::RenderSystem* renderer = go.engine().render();
    if (!renderer)
        return;
    auto& list = MeshDrawers();
    list.clear();
    FindComponentsInChildren(&go, list);
    const Orvo::Vector3 origin = go.transform().position();
    for (Orvo::MeshDrawer* part : list) {
        const Orvo::Mesh* mesh = part->mesh.get();
        if (!mesh)
            continue;
        // The part keeps its world offset from the root: with the root at x 5, the part at x 6 and
        // position x 100, it is drawn at x 101.
        const Orvo::Transform& t = part->sceneObject().transform();
        // The part's offset is added unturned by `rotation`.
        Orvo::Mat4 matrix = Orvo::Mat4::TRS(position + (t.position() - origin), rotation * t.rotation(),
                                            Scaled(scale, t.lossyScale()));
        const auto& materials = part->sharedMaterials();
        // Material i belongs to submesh i; the loop stops at the shorter of the two, so surplus
        // materials or submeshes are not drawn.
        for (int i = 0; i < static_cast<int>(materials.size()) && i < mesh->subMeshCount(); ++i) {
            Orvo::Material* material = materials[i].get();
            if (!material)
                continue;
            // The material is shared with other users, so its own shader is remembered here and
            // put back straight after the draw.
            const Orvo::Shader* own = material->shader();
            if (replaceShader)
                material->SetShader(replaceShader);
            renderer->DrawMeshNow(*mesh, matrix, *material, 0, i);
            material->SetShader(own);
        }
    }
}

void ScenePieceExtension::SetLayerRecursively(Orvo::SceneObject* go, int newLayer) {
    if (go)
        DepthFirst(*go, [&](Orvo::SceneObject& o) { o.SetLayer(newLayer); });
}

void ScenePieceExtension::SetSortingLayerRecursively(Orvo::SceneObject* go, int newLayer,
                                                     std::optional<int> newOrder) {
    if (!go)
        return;
    DepthFirst(*go, [&](Orvo::SceneObject& o) {
        // An object may carry several renderers, and each one is changed. Without newOrder their
        // existing order stays, which keeps 0 usable as a real order.
        for (Orvo::Renderer* renderer : o.GetComponents<Orvo::Renderer>()) {
            renderer->sortingLayer = newLayer;
            if (newOrder)
                renderer->sortingOrder = *newOrder;
        }
    });
}

namespace {
std::vector<Orvo::ParticleSystem*> ActiveParticles(const Orvo::SceneObject& go) {
    return go.GetComponentsInChildren<Orvo::ParticleSystem>(false);
}
} // namespace

void ScenePieceAnimationExtension::PlayFX(const Orvo::SceneObject& go) {
    for (Orvo::ParticleSystem* system : ActiveParticles(go))
        system->Play(true);
}

void ScenePieceAnimationExtension::StopFX(const Orvo::SceneObject& go, bool cleanup) {
    for (Orvo::ParticleSystem* system : ActiveParticles(go))
        system->Stop(true, cleanup ? Orvo::ParticleStopAction::StopEmittingAndClear
                                   : Orvo::ParticleStopAction::StopEmitting);
}

void ScenePieceAnimationExtension::ResetFX(const Orvo::SceneObject& go) {
    for (Orvo::ParticleSystem* system : ActiveParticles(go)) {
        // Clearing first removes the particles still alive, so that Play does not continue among
        // them.
        system->Clear(true);
        system->Play(true);
    }
}

void ScenePieceAnimationExtension::SpeedFX(const Orvo::SceneObject& go, float speed) {
    // The speed is an absolute value, not a factor: calling this twice with 2 leaves 2, not 4.
    for (Orvo::ParticleSystem* system : ActiveParticles(go))
        system->settings.simulationSpeed = speed;
}
