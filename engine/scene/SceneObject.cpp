/*
 * Keeps the state of one node in the object tree: its components, its activation and its place in
 * the list that owns it. Attaching a component clears the lookup cache and notes a structure
 * change; a behaviour is also registered with the Engine and, on an active object, activated.
 * Detach takes the owning pointer out of whichever list SiblingList finds. Physics messages go
 * through SendToBehaviours, which passes over behaviours that are not active and enabled.
 */
#include "engine/scene/SceneObject.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/HierarchyChanges.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Orvo {

SceneObject::SceneObject(std::string name, Scene& scene) : objectName(std::move(name)), owningScene(&scene) {
    auto t = std::unique_ptr<Transform>(new Transform());
    t->owner = this;
    transformComponent = t.get();
    components.push_back(std::move(t));
}

SceneObject::~SceneObject() {
    // Children first, so nothing below outlives the transform it hangs from.
    children.clear();
    lookupCache.clear();
    components.clear();
}

Engine& SceneObject::engine() const {
    return owningScene->engine();
}

void SceneObject::SetActive(bool value) {
    if (active == value)
        return;
    active = value;
    NoteStructureChange();
    if (!destroying)
        engine().ActivationChanged(*this);
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer " + std::to_string(layer) + " of '" + objectName + "' is outside 0..31");
        return;
    }
    if (layer != layerIndex)
        NoteLayerChange();
    layerIndex = layer;
}

Component& SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner = this;
    components.push_back(std::move(component));
    // Misses are cached as well, so an earlier lookup of this type would go on giving null.
    // Clearing before OnAttached lets that callback find the new component.
    lookupCache.clear();
    NoteStructureChange();
    c.OnAttached();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        b->objectActive = hierarchyActive;
        Engine& e = engine();
        e.RegisterBehaviour(*b);
        if (hierarchyActive && !destroying)
            e.Activate(*b);
    }
    return c;
}

// Changes this object alone and calls no callbacks: the copy of the state in its behaviours is
// refreshed, while its children keep theirs.
void SceneObject::SetHierarchyActive(bool value) {
    hierarchyActive = value;
    NoteStructureChange();
    for (const auto& c : components)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()))
            b->objectActive = value;
}

std::vector<Behaviour*> SceneObject::Behaviours() const {
    std::vector<Behaviour*> result;
    CollectComponents(result);
    return result;
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() {
    return parent ? parent->children : owningScene->roots;
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
    auto& list = SiblingList();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == this) {
            // Moved out before the erase, which would otherwise destroy this object in the middle
            // of its own call.
            std::unique_ptr<SceneObject> owned = std::move(*it);
            list.erase(it);
            NoteStructureChange();
            return owned;
        }
    return nullptr;
}

void SceneObject::CollectSubtree(std::vector<SceneObject*>& out) {
    out.push_back(this);
    for (const auto& child : children)
        child->CollectSubtree(out);
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    owningScene = scene;
    for (const auto& child : children)
        child->SetSceneRecursive(scene);
}

template <class F>
void SceneObject::SendToBehaviours(const char* what, F&& call) {
    if (!hierarchyActive)
        return;
    // Handles, because a callback may destroy this object or its other components.
    std::vector<Ref<Behaviour>> targets;
    for (Behaviour* b : Behaviours())
        targets.emplace_back(b);
    for (const Ref<Behaviour>& r : targets) {
        // Tested again before each call, since an earlier callback may also have disabled this
        // behaviour or switched the object off.
        Behaviour* b = r.Get();
        if (b && b->isActiveAndEnabled())
            Engine::Guard(*b, what, [&] { call(*b); });
    }
}

void SceneObject::SendCollisionEnter(const Collision& collision) {
    SendToBehaviours("OnCollisionEnter", [&](Behaviour& b) { b.OnCollisionEnter(collision); });
}

void SceneObject::SendCollisionExit(const Collision& collision) {
    SendToBehaviours("OnCollisionExit", [&](Behaviour& b) { b.OnCollisionExit(collision); });
}

void SceneObject::SendTriggerEnter(Collider& other) {
    SendToBehaviours("OnTriggerEnter", [&](Behaviour& b) { b.OnTriggerEnter(other); });
}

void SceneObject::SendTriggerExit(Collider& other) {
    SendToBehaviours("OnTriggerExit", [&](Behaviour& b) { b.OnTriggerExit(other); });
}

} // namespace Orvo
