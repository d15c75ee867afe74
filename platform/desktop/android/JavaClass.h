#pragma once

#include "platform/desktop/android/JavaValue.h"

#include <string>
#include <string_view>

namespace Orvo {

class JavaRuntime;

// A handle to a Java class opened by JavaRuntime::FindClass. Cheap to copy; valid while its runtime
// lives (the default runtime lives for the whole process).
class JavaClass {
public:
    const std::string& Name() const { return name; }

    // Throws JavaException: NoSuchMethodError when no method takes these argument kinds and gives this
    // result kind, or whatever the Java method throws.
    JavaValue CallStatic(std::string_view method, const JavaType& result, const JavaArgs& args = {}) const;
    JavaValue GetStatic(std::string_view field, const JavaType& type) const;
    void SetStatic(std::string_view field, const JavaValue& value) const;

private:
    friend class JavaRuntime;
    JavaClass(JavaRuntime& runtime, std::string name) : runtime(&runtime), name(std::move(name)) {}

    JavaRuntime* runtime;
    std::string name;
};

} // namespace Orvo
