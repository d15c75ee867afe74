#pragma once

#include "engine/base/DateTime.h"
#include "engine/json/Json.h"
#include "framework/core/DataState/DataState.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace Modules::General {

// How values of one type are kept in stored settings (integers, floats and text as themselves, booleans as
// 1/0, dates as the decimal text of their binary form, anything else as JSON text). One per type.
struct DataValueCodec {
    void (*write)(std::string_view key, const DataValue& value) = nullptr;
    // The stored value, or `defaultValue` when the key is absent (or its text empty, for dates and records).
    DataValue (*read)(std::string_view key, const DataValue& defaultValue) = nullptr;
    // The zero value of the type: what listeners hear as the old value of a path that had none.
    DataValue (*zero)() = nullptr;
    // Throws the invalid cast when the tree holds another type at the path.
    void (*check)(const DataState& state, std::string_view path) = nullptr;
    // Sets the path in the tree and notifies its listeners.
    void (*set)(DataState& state, std::string_view path, const DataValue& value) = nullptr;
};

namespace DataStateDetail {
void WriteInt(std::string_view key, int value);
void WriteFloat(std::string_view key, float value);
void WriteString(std::string_view key, std::string_view value);
void WriteDate(std::string_view key, Orvo::DateTime value);
int ReadInt(std::string_view key, int defaultValue);
float ReadFloat(std::string_view key, float defaultValue);
std::string ReadString(std::string_view key, std::string_view defaultValue);
// Throws std::invalid_argument (a format error) for text that is no decimal integer.
Orvo::DateTime ParseDate(const std::string& text);

template <class T>
void Write(std::string_view key, const DataValue& any) {
    const T& value = As<T>(any);
    if constexpr (std::is_same_v<T, int>)
        WriteInt(key, value);
    else if constexpr (std::is_same_v<T, float>)
        WriteFloat(key, value);
    else if constexpr (std::is_same_v<T, std::string>)
        WriteString(key, value);
    else if constexpr (std::is_same_v<T, bool>)
        WriteInt(key, value ? 1 : 0);
    else if constexpr (std::is_same_v<T, Orvo::DateTime>)
        WriteDate(key, value);
    else
        WriteString(key, Orvo::ToJsonText(value));
}

template <class T>
DataValue Read(std::string_view key, const DataValue& any) {
    const T& defaultValue = As<T>(any);
    if constexpr (std::is_same_v<T, int>) {
        return ReadInt(key, defaultValue);
    } else if constexpr (std::is_same_v<T, float>) {
        return ReadFloat(key, defaultValue);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return ReadString(key, defaultValue);
    } else if constexpr (std::is_same_v<T, bool>) {
        return ReadInt(key, defaultValue ? 1 : 0) == 1;
    } else if constexpr (std::is_same_v<T, Orvo::DateTime>) {
        std::string text = ReadString(key, "");
        return text.empty() ? defaultValue : ParseDate(text);
    } else {
        std::string text = ReadString(key, "");
        return text.empty() ? defaultValue : Orvo::FromJsonText<T>(text);
    }
}

template <class T>
const DataValueCodec& CodecOf() {
    static const DataValueCodec codec{
        &Write<T>,
        &Read<T>,
        [] { return DataValue(T{}); },
        [](const DataState& state, std::string_view path) {
            T ignored{};
            state.TryGet(path, ignored);
        },
        [](DataState& state, std::string_view path, const DataValue& value) {
            state.Set<T>(path, As<T>(value));
        },
    };
    return codec;
}
} // namespace DataStateDetail

// The framework's small persistent value store: values by dotted path, written through to stored settings
// under the whole path (unless asked not to) and read from there the first time a path is asked for.
// Listeners hear every set of their exact path as (old, new). Main thread only.
class IDataStateService {
public:
    using UpdateCallback = DataState::UpdateCallback;

    virtual ~IDataStateService() = default;

    // Typed operations; T is int, float, std::string, bool, Orvo::DateTime or a JSON record.

    // The value at `path`, loaded from stored settings on first use (listeners hear (zero, loaded)).
    template <class T>
    T Get(std::string_view path, T defaultValue) {
        DataValue value =
            GetValue(path, DataValue(std::move(defaultValue)), DataStateDetail::CodecOf<std::decay_t<T>>());
        return DataStateDetail::As<T>(value);
    }
    std::string Get(std::string_view path, const char* defaultValue) {
        return Get<std::string>(path, std::string(defaultValue ? defaultValue : ""));
    }
    // Memory only.
    template <class T>
    bool TryGet(std::string_view path, T& value) {
        return State().TryGet(path, value);
    }
    // Written to stored settings first (when asked), then into the tree, then the listeners.
    template <class T>
    void Set(std::string_view path, T value, bool writeToPrefs = true) {
        SetValue(path, DataValue(std::move(value)), DataStateDetail::CodecOf<std::decay_t<T>>(),
                 writeToPrefs);
    }
    // A null text is refused (ArgumentException): stored settings hold no null.
    void Set(std::string_view path, const char* value, bool writeToPrefs = true) {
        if (!value)
            throw ArgumentException("Value cannot be null.", "value");
        Set<std::string>(path, std::string(value), writeToPrefs);
    }

    // Deletes the stored key and the path from the tree; listeners are not told.
    virtual void Remove(std::string_view path) = 0;
    virtual void AddListener(std::string valueName, UpdateCallback callback) = 0;
    // The oldest listener of that exact path.
    virtual void RemoveListener(std::string_view valueName) = 0;

    // The type-erased forms behind the typed operations.
    virtual DataValue GetValue(std::string_view path, DataValue defaultValue,
                               const DataValueCodec& codec) = 0;
    virtual void SetValue(std::string_view path, DataValue value, const DataValueCodec& codec,
                          bool writeToPrefs) = 0;
    virtual DataState& State() = 0;
};

} // namespace Modules::General
