#pragma once

#include "engine/base/LogCapture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvo::Testing {

// Reads fields back outside a copy; the types checked this way hold no references.
struct NoReferences : FieldContext {
    Object* Resolve(const Json&) override { throw JsonError("no references here"); }
    Json ReferenceTo(const Object*) override { return nullptr; }
};

// Every field of a component as its type's table writes it.
inline Json WriteFields(const Component& component) {
    const ComponentType* type = TypeRegistry::Global().FindFor(component);
    if (!type)
        return nullptr;
    NoReferences context;
    Json fields = Json::object();
    for (const FieldInfo& f : type->fields)
        fields[f.name] = f.get(component, context);
    return fields;
}

// Field values compared as the floats the components hold: an authored 0.3 reads back as 0.3f.
inline bool SameFieldValue(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number())
        return static_cast<float>(a.get<double>()) == static_cast<float>(b.get<double>());
    if (a.type() != b.type() || a.size() != b.size())
        return false;
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !SameFieldValue(it.value(), b[it.key()]))
                return false;
        return true;
    }
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!SameFieldValue(a[i], b[i]))
                return false;
        return true;
    }
    return a == b;
}

inline std::string HolderTemplate(const std::string& type, const Json& fields) {
    return Json{{"name", "Holder"}, {"components", Json::array({{{"type", type}, {"fields", fields}}})}}
        .dump();
}

// Builds an object carrying one `type` component with `fields` from a template and copies it through the
// field tables, as a pool does. Checks that `fields` sets every field of the type and that the copy reads
// back each value as authored. The copy's component, or null (the test failed).
template <class T>
T* BuildAndCopy(Scene& scene, const std::string& type, const Json& fields) {
    const ComponentType* registered = TypeRegistry::Global().Find(type);
    if (!registered) {
        ADD_FAILURE() << type << " is not registered";
        return nullptr;
    }
    for (const FieldInfo& f : registered->fields)
        EXPECT_TRUE(fields.contains(f.name)) << "the template leaves " << type << "." << f.name << " unset";
    std::string error;
    auto source = Template::Parse(HolderTemplate(type, fields), "Templates/Holder", error);
    if (!source) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    SceneObject* built = Instantiate(*source, scene);
    if (!built || !built->GetComponent<T>()) {
        ADD_FAILURE() << type << " was not built";
        return nullptr;
    }
    SceneObject& copy = Instantiate(*built);
    T* component = copy.GetComponent<T>();
    if (!component) {
        ADD_FAILURE() << "the copy has no " << type;
        return nullptr;
    }
    Json readBack = WriteFields(*component);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        EXPECT_TRUE(SameFieldValue(it.value(), readBack[it.key()]))
            << type << "." << it.key() << ": authored " << it.value().dump() << ", copy reads "
            << readBack[it.key()].dump();
    return component;
}

// A template giving `field` a value of the wrong kind builds nothing and says which field.
inline void ExpectRejected(Scene& scene, const std::string& type, const std::string& field,
                           const Json& value) {
    SCOPED_TRACE(type + "." + field + " = " + value.dump());
    std::string error;
    auto source = Template::Parse(HolderTemplate(type, Json{{field, value}}), "Templates/Holder", error);
    ASSERT_TRUE(source) << error;
    int before = scene.rootCount();
    LogCapture log;
    EXPECT_EQ(Instantiate(*source, scene), nullptr);
    EXPECT_EQ(scene.rootCount(), before) << "nothing is left behind";
    EXPECT_TRUE(log.Contains("field '" + field + "'")) << "the error names the field";
}

} // namespace Orvo::Testing
