#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace Orvo {

class Object;
class SceneObject;
class Transform;

// One value a clip curve gives, ready to be written.
struct ClipValue {
    Object* target = nullptr; // the component, or the scene object for Active
    const ClipCurve* curve = nullptr;
    float value = 0.0f;

    // The same value of the same object (what a cross-fade blends).
    bool SameSlot(const ClipValue& other) const {
        return target == other.target && curve->channel == other.curve->channel &&
               curve->materialProperty == other.curve->materialProperty;
    }
    // On/off values switch; the rest blend.
    bool IsSwitch() const {
        return curve->channel == ClipChannel::Active || curve->channel == ClipChannel::Enabled;
    }
    void Apply() const;
    // What the target holds now in this value's place.
    float Read() const;
};

// A clip's curves bound to the objects below one animated object: what each curve's path and component
// name at the time of binding. Holds handles, so a bound object that is destroyed is skipped. Main thread
// only.
class ClipBindings {
public:
    // A curve whose path or component is missing is left out and reported through `problem`.
    void Bind(const AnimationClip* clip, SceneObject& root,
              const std::function<void(const std::string&)>& problem);
    void Clear() { bound.clear(); }
    // Appends every bound curve's value at clip time `time` (seconds).
    void Sample(float time, std::vector<ClipValue>& out) const;

private:
    struct Bound {
        const ClipCurve* curve;
        Ref<Object> target;
    };
    std::vector<Bound> bound;
};

// Writes one step's clip values, each transform's position, rotation and scale at most once. It remembers the
// Euler angles it gave each rotation: read back through the quaternion, a rotation may come back as other,
// equal angles (x 120 as x 60, y 180, z 180), and writing one angle into those would turn the object.
class ClipWriter {
public:
    void Write(const std::vector<ClipValue>& values);

private:
    struct Hint {
        Ref<Transform> transform;
        Quaternion written;
        Vector3 euler;
    };
    Vector3 EulerOf(Transform& t) const;
    std::vector<Hint> hints;
};

} // namespace Orvo
