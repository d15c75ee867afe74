/*
 * Connects the curves of an animation clip to live scene objects and writes the sampled numbers
 * into them. Bind resolves each curve's path and component once, so Sample only evaluates curves
 * and appends ClipValue records to a list the caller owns. ClipWriter::Write takes such a list,
 * gathers position, rotation and scale per transform and hands the other channels to
 * ClipValue::Apply. Read is the counterpart of Apply and returns what a target holds at present.
 * The records carry raw pointers to targets and curves, so they must be used before the objects or
 * the clip go away.
 */
#include "engine/anim/ClipBindings.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <typeinfo>

namespace Orvo {

namespace {

// Turns a channel into an element index by its distance from the first channel of its group, so
// PositionZ against PositionX gives 2. This needs the enumerators of a group to stay consecutive,
// in x, y, z or r, g, b, a order.
int Index(ClipChannel channel, ClipChannel first) {
    return static_cast<int>(channel) - static_cast<int>(first);
}

// The component a curve names on `object`; null with `why` filled when there is none.
Object* FindTarget(SceneObject& object, const ClipCurve& curve, std::string& why) {
    const std::string& kind = curve.component;
    Component* found = nullptr;
    if (kind == "SceneObject")
        return &object;
    if (kind == "Transform")
        return &object.transform();
    if (kind == "UiRect")
        found = object.GetComponent<UiRect>();
    else if (kind == "Renderer")
        found = object.GetComponent<Renderer>();
    else if (kind == "UiGraphic")
        found = object.GetComponent<UiGraphic>();
    else if (kind == "Behaviour")
        found = object.GetComponent<Behaviour>();
    else if (const ComponentType* type = TypeRegistry::Global().Find(kind)) {
        // The type must match exactly: a component of a class derived from the named type is
        // passed over. With several of the same type, the first one in the list is taken.
        for (Component* c : object.GetComponents<Component>())
            if (typeid(*c) == *type->type) {
                found = c;
                break;
            }
    } else {
        why = "there is no component type '" + kind + "'";
        return nullptr;
    }
    if (!found) {
        why = "'" + object.name() + "' has no " + kind;
        return nullptr;
    }
    // A component can exist and still lack the animated property, such as a colour channel on a
    // component that is no UiGraphic. Read and Apply use their casts to UiGraphic and Renderer
    // without a null test, so such a curve has to be turned away here.
    bool fits = true;
    switch (curve.channel) {
    case ClipChannel::Enabled:
        fits = dynamic_cast<Behaviour*>(found) != nullptr;
        break;
    case ClipChannel::ColorR:
    case ClipChannel::ColorG:
    case ClipChannel::ColorB:
    case ClipChannel::ColorA:
        fits = dynamic_cast<UiGraphic*>(found) != nullptr;
        break;
    case ClipChannel::MaterialFloat:
    case ClipChannel::MaterialColorR:
    case ClipChannel::MaterialColorG:
    case ClipChannel::MaterialColorB:
    case ClipChannel::MaterialColorA:
        fits = dynamic_cast<Renderer*>(found) != nullptr;
        break;
    default:
        break;
    }
    if (!fits) {
        why = "the " + kind + " of '" + object.name() + "' has no '" + curve.property + "'";
        return nullptr;
    }
    return found;
}

} // namespace

// Replaces earlier bindings; a null clip leaves the set empty. The entries point into
// clip->curves, so the clip must stay alive and its curve list unchanged until the next Bind or
// Clear.
void ClipBindings::Bind(const AnimationClip* clip, SceneObject& root,
                        const std::function<void(const std::string&)>& problem) {
    bound.clear();
    if (!clip)
        return;
    for (const ClipCurve& curve : clip->curves) {
        Transform* at = curve.path.empty() ? &root.transform() : root.transform().Find(curve.path);
        std::string why;
        Object* target = nullptr;
        if (!at)
            why = "'" + root.name() + "' has nothing at '" + curve.path + "'";
        else
            target = FindTarget(at->sceneObject(), curve, why);
        if (!target) {
            if (problem)
                problem("clip '" + clip->name + "' animates '" + curve.property + "' of '" + curve.path +
                        "', but " + why);
            continue;
        }
        bound.push_back({&curve, Ref<Object>(target)});
    }
}

// Keeps what `out` already holds, so several clips can be sampled into one list. Targets gone
// since Bind add nothing, so the number of appended values can differ from one call to the next.
void ClipBindings::Sample(float time, std::vector<ClipValue>& out) const {
    for (const Bound& b : bound)
        if (Object* target = b.target.Get())
            out.push_back({target, b.curve, b.curve->curve.Evaluate(time)});
}

float ClipValue::Read() const {
    const ClipChannel channel = curve->channel;
    auto* component = static_cast<Component*>(target);
    switch (channel) {
    case ClipChannel::PositionX:
    case ClipChannel::PositionY:
    case ClipChannel::PositionZ:
        return static_cast<Transform*>(target)->localPosition()[Index(channel, ClipChannel::PositionX)];
    case ClipChannel::RotationX:
    case ClipChannel::RotationY:
    case ClipChannel::RotationZ:
        return static_cast<Transform*>(target)->localEulerAngles()[Index(channel, ClipChannel::RotationX)];
    case ClipChannel::ScaleX:
    case ClipChannel::ScaleY:
    case ClipChannel::ScaleZ:
        return static_cast<Transform*>(target)->localScale()[Index(channel, ClipChannel::ScaleX)];
    case ClipChannel::Active:
        return static_cast<SceneObject*>(target)->activeSelf() ? 1.0f : 0.0f;
    case ClipChannel::Enabled:
        return dynamic_cast<Behaviour*>(component)->enabled() ? 1.0f : 0.0f;
    case ClipChannel::ColorR:
    case ClipChannel::ColorG:
    case ClipChannel::ColorB:
    case ClipChannel::ColorA:
        return dynamic_cast<UiGraphic*>(component)->color()[Index(channel, ClipChannel::ColorR)];
    case ClipChannel::MaterialFloat:
    case ClipChannel::MaterialColorR:
    case ClipChannel::MaterialColorG:
    case ClipChannel::MaterialColorB:
    case ClipChannel::MaterialColorA: {
        // The first material stands for all: the clip writes them alike.
        auto* r = dynamic_cast<Renderer*>(component);
        Material* m = r->material();
        if (!m)
            return 0.0f;
        if (channel == ClipChannel::MaterialFloat)
            return m->GetFloat(curve->materialProperty);
        return m->GetColor(curve->materialProperty)[Index(channel, ClipChannel::MaterialColorR)];
    }
    case ClipChannel::AnchoredPositionX:
    case ClipChannel::AnchoredPositionY:
        return static_cast<UiRect*>(component)
            ->anchoredPosition()[Index(channel, ClipChannel::AnchoredPositionX)];
    case ClipChannel::SizeDeltaX:
    case ClipChannel::SizeDeltaY:
        return static_cast<UiRect*>(component)->sizeDelta()[Index(channel, ClipChannel::SizeDeltaX)];
    }
    return 0.0f;
}

// Gives the angles last written only while the transform still has the rotation they produced; if
// other code has turned it since, the current angles are read instead. Example: a clip drives only
// x, from 100 to 120. The hint gives (100, 0, 0), which becomes (120, 0, 0). Read back as the
// equal (80, 180, 180), it would become (120, 180, 180), which is the same rotation as (60, 0, 0).
Vector3 ClipWriter::EulerOf(Transform& t) const {
    for (const Hint& h : hints)
        if (h.transform.Get() == &t && h.written == t.localRotation())
            return h.euler;
    return t.localEulerAngles();
}

void ClipWriter::Write(const std::vector<ClipValue>& values) {
    struct Pose {
        Transform* transform;
        Vector3 position, euler, scale;
        bool moved = false, turned = false, scaled = false;
    };
    std::vector<Pose> poses;
    for (const ClipValue& v : values) {
        ClipChannel channel = v.curve->channel;
        // Relies on the enum order: position, rotation and scale come first and end at ScaleZ.
        // Later channels take effect at once, before the gathered transforms are written below.
        if (channel > ClipChannel::ScaleZ) {
            v.Apply();
            continue;
        }
        auto* t = static_cast<Transform*>(v.target);
        auto it = std::find_if(poses.begin(), poses.end(), [t](const Pose& p) { return p.transform == t; });
        if (it == poses.end()) {
            // Starts from the transform's present pose, so an axis without a curve keeps its
            // value. When two values name the same slot, the later one overwrites the earlier in
            // this record.
            poses.push_back({t, t->localPosition(), EulerOf(*t), t->localScale()});
            it = poses.end() - 1;
        }
        if (channel <= ClipChannel::PositionZ) {
            it->position[Index(channel, ClipChannel::PositionX)] = v.value;
            it->moved = true;
        } else if (channel <= ClipChannel::RotationZ) {
            it->euler[Index(channel, ClipChannel::RotationX)] = v.value;
            it->turned = true;
        } else {
            it->scale[Index(channel, ClipChannel::ScaleX)] = v.value;
            it->scaled = true;
        }
    }
    // Forgets transforms that have been destroyed; otherwise the list would keep growing as
    // animated objects come and go.
    std::erase_if(hints, [](const Hint& h) { return !h.transform.Get(); });
    for (const Pose& p : poses) {
        if (p.moved)
            p.transform->SetLocalPosition(p.position);
        if (p.scaled)
            p.transform->SetLocalScale(p.scale);
        if (!p.turned)
            continue;
        p.transform->SetLocalEulerAngles(p.euler);
        auto hint = std::find_if(hints.begin(), hints.end(),
                                 [&p](const Hint& h) { return h.transform.Get() == p.transform; });
        // The rotation is read back after the write rather than computed from the angles, because
        // EulerOf compares it for equality with what the transform itself returns.
        if (hint == hints.end())
            hints.push_back({Ref<Transform>(p.transform), p.transform->localRotation(), p.euler});
        else
            *hint = {Ref<Transform>(p.transform), p.transform->localRotation(), p.euler};
    }
}

// The vector and colour cases read the whole value, replace one element and write it back, so the
// other elements stay as they are.
void ClipValue::Apply() const {
    const ClipChannel channel = curve->channel;
    switch (channel) {
    case ClipChannel::PositionX:
    case ClipChannel::PositionY:
    case ClipChannel::PositionZ: {
        auto* t = static_cast<Transform*>(target);
        Vector3 v = t->localPosition();
        v[Index(channel, ClipChannel::PositionX)] = value;
        t->SetLocalPosition(v);
        return;
    }
    case ClipChannel::RotationX:
    case ClipChannel::RotationY:
    case ClipChannel::RotationZ: {
        auto* t = static_cast<Transform*>(target);
        Vector3 v = t->localEulerAngles();
        v[Index(channel, ClipChannel::RotationX)] = value;
        t->SetLocalEulerAngles(v);
        return;
    }
    case ClipChannel::ScaleX:
    case ClipChannel::ScaleY:
    case ClipChannel::ScaleZ: {
        auto* t = static_cast<Transform*>(target);
        Vector3 v = t->localScale();
        v[Index(channel, ClipChannel::ScaleX)] = value;
        t->SetLocalScale(v);
        return;
    }
    case ClipChannel::Active: {
        auto* o = static_cast<SceneObject*>(target);
        // Counts 0.5 and above as on, so 0.5 activates and 0.49 deactivates. SetActive is called
        // only on a change, since the same value may be applied step after step.
        if (o->activeSelf() != (value >= 0.5f))
            o->SetActive(value >= 0.5f);
        return;
    }
    case ClipChannel::Enabled: {
        auto* b = dynamic_cast<Behaviour*>(static_cast<Component*>(target));
        if (b && b->enabled() != (value >= 0.5f))
            b->SetEnabled(value >= 0.5f);
        return;
    }
    case ClipChannel::ColorR:
    case ClipChannel::ColorG:
    case ClipChannel::ColorB:
    case ClipChannel::ColorA: {
        auto* g = dynamic_cast<UiGraphic*>(static_cast<Component*>(target));
        Color c = g->color();
        c[Index(channel, ClipChannel::ColorR)] = value;
        g->SetColor(c);
        return;
    }
    case ClipChannel::MaterialFloat:
    case ClipChannel::MaterialColorR:
    case ClipChannel::MaterialColorG:
    case ClipChannel::MaterialColorB:
    case ClipChannel::MaterialColorA: {
        auto* r = dynamic_cast<Renderer*>(static_cast<Component*>(target));
        // The renderer's own copies, so an animated cannon does not light up every cannon.
        for (Material* m : r->GetMaterials()) {
            if (channel == ClipChannel::MaterialFloat) {
                m->SetFloat(curve->materialProperty, value);
            } else {
                // Read per material, so copies that differ keep their own other channels while the
                // animated one becomes equal in them all.
                Color c = m->GetColor(curve->materialProperty);
                c[Index(channel, ClipChannel::MaterialColorR)] = value;
                m->SetColor(curve->materialProperty, c);
            }
        }
        return;
    }
    case ClipChannel::AnchoredPositionX:
    case ClipChannel::AnchoredPositionY: {
        auto* rect = static_cast<UiRect*>(static_cast<Component*>(target));
        Vector2 v = rect->anchoredPosition();
        v[Index(channel, ClipChannel::AnchoredPositionX)] = value;
        rect->SetAnchoredPosition(v);
        return;
    }
    case ClipChannel::SizeDeltaX:
    case ClipChannel::SizeDeltaY: {
        auto* rect = static_cast<UiRect*>(static_cast<Component*>(target));
        Vector2 v = rect->sizeDelta();
        v[Index(channel, ClipChannel::SizeDeltaX)] = value;
        rect->SetSizeDelta(v);
        return;
    }
    }
}

} // namespace Orvo
