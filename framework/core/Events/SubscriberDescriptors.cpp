/*
 * Turns run-time types into readable names and logs a warning when an event reaches a subscriber
 * object that has no handler for it.
 */
#include "framework/core/Events/SubscriberDescriptors.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "framework/core/Reflection/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Modules::General::Ioc {

std::string TypeDisplayName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // The name is copied before the buffer is freed. A failed demangling falls back to the raw
    // name, and freeing the null result does nothing.
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return Reflection::Detail::ToDisplayName(name);
}

// typeid on the dereferenced pointer gives the object's most derived class, but throws on null,
// hence the check first.
void IMultiEventsSubscriberDescriptor::WarnNotHandled(const std::type_info& eventType,
                                                      const IEventSubscriberObject* subscriber) {
    // The event by its full name, the subscriber by its type's own name.
    std::string subscriberType =
        subscriber ? Reflection::SimpleTypeName(TypeDisplayName(typeid(*subscriber))) : "null";
    Orvo::Log::Warning(
        Orvo::Format("Failed to pass an event of type '{0}' to subscriber of type '{1}' because the "
                     "subscriber doesn't inherit interface {2}",
                     TypeDisplayName(eventType), subscriberType, "IEventSubscriber"));
}

} // namespace Modules::General::Ioc
