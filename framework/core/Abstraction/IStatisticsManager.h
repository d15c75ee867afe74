#pragma once

namespace Modules::General::Abstraction {

// Contract of the record of player facts framework modules read; its members come with the module that
// implements it.
class IStatisticsManager {
public:
    virtual ~IStatisticsManager() = default;
};

} // namespace Modules::General::Abstraction
