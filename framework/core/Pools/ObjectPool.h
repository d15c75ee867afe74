#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace Orvo {
class SceneObject;
class Template;
class Transform;
} // namespace Orvo

namespace Modules::General::Obsolete {

// Parked copies of one template, inactive at a far-away spot, last in first out. The template is a live scene
// object (`protoform`) or a template asset (`protoformAsset`, built into the active scene). Main thread only.
class ObjectPool : public Orvo::Behaviour {
public:
    using PreAction = std::function<void(Orvo::SceneObject&)>;

    static constexpr Orvo::Vector3 POOL_POSITION{0.0f, 0.0f, -1000.0f};

    Orvo::Ref<Orvo::SceneObject> protoform;
    std::shared_ptr<const Orvo::Template> protoformAsset;
    Orvo::Ref<Orvo::Transform> Parent;
    int preInstantiateCount = 0;
    bool autoExtend = false;
    int currentCount = 0;

    // Parks a copy. A copy that is parked already stays parked once.
    virtual void Push(Orvo::SceneObject& go);
    // A parked copy made active, or a new copy when empty and extending; null when empty and not extending,
    // or when a template asset cannot be built (its error is logged). `preAction` sees the copy before the
    // pool callbacks run.
    virtual Orvo::SceneObject* Pop(const PreAction& preAction = nullptr);
    virtual int GetObjectsCount();
    int GetStackLength() const { return static_cast<int>(stack.size()); }
    // Takes a parked copy off the stack with no other step; null when empty.
    Orvo::SceneObject* PopObjectForUnload();
    // Throws std::logic_error "Missing protoform in pool : <name>" without a template, std::runtime_error
    // when a template asset cannot be built.
    virtual Orvo::SceneObject& CreateNewObject();

protected:
    void Start() override { OnStarted(); }
    virtual void OnStarted();
    virtual void PushObject(Orvo::SceneObject& go);
    virtual Orvo::SceneObject* PopObject();

private:
    std::vector<Orvo::Ref<Orvo::SceneObject>> stack;
};

} // namespace Modules::General::Obsolete
