#include "platform/desktop/android/JavaClassDef.h"

#include <stdexcept>

namespace Orvo {

std::string JavaMethod::Signature() const {
    std::string text = name + "(";
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += ToString(parameters[i]);
    }
    return text + ")";
}

bool JavaMethod::Accepts(const JavaArgs& args) const {
    if (args.size() != parameters.size())
        return false;
    for (size_t i = 0; i < args.size(); ++i)
        if (!args[i].Fits(parameters[i]))
            return false;
    return true;
}

JavaClassDef& JavaClassDef::Static(std::string method, std::vector<JavaType> parameters, JavaType result,
                                   JavaMethod::Body body) {
    methods.push_back({std::move(method), std::move(parameters), std::move(result), true, std::move(body)});
    return *this;
}

JavaClassDef& JavaClassDef::Method(std::string method, std::vector<JavaType> parameters, JavaType result,
                                   JavaMethod::Body body) {
    methods.push_back({std::move(method), std::move(parameters), std::move(result), false, std::move(body)});
    return *this;
}

JavaClassDef& JavaClassDef::Declare(std::string method, std::vector<JavaType> parameters, JavaType result) {
    if (!isInterface)
        throw std::logic_error("Only an interface declares methods without a body: " + name);
    methods.push_back({std::move(method), std::move(parameters), std::move(result), false, {}});
    return *this;
}

JavaClassDef& JavaClassDef::StaticField(std::string field, JavaType type, JavaValue value) {
    if (!value.IsNull() && !value.Fits(type))
        throw std::logic_error("Field " + name + "." + field + " cannot hold " + value.ToString());
    fields.push_back({std::move(field), std::move(type), std::move(value)});
    return *this;
}

const JavaMethod* JavaClassDef::FindMethod(std::string_view method, bool isStatic, const JavaArgs& args,
                                           const JavaType& result) const {
    for (const JavaMethod& candidate : methods) {
        if (candidate.name != method || candidate.isStatic != isStatic || !candidate.Accepts(args))
            continue;
        // A caller that asks for any object takes whatever reference the method returns.
        bool resultFits =
            candidate.result == result || (result.kind == JavaKind::Object && result.className.empty() &&
                                           candidate.result.kind == JavaKind::Object);
        if (resultFits)
            return &candidate;
    }
    return nullptr;
}

JavaField* JavaClassDef::FindStaticField(std::string_view field) {
    for (JavaField& candidate : fields)
        if (candidate.name == field)
            return &candidate;
    return nullptr;
}

} // namespace Orvo
