/*
 * Lets a scene behaviour be reached through its type, creating it on first use when allowed.
 * SingletonBehaviour<T> turns the engine's Awake and OnDestroy into OnCreated and OnDestroyed,
 * which report to OrvoSingleton<T>; that class counts live instances and remembers the first.
 * Instance and InstanceIfExist both end in GetSingleton, differing only in whether it may create.
 * The state is separate for each T and is put back to its initial values on a process reset.
 */
#pragma once

#include "engine/base/ProcessState.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Reflection/TypeName.h"
#include "framework/core/Singletons/SingletonEngine.h"

#include <functional>
#include <string>
#include <vector>

namespace Modules::General {

class ISingletonBehaviour {
public:
    virtual ~ISingletonBehaviour() = default;
    virtual bool IsSingletonObject() const = 0;
};

// The bookkeeping of SingletonBehaviour<T>, kept separately for every T. Main thread only.
template <class T>
class OrvoSingleton {
public:
    static constexpr const char* autocreateRooName = "AutoSingletons";

    static Orvo::Transform* AutocreateRoot() {
        State& s = S();
        if (Orvo::Transform* root = s.autoCreateRoot.Get())
            return root;
        Orvo::Engine* engine = SingletonEngine();
        if (!engine)
            return nullptr;
        // The cached reference belongs to one T, but the name is common to all. The second
        // singleton type therefore finds the object the first one made instead of creating another
        // root.
        Orvo::SceneObject* object = engine->FindObject(autocreateRooName);
        if (!object) {
            object = &engine->CreateObject(autocreateRooName);
            engine->DontDestroyOnLoad(*object);
        }
        s.autoCreateRoot = Orvo::Ref<Orvo::Transform>(&object->transform());
        return &object->transform();
    }

    // Extra instances are counted too, since each will also report its destruction. With A then B
    // awake the count is 2 and A stays registered; destroying B brings it to 1, and destroying A
    // to 0, which clears the reference.
    static void InternalAwake(T* instance) {
        State& s = S();
        ++s.globalInstanceCount;
        if (s.globalInstanceCount > 1) {
            CustomDebug::LogWarning("More than one awake of SingletonBehaviour " + TypeDisplayName());
            return;
        }
        s.instanceT = Orvo::Ref<T>(instance);
    }

    static void InternalDestroy() {
        State& s = S();
        // Keeps the count from going below zero, which would make the next awake look like none.
        if (s.globalInstanceCount <= 0) {
            CustomDebug::LogWarning("More than one destroy of SingletonBehaviour " + TypeDisplayName());
            return;
        }
        if (--s.globalInstanceCount == 0) {
            // From here on GetSingleton creates no replacement, so a late Instance() call during
            // teardown returns null. An instance that awakes later is still registered and
            // returned.
            s.destroySingletonCalled = true;
            s.instanceT = {};
        }
    }

    static bool HasFoundInstance() { return S().instanceT.Get() != nullptr; }

    // Returns null when nothing is alive and creation is not allowed, has been closed by an
    // earlier destroy, or has no engine to work in. Callers of Instance() must therefore check the
    // result.
    static T* GetSingleton(bool autoCreate) {
        State& s = S();
        if (T* alive = s.instanceT.Get())
            return alive;
        T* result = nullptr;
        Orvo::Engine* engine = SingletonEngine();
        if (autoCreate && !s.destroySingletonCalled && engine) {
            const std::string name = TypeDisplayName();
            Orvo::SceneObject& object = engine->CreateObject(Reflection::SimpleTypeName(name));
            // Adding the component runs its OnCreated, which registers it.
            object.AddComponent<T>();
            if (Orvo::Transform* root = AutocreateRoot())
                object.transform().SetParent(root, true);
            CustomDebug::LogWarning("Create singleton : " + name);
            result = object.GetComponent<T>();
            if (!result)
                CustomDebug::LogError("Auto created object does not have component " + name);
        }
        // Also registers a T whose IsSingletonObject() is false and so skipped InternalAwake. A
        // null result leaves the reference empty.
        s.instanceT = Orvo::Ref<T>(result);
        return result;
    }

private:
    struct State {
        Orvo::Ref<T> instanceT;
        int globalInstanceCount = 0;
        bool destroySingletonCalled = false;
        Orvo::Ref<Orvo::Transform> autoCreateRoot;
    };
    static std::string TypeDisplayName() { return Reflection::TypeNameOf<T>(); }
    static State& S() {
        static State state;
        // Declared after the state, so it is destroyed before it at exit.
        static const Orvo::ProcessState::Registration reset =
            Orvo::ProcessState::OnReset([] { state = State{}; });
        return state;
    }
};

// A scene behaviour of which one instance is reached from anywhere through T::Instance(); made on first use
// under "AutoSingletons" when none exists. Subclasses that override OnCreated call the base first.
template <class T>
class SingletonBehaviour : public Orvo::Behaviour, public ISingletonBehaviour {
public:
    static T* Instance() { return OrvoSingleton<T>::GetSingleton(true); }
    static T* InstanceIfExist() { return OrvoSingleton<T>::GetSingleton(false); }
    static bool HasFoundInstance() { return OrvoSingleton<T>::HasFoundInstance(); }

    bool IsSingletonObject() const override { return true; }

protected:
    // IsSingletonObject() must give the same answer here and in OnDestroyed, or the count goes
    // wrong. An override of OnDestroyed has to call the base as well, otherwise the instance stays
    // counted.
    virtual void OnCreated() {
        if (IsSingletonObject())
            OrvoSingleton<T>::InternalAwake(static_cast<T*>(this));
    }
    virtual void OnDestroyed() {
        if (IsSingletonObject())
            OrvoSingleton<T>::InternalDestroy();
    }
    void Awake() override { OnCreated(); }
    void OnDestroy() override { OnDestroyed(); }
};

// The always-present behaviour on which helpers that are not behaviours run their routines.
class SharedBehaviour : public SingletonBehaviour<SharedBehaviour> {};

} // namespace Modules::General
