#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Behaviour.h"

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Orvo {

class SceneObject;

// The methods clip events may call, by behaviour type and method name: the engine has no reflection over
// methods, so a behaviour that answers clip events registers them once at start-up, beside its field table:
//   ClipEventMethods::Register<CannonBase>("Shoot", &CannonBase::Shoot);
// Main thread only.
class ClipEventMethods {
public:
    using Call = std::function<void(Behaviour&, const ClipEvent&)>;

    // Registering a type's method again replaces it.
    template <class T>
    static void Register(std::string method, void (T::*member)()) {
        Add(typeid(T), std::move(method), Cast<T>([member](T& t, const ClipEvent&) { (t.*member)(); }));
    }
    template <class T>
    static void Register(std::string method, void (T::*member)(const ClipEvent&)) {
        Add(typeid(T), std::move(method), Cast<T>([member](T& t, const ClipEvent& e) { (t.*member)(e); }));
    }
    template <class T>
    static void Register(std::string method, std::function<void(T&, const ClipEvent&)> call) {
        Add(typeid(T), std::move(method), Cast<T>(std::move(call)));
    }
    static bool IsRegistered(std::string_view method);

    // Calls the event's method on every enabled behaviour of `object` that has it registered (for its own
    // type, else for a base it derives from). Returns how many answered.
    static int Send(SceneObject& object, const ClipEvent& event);

private:
    using Caster = std::function<bool(Behaviour&, const ClipEvent&)>;
    template <class T, class F>
    static Caster Cast(F call) {
        static_assert(std::is_base_of_v<Behaviour, T>, "clip events call methods of behaviours");
        return [call = std::move(call)](Behaviour& b, const ClipEvent& e) {
            T* t = dynamic_cast<T*>(&b);
            if (t)
                call(*t, e);
            return t != nullptr;
        };
    }
    static void Add(const std::type_info& type, std::string method, Caster call);
};

} // namespace Orvo
