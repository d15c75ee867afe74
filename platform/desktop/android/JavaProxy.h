#pragma once

#include "platform/desktop/android/JavaValue.h"

#include <functional>
#include <string>
#include <string_view>

namespace Orvo {

// A Java object that implements a Java interface on the C++ side: every call the Java side makes on it
// (JavaRuntime::CallProxy) reaches `handler` with the method name and the arguments, on the Java caller's
// thread. Made by JavaRuntime::MakeProxy; lives as long as someone (usually the Java side) holds it.
class JavaProxy {
public:
    using Handler = std::function<JavaValue(std::string_view method, const JavaArgs& args)>;

    const std::string& InterfaceName() const { return interfaceName; }

private:
    friend class JavaRuntime;
    JavaProxy(std::string interfaceName, Handler handler)
        : interfaceName(std::move(interfaceName)), handler(std::move(handler)) {}

    std::string interfaceName;
    Handler handler;
};

} // namespace Orvo
