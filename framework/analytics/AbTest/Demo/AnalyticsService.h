#pragma once

#include "engine/base/Log.h"
#include "framework/core/Abstraction/IEventLogger.h"

namespace AbTest::Demo {

// A sink that shows how a feature plugs into the A/B client: each event as one line of the engine log.
class AnalyticsService : public Modules::General::Abstraction::IEventLogger {
public:
    void SendEvent(const std::string& eventName,
                   const Modules::General::Abstraction::EventParameters& parameters) override {
        std::string line = eventName;
        for (const auto& [name, value] : parameters)
            line += " " + name + "=" + value;
        Orvo::Log::Info(line);
    }
};

} // namespace AbTest::Demo
