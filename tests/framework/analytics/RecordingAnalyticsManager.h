/*
 * Records untyped analytics calls in memory so that a test can inspect them afterwards. The
 * untyped event, conversion and impression calls append to three separate lists in call order,
 * while the overloads that name services and the user-property setters have empty bodies. Names
 * and Parameter read the event list back; conversions and impressions are read straight from their
 * fields. No method clears a list, so records pile up until the test empties it or the object goes
 * away.
 */
#pragma once

#include "framework/core/Abstraction/IAnalyticsManager.h"

#include <string>
#include <vector>

namespace Modules::Analytics::Testing {

using General::Abstraction::AnalyticsServiceType;
using General::Abstraction::ConversionParameters;
using General::Abstraction::EventParameters;

// Stands in for the analytics manager: keeps every record it is handed, untyped ones only.
struct RecordingAnalyticsManager : General::Abstraction::IAnalyticsManager {
    struct Event {
        std::string name;
        EventParameters parameters;
    };
    struct Conversion {
        std::string name;
        ConversionParameters parameters;
    };
    std::vector<Event> events;
    std::vector<Conversion> conversions;
    std::vector<std::string> impressions;

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Event& e : events)
            names.push_back(e.name);
        return names;
    }
    // The text of one parameter of the last event of that name; "<none>" when absent.
    std::string Parameter(const std::string& event, const std::string& key) const {
        // Walks from newest to oldest and goes on past an event of that name which lacks the key.
        // After level_start{a=1} and then level_start{b=2}, asking level_start for a still gives
        // "1".
        for (auto e = events.rbegin(); e != events.rend(); ++e)
            if (e->name == event)
                for (const auto& [k, v] : e->parameters)
                    if (k == key)
                        return v;
        return "<none>";
    }

    void SendEvent(const std::string& name, const EventParameters& parameters) override {
        events.push_back({name, parameters});
    }
    // Leaves no trace in events, so a test that expects a record needs the code under test to use
    // the untyped overload.
    void SendEvent(const AnalyticsServiceType&, const std::string&, const EventParameters&) override {}
    void SendEvent(const std::vector<AnalyticsServiceType>*, const std::string&,
                   const EventParameters&) override {}
    void SendConversionEvent(const std::string& name, const ConversionParameters& parameters) override {
        conversions.push_back({name, parameters});
    }
    void SendConversionEvent(const AnalyticsServiceType&, const std::string&,
                             const ConversionParameters&) override {}
    void SendImpressionEvent(const std::string& name, const std::string& json, const std::string& ad,
                             float revenue, const std::string& session) override {
        // std::to_string writes six decimals, so a revenue of 0.5 is kept as "0.500000"; an
        // expected line has to spell it that way.
        impressions.push_back(name + " " + json + " " + ad + " " + std::to_string(revenue) + " " + session);
    }
    void SendImpressionEvent(const AnalyticsServiceType&, const std::string&, const std::string&,
                             const std::string&, float, const std::string&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetUserProperty(const AnalyticsServiceType&, const std::string&, const std::string&) override {}
    void SetUserProperty(const std::vector<AnalyticsServiceType>*, const std::string&,
                         const std::string&) override {}
};

} // namespace Modules::Analytics::Testing
