#include "framework/extras/Data/SerializedField.h"

#include "framework/extras/Data/SerializeUtility.h"

namespace Modules::General {

void SerializedField::ApplyValue(const Reflection::Object& obj) const {
    if (!obj)
        return;
    DeepField target =
        SerializeUtility::GetDeepField(obj.GetType(), field,
                                       Reflection::BindingFlags::Instance | Reflection::BindingFlags::Public |
                                           Reflection::BindingFlags::NonPublic);
    if (!target || !target.info->fromJson || !target.info->set)
        return;
    std::any value = target.info->fromJson(Orvo::ParseJsonLenient(jsonValue));
    if (!value.has_value())
        return;
    target.info->set(obj.GetType().Info()->CastTo(obj.Get(), target.declaringType.Info()), value);
}

} // namespace Modules::General
