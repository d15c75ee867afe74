#pragma once

#include "engine/scene/Object.h"

#include <cstddef>
#include <functional>
#include <type_traits>

namespace Orvo {

// A weak, generation-checked handle to a scene object or component. Reads as null once its target is
// destroyed; eight bytes, cheap to copy. Equality is identity (the same target, alive or not);
// `ref == nullptr` asks whether the target is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            slot = target->handleSlot();
            generation = target->handleGeneration();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : slot(other.rawSlot()), generation(other.rawGeneration()) {}

    T* Get() const {
        // Checked here rather than on the class so a type can hold a Ref to itself.
        static_assert(std::is_base_of_v<Object, T>, "Ref points at Objects (scene objects and components)");
        return static_cast<T*>(Object::Resolve(slot, generation));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // The same target as another type when it is one, else a null Ref.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) {
        return a.slot == b.slot && a.generation == b.generation;
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator<(const Ref& a, const Ref& b) {
        return a.slot != b.slot ? a.slot < b.slot : a.generation < b.generation;
    }

    uint32_t rawSlot() const { return slot; }
    uint32_t rawGeneration() const { return generation; }

private:
    uint32_t slot = 0;
    uint32_t generation = 0; // never issued: a default Ref is null
};

} // namespace Orvo

template <class T>
struct std::hash<Orvo::Ref<T>> {
    size_t operator()(const Orvo::Ref<T>& r) const noexcept {
        return std::hash<uint64_t>{}((uint64_t(r.rawSlot()) << 32) | r.rawGeneration());
    }
};
