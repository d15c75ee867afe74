#pragma once

#include "engine/base/Version.h"
#include "framework/core/Abstraction/AbTestData.h"

#include <optional>
#include <string>
#include <string_view>

namespace Modules::General::Abstraction {

// Chooses between the tracking-authorisation popup and the GDPR popup by the system version. Nothing sets
// the current version, so away from iOS it is 1.0 and the GDPR popup is chosen. JSON holds only
// "AttPopupTargetIosVersion".
class AbTestPopupData : public IAbTestData {
public:
    static constexpr const char* DefaultTargetIosVersion = "14.5";
    static constexpr const char* DefaultCurrentIosVersion = "1.0";

    std::string AttPopupTargetIosVersion() const { return targetIosVersion.ToString(); }
    // std::invalid_argument for a text that is no version.
    void SetAttPopupTargetIosVersion(std::string_view value) {
        targetIosVersion = Orvo::Version::Parse(value);
    }

    bool IsShowAttPopup() const { return CurrentIosVersion() >= targetIosVersion; }
    bool IsShowGdprPopup() const { return CurrentIosVersion() < targetIosVersion; }

    template <typename BasicJson, std::enable_if_t<::Orvo::JsonDetail::IsJson<BasicJson>, int> = 0>
    friend void to_json(BasicJson& json, const AbTestPopupData& value) {
        json = BasicJson::object();
        json["AttPopupTargetIosVersion"] = value.AttPopupTargetIosVersion();
    }
    template <typename BasicJson, std::enable_if_t<::Orvo::JsonDetail::IsJson<BasicJson>, int> = 0>
    friend void from_json(const BasicJson& json, AbTestPopupData& value) {
        ::Orvo::JsonDetail::RequireObject(json.is_object(), "AbTestPopupData");
        std::string target = value.AttPopupTargetIosVersion();
        ::Orvo::JsonDetail::ReadField(json, "AttPopupTargetIosVersion", target);
        value.SetAttPopupTargetIosVersion(target);
    }

private:
    const Orvo::Version& CurrentIosVersion() const {
        if (!currentIosVersion)
            currentIosVersion = Orvo::Version::Parse(DefaultCurrentIosVersion);
        return *currentIosVersion;
    }

    Orvo::Version targetIosVersion = Orvo::Version::Parse(DefaultTargetIosVersion);
    mutable std::optional<Orvo::Version> currentIosVersion;
};

} // namespace Modules::General::Abstraction
