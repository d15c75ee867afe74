/*
 * Converts a toggle item's state table to and from JSON and enters the table in the type's field
 * list. The codec handles the list and the state numbers itself and passes the action references,
 * with the same context, to the codec for reference lists.
 */
#include "game/runtime/Ui/UiItem.h"

#include "engine/scene/TypeRegistry.h"

// A toggle item's table: [{"state": 0, "actions": [{"ref": ...}, ...]}, ...].
template <>
struct Orvo::FieldCodec<std::vector<Core::ActivityStateInfo>> {
    // Entries keep their order, which matters because SetState runs the first one that matches.
    static Json Write(const std::vector<Core::ActivityStateInfo>& value, FieldContext& context) {
        Json list = Json::array();
        for (const Core::ActivityStateInfo& info : value)
            list.push_back({{"state", static_cast<int>(info.state)},
                            {"actions", FieldCodec<std::vector<Ref<Core::PropertyAction>>>::Write(
                                            info.actions, context)}});
        return list;
    }
    static void Read(std::vector<Core::ActivityStateInfo>& value, const Json& json, FieldContext& context) {
        if (!json.is_array())
            throw JsonError("a table of states must be an array");
        // Filled apart and moved in at the end, so an exception from an entry leaves the old table
        // as it was.
        std::vector<Core::ActivityStateInfo> result(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            // An entry without a state counts as 0, Activated.
            result[i].state = static_cast<Core::ActivityState>(json[i].value("state", 0));
            if (json[i].contains("actions"))
                FieldCodec<std::vector<Ref<Core::PropertyAction>>>::Read(result[i].actions,
                                                                         json[i]["actions"], context);
        }
        value = std::move(result);
    }
};

namespace Core {

void UiToggleItem::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<UiToggleItem>("UiToggleItem").ORVO_FIELD(UiToggleItem, states);
}

} // namespace Core
