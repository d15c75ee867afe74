#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

#include <cstddef>
#include <type_traits>

namespace Modules::General {

// The owner a scheduled call belongs to: compared by identity, never called. A scene object or component
// target also reads as empty once it is destroyed, so its calls stop instead of reaching a dead receiver.
// A polymorphic target is known by its whole object, so `this` seen through different bases is one target;
// inside a base class's destructor that object is gone, so a base that unschedules itself there passes its
// own address as a `const void*` both times.
// Made on any thread; IsEmpty belongs on the main thread.
class SchedulerTarget {
public:
    SchedulerTarget() = default;
    SchedulerTarget(std::nullptr_t) {}

    template <class T>
    SchedulerTarget(T* target) {
        if (!target)
            return;
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_polymorphic_v<U>) {
            // The whole object's address, so a target seen through different bases is one target.
            identity = dynamic_cast<const void*>(target);
            if constexpr (std::is_base_of_v<Orvo::Object, U>)
                SetEngineObject(const_cast<U*>(target));
            else if (auto* object = dynamic_cast<const Orvo::Object*>(target))
                SetEngineObject(const_cast<Orvo::Object*>(object));
        } else {
            identity = static_cast<const void*>(target);
        }
    }
    template <class T>
    SchedulerTarget(T& target) : SchedulerTarget(&target) {}

    bool IsEmpty() const { return !identity || (isEngineObject && !engineObject); }
    const void* Identity() const { return identity; }

    friend bool operator==(const SchedulerTarget& a, const SchedulerTarget& b) {
        return a.identity == b.identity;
    }

private:
    // Reads only the object's own handle fields, so a worker thread may do it.
    void SetEngineObject(Orvo::Object* object) {
        engineObject = Orvo::Ref<Orvo::Object>(object);
        isEngineObject = true;
    }

    const void* identity = nullptr;
    Orvo::Ref<Orvo::Object> engineObject;
    bool isEngineObject = false;
};

} // namespace Modules::General
