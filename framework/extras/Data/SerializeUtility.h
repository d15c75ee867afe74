#pragma once

#include "framework/extras/Data/SerializedField.h"
#include "framework/extras/Reflection/MemberTable.h"
#include "framework/extras/Reflection/ReflectionHelper.h"

#include <any>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Modules::General {

// The marker that keeps a field out of GetDeepFields.
inline constexpr std::string_view NonSerializedMarker = "NonSerialized";

// A field found on a type or on one of its bases, with the type that declares it (the view of the object
// its accessors take).
struct DeepField {
    Reflection::Type declaringType;
    const Reflection::FieldInfo* info = nullptr;

    explicit operator bool() const { return info != nullptr; }
};

// Field name -> current value, in field order (the type's own fields, then its bases').
using FieldValues = std::vector<std::pair<std::string, std::any>>;

// Finds an object's marked fields, records those that differ from another object's as JSON text, through
// the member tables. Bases are walked breadth-first in declaration order, each once. Member tables keep no
// access level: Public and NonPublic both admit every field, and a lookup needs one of them. Holds no state.
class SerializeUtility {
public:
    // The first field of that name on the type or a base; none when no type has it.
    static DeepField GetDeepField(Reflection::Type type, std::string_view name, int flags);
    // The type's fields followed by its bases', without those marked NonSerialized.
    static std::vector<DeepField> GetDeepFields(Reflection::Type type, int flags);

    // The instance fields that carry the marker. A name declared again by a base keeps the first (most
    // derived) field, the one GetDeepField and ApplyValue find. No object or no marker gives nothing.
    static FieldValues FindFields(const Reflection::Object& orvoObject, std::string_view attribute);
    template <SerializeDetail::PlainObject T>
    static FieldValues FindFields(const T& orvoObject, std::string_view attribute) {
        return FindFields(SerializeDetail::ViewOf(orvoObject), attribute);
    }

    // The marked fields of `instance` whose JSON text differs from the same-named marked field of
    // `original`, with the instance's text; each is logged as name + " : " + text. A marked field with no
    // JSON form is an InvalidOperationException.
    static std::vector<SerializedField> DiffFields(const Reflection::Object& original,
                                                   const Reflection::Object& instance,
                                                   std::string_view attribute);
    template <SerializeDetail::PlainObject A, SerializeDetail::PlainObject B>
    static std::vector<SerializedField> DiffFields(const A& original, const B& instance,
                                                   std::string_view attribute) {
        return DiffFields(SerializeDetail::ViewOf(original), SerializeDetail::ViewOf(instance), attribute);
    }
};

} // namespace Modules::General
