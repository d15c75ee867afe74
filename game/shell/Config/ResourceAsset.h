#pragma once

#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "framework/core/Singletons/OrvoSingleton.h"

#include <memory>
#include <string>

namespace Tumblix {

// A configuration asset by resource name, read from the content on first use and kept afterwards. A missing
// or unreadable file is logged by the loader and gives T's defaults, so callers always get a value.
template <class T>
class ResourceAsset {
public:
    explicit ResourceAsset(std::string path) : path(std::move(path)) {}

    T& Value() {
        Load();
        return *asset;
    }
    void Load() {
        if (asset)
            return;
        std::optional<T> loaded = Orvo::Resources::Load<T>(path);
        asset = std::make_shared<T>(loaded ? std::move(*loaded) : T{});
    }
    // Tests: read the file again at the next use.
    void Forget() { asset.reset(); }

    const std::string path;

protected:
    std::shared_ptr<T> asset;
};

// The one live copy of a screen or popup template, made on first use and kept until DestroyInstance. The copy
// survives scene switches: it is marked to stay loaded. T is a component on the template's root.
template <class T>
class ResourceScenePiece {
public:
    explicit ResourceScenePiece(std::string path) : path(std::move(path)) {}

    // Null when the template is missing or has no T on its root.
    T* Instance() {
        Instantiate();
        Orvo::SceneObject* object = instance.Get();
        return object ? object->GetComponent<T>() : nullptr;
    }
    void Instantiate() {
        if (instance)
            return;
        std::shared_ptr<const Orvo::Template> source = Orvo::Template::Load(path);
        if (!source)
            return;
        Orvo::SceneObject* copy = Orvo::Instantiate(*source);
        if (!copy)
            return;
        copy->engine().DontDestroyOnLoad(*copy);
        instance = Orvo::Ref<Orvo::SceneObject>(copy);
    }
    void DestroyInstance() {
        if (Orvo::SceneObject* object = instance.Get())
            Orvo::Destroy(*object);
        instance = nullptr;
    }
    bool HasInstance() const { return static_cast<bool>(instance); }

    const std::string path;

private:
    Orvo::Ref<Orvo::SceneObject> instance;
};

} // namespace Tumblix
