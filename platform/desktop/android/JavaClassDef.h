#pragma once

#include "platform/desktop/android/JavaValue.h"

#include <functional>
#include <string>
#include <vector>

namespace Orvo {

class JavaRuntime;

// What a simulated method body sees: the runtime (to post work to the Java thread, call proxies, make
// objects), the receiver (null for a static method) and the arguments, already checked against the
// declared parameters.
struct JavaInvocation {
    JavaRuntime& java;
    JavaObjectRef self;
    const JavaArgs& args;
};

struct JavaMethod {
    using Body = std::function<JavaValue(JavaInvocation&)>;

    std::string name;
    std::vector<JavaType> parameters;
    JavaType result;
    bool isStatic = true;
    Body body; // empty for an interface method; may throw JavaException

    // "name(int, java.lang.String)"
    std::string Signature() const;
    bool Accepts(const JavaArgs& args) const;
};

struct JavaField {
    std::string name;
    JavaType type;
    JavaValue value;
};

// A simulated Java class or interface, by fully qualified dotted name. Overloads are methods of one name
// with different parameters; a call picks the one whose parameters and result fit exactly as Java would.
class JavaClassDef {
public:
    explicit JavaClassDef(std::string name, bool isInterface = false)
        : name(std::move(name)), isInterface(isInterface) {}
    static JavaClassDef Interface(std::string name) { return JavaClassDef(std::move(name), true); }

    JavaClassDef& Static(std::string method, std::vector<JavaType> parameters, JavaType result,
                         JavaMethod::Body body);
    JavaClassDef& Method(std::string method, std::vector<JavaType> parameters, JavaType result,
                         JavaMethod::Body body);
    // A method an interface declares; proxies of the interface answer it.
    JavaClassDef& Declare(std::string method, std::vector<JavaType> parameters, JavaType result = {});
    JavaClassDef& StaticField(std::string field, JavaType type, JavaValue value = {});

    const std::string& Name() const { return name; }
    bool IsInterface() const { return isInterface; }
    const std::vector<JavaMethod>& Methods() const { return methods; }

    // The method `name` takes with these arguments and result, or null.
    const JavaMethod* FindMethod(std::string_view method, bool isStatic, const JavaArgs& args,
                                 const JavaType& result) const;
    JavaField* FindStaticField(std::string_view field);

private:
    std::string name;
    bool isInterface;
    std::vector<JavaMethod> methods;
    std::vector<JavaField> fields;
};

} // namespace Orvo
