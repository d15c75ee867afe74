#include "framework/core/Abstraction/AnalyticsLoggers.h"

#include "engine/json/Json.h"

namespace Modules::General::Abstraction {

ConversionValue FloatValue(float value) {
    return Orvo::JsonDetail::ShortestFloat(value);
}

} // namespace Modules::General::Abstraction
