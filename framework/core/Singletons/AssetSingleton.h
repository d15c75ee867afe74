#pragma once

#include "engine/base/ProcessState.h"
#include "engine/resources/Resources.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Reflection/TypeName.h"
#include "framework/core/Singletons/OrvoSingleton.h"

#include <memory>
#include <string>

namespace Modules::General {

// A settings asset shipped among the content under the simple name of its type (a JSON file read through the
// record's field list). T::Instance() loads it once; when it is missing (or unreadable) the declared defaults
// are used, with a warning. Derive as `struct TargetSettings : AssetSingleton<TargetSettings>`. Main thread
// only.
template <class T>
class AssetSingleton {
public:
    static std::string FileName() { return Reflection::SimpleTypeName(Reflection::TypeNameOf<T>()); }

    static T& Instance() {
        LoadIfNeeded();
        std::shared_ptr<T>& cached = Cache();
        if (!cached) {
            CustomDebug::LogWarning("No instance of " + FileName() + " found, using default values");
            cached = std::make_shared<T>();
        }
        return *cached;
    }
    // Never makes the default object.
    static bool DoesInstanceExist() {
        LoadIfNeeded();
        return Cache() != nullptr;
    }

private:
    static void LoadIfNeeded() {
        std::shared_ptr<T>& cached = Cache();
        if (cached)
            return;
        if (std::optional<T> loaded = Orvo::Resources::LoadSettings<T>(FileName()))
            cached = std::make_shared<T>(std::move(*loaded));
    }
    static std::shared_ptr<T>& Cache() {
        static std::shared_ptr<T> cachedInstance;
        static const Orvo::ProcessState::Registration reset =
            Orvo::ProcessState::OnReset([] { cachedInstance.reset(); });
        return cachedInstance;
    }
};

} // namespace Modules::General
