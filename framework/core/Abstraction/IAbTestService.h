#pragma once

#include "engine/json/Json.h"
#include "framework/core/Abstraction/AbTestData.h"
#include "framework/core/Reflection/Type.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Modules::General::Abstraction {

// The running test of a manifest: who takes part, and the groups ("data": group name -> group values).
class IAbTestDataModel {
public:
    virtual ~IAbTestDataModel() = default;
    virtual int Percent() const = 0;
    virtual const Orvo::Json& Data() const = 0;
    // A draw of the user's group: (name, values), or none when the user takes part in no group.
    virtual std::optional<std::pair<std::string, Orvo::Json>> GetRandomTestData() const = 0;
};

class IRemoteConfigModel {
public:
    virtual ~IRemoteConfigModel() = default;
    virtual const std::string& Version() const = 0;
    virtual const Orvo::Json& Data() const = 0;
};

// One manifest as the server sent it.
class IAbTestManifestModel {
public:
    virtual ~IAbTestManifestModel() = default;
    // Null when the manifest has no such part.
    virtual const IAbTestDataModel* AbTest() const = 0;
    virtual const IRemoteConfigModel* RemoteConfig() const = 0;
};

class IAbTestManifestInfo {
public:
    virtual ~IAbTestManifestInfo() = default;
    virtual std::string AbTestGroupName() const = 0;
    virtual std::optional<std::string> ETag() const = 0;
};

// What the device keeps of its A/B binding.
class IAbTestServiceData {
public:
    virtual ~IAbTestServiceData() = default;
    // Null JSON when nothing is stored.
    virtual const Orvo::Json& ManifestData() const = 0;
    virtual std::shared_ptr<IAbTestManifestInfo> GetManifestInfo() const = 0;
};

// Contract of the remote A/B test service.
class IAbTestService {
public:
    virtual ~IAbTestService() = default;

    // The service's instance of a registered test-data class, the first registered one assignable to
    // `type`. The service itself throws when it is not ready or knows no such record.
    virtual std::shared_ptr<IAbTestData> GetTestData(Reflection::Type type) {
        (void)type;
        return nullptr;
    }
    template <class T>
    std::shared_ptr<T> GetTestData() {
        return std::dynamic_pointer_cast<T>(GetTestData(Reflection::Type::Of<T>()));
    }

    // The members below have defaults so that stand-ins need only what they use.
    virtual bool IsReady() const { return false; }
    virtual bool ShouldUseTestUrl() const { return false; }
    virtual void SetShouldUseTestUrl(bool) {}
    // Null before a manifest was received.
    virtual std::shared_ptr<const IAbTestManifestModel> RemoteManifestModel() const { return nullptr; }
    virtual std::string GetDefaultGroupName() const { return "hardcoded"; }
    // The group of the local manifest; none before the service has asked for one.
    virtual std::optional<std::string> CurrentGroupName() const { return std::nullopt; }
    virtual std::shared_ptr<IAbTestServiceData> LoadServiceData() { return nullptr; }
    virtual void SetManifest(const IAbTestManifestModel*, const std::string&, const Orvo::Json&,
                             const std::optional<std::string>&) {}
    virtual void ResetAbTestData() {}
};

} // namespace Modules::General::Abstraction
