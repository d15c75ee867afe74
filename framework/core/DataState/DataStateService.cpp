/*
 * Puts a typed value tree in front of the stored settings. A read is answered from the tree if the
 * path is held there, and otherwise loaded through the codec and kept in the tree for later reads.
 * A write checks the type, optionally goes to the store, then updates the tree. Services of this
 * class can share one tree through the state pointer, and a static instance gives access from
 * anywhere.
 */
#include "framework/core/DataState/DataStateService.h"

#include "engine/prefs/Prefs.h"
#include "framework/core/ServiceLocator/ServiceProviderExtension.h"
#include "framework/core/ServiceLocator/Services.h"
#include "framework/core/Storage/CustomPrefstore.h"

#include <charconv>
#include <stdexcept>

namespace Modules::General {

namespace DataStateDetail {

void WriteInt(std::string_view key, int value) {
    CustomPrefstore::SetInt(key, value);
}
void WriteFloat(std::string_view key, float value) {
    CustomPrefstore::SetFloat(key, value);
}
void WriteString(std::string_view key, std::string_view value) {
    CustomPrefstore::SetString(key, value);
}
// The date is stored as the decimal text of its 64-bit binary form, which ParseDate turns back
// into a date.
void WriteDate(std::string_view key, Orvo::DateTime value) {
    CustomPrefstore::SetString(key, std::to_string(value.ToBinary()));
}
int ReadInt(std::string_view key, int defaultValue) {
    return CustomPrefstore::GetInt(key, defaultValue);
}
float ReadFloat(std::string_view key, float defaultValue) {
    return CustomPrefstore::GetFloat(key, defaultValue);
}
std::string ReadString(std::string_view key, std::string_view defaultValue) {
    return CustomPrefstore::GetString(key, defaultValue);
}

Orvo::DateTime ParseDate(const std::string& text) {
    int64_t binary = 0;
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, binary);
    // The whole text must be one number: "12x" parses as 12 but stops before the end, so it is
    // refused, as is empty text.
    if (error != std::errc() || last != end)
        throw std::invalid_argument("Input string was not in a correct format.");
    return Orvo::DateTime::FromBinary(binary);
}

} // namespace DataStateDetail

std::shared_ptr<IDataStateService> DataStateService::instance;

DataStateService::DataStateService() : state(std::make_shared<DataState>()) {}

void DataStateService::InitializeService(ServiceLocator::IServiceContainer& container,
                                         CompleteCallback onCompleteCallback, ErrorCallback) {
    // The static instance is preferred, then whatever the container already offers under the
    // contract.
    std::shared_ptr<IDataStateService> existing = instance;
    if (!existing)
        existing = ServiceLocator::GetService<IDataStateService>(container);
    if (!existing) {
        // Needs this object to be owned by a shared_ptr already, otherwise shared_from_this
        // throws.
        instance = shared_from_this();
    } else if (auto other = std::dynamic_pointer_cast<DataStateService>(existing);
               other && other.get() != this) {
        // Both services now work on one tree. Values and listeners put in this service's own tree
        // earlier are not carried over, so this belongs before first use. An existing service of
        // another class leaves this one with its own tree.
        state = other->state;
    }
    if (onCompleteCallback)
        onCompleteCallback();
}

// Looks in the static pointer, then among the registered services, and creates a service only when
// both are empty.
std::shared_ptr<IDataStateService> DataStateService::Instance() {
    if (instance)
        return instance;
    instance = Services::GetService<IDataStateService>();
    if (instance)
        return instance;
    auto created = std::make_shared<DataStateService>();
    instance = created;
    // Keyed by the contract, not the class: the queue's own DataStateService registers under its class later
    // and must not be refused as a duplicate (it shares this one's tree and answers from then on).
    Services::CreateServiceSingleton<IDataStateService, IDataStateService>(instance);
    return instance;
}

void DataStateService::ResetInstance() {
    // Only this reference is dropped: other holders keep the service and its tree, and the next
    // Instance call asks the registered services before creating one.
    instance.reset();
}

void DataStateService::Remove(std::string_view path) {
    Orvo::Prefs::DeleteKey(path); // not flushed: the store saves on its own schedule
    // The tree must be cleared as well, or GetValue would go on answering with the held value.
    state->Remove(path);
}

void DataStateService::AddListener(std::string valueName, UpdateCallback callback) {
    state->AddListener(std::move(valueName), std::move(callback));
}

void DataStateService::RemoveListener(std::string_view valueName) {
    state->RemoveListener(valueName);
}

// The default's type is the type asked for, so defaultValue must hold the expected type even when
// the path is known to exist.
DataValue DataStateService::GetValue(std::string_view path, DataValue defaultValue,
                                     const DataValueCodec& codec) {
    if (const DataValue* held = state->Root().Find(path)) {
        if (held->type() != defaultValue.type())
            codec.check(*state, path); // throws the invalid cast
        return *held;
    }
    // A format or JSON error leaves the tree as it was.
    DataValue loaded = codec.read(path, defaultValue);
    codec.set(*state, path, loaded);
    return *state->Root().Find(path);
}

void DataStateService::SetValue(std::string_view path, DataValue value, const DataValueCodec& codec,
                                bool writeToPrefs) {
    // A value of another type already in the tree fails before the stored settings change.
    codec.check(*state, path);
    // The store is written before the tree, so a write that throws leaves the tree unchanged.
    // Without writeToPrefs the value is set in the tree alone.
    if (writeToPrefs)
        codec.write(path, value);
    codec.set(*state, path, value);
}

} // namespace Modules::General
