#pragma once

#include "engine/json/Json.h"

#include <string>

namespace Modules::General::Abstraction {

// The installation's persistent id and install date, handed to every analytics back end.
struct InstallData {
    std::string uid;
    std::string date;

    bool operator==(const InstallData&) const = default;
    ORVO_JSON_FIELDS(InstallData, uid, date)
};

} // namespace Modules::General::Abstraction
