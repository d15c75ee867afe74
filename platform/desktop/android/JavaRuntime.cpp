#include "platform/desktop/android/JavaRuntime.h"

#include "engine/base/Log.h"
#include "platform/desktop/android/JavaException.h"

#include <stdexcept>

namespace Orvo {

const char* ToString(JavaCallRecord::Kind kind) {
    switch (kind) {
    case JavaCallRecord::Kind::FindClass:
        return "FindClass";
    case JavaCallRecord::Kind::CallStatic:
        return "CallStatic";
    case JavaCallRecord::Kind::CallMethod:
        return "CallMethod";
    case JavaCallRecord::Kind::GetStaticField:
        return "GetStaticField";
    case JavaCallRecord::Kind::SetStaticField:
        return "SetStaticField";
    case JavaCallRecord::Kind::MakeProxy:
        return "MakeProxy";
    case JavaCallRecord::Kind::Callback:
        return "Callback";
    }
    return "?";
}

std::string JavaCallRecord::ToString() const {
    std::string text = std::string(Orvo::ToString(kind)) + " " + className;
    if (!member.empty())
        text += "." + member + Orvo::ToString(args);
    if (Threw())
        return text + " threw " + exceptionClass + (exceptionMessage.empty() ? "" : ": " + exceptionMessage);
    return text + " -> " + result.ToString();
}

namespace {

JavaCallRecord Record(JavaCallRecord::Kind kind, std::string className, std::string member = {},
                      JavaArgs args = {}) {
    JavaCallRecord record;
    record.kind = kind;
    record.className = std::move(className);
    record.member = std::move(member);
    record.args = std::move(args);
    return record;
}

} // namespace

JavaValue JavaClass::CallStatic(std::string_view method, const JavaType& result, const JavaArgs& args) const {
    return runtime->CallStatic(*this, method, result, args);
}

JavaValue JavaClass::GetStatic(std::string_view field, const JavaType& type) const {
    return runtime->GetStaticField(*this, field, type);
}

void JavaClass::SetStatic(std::string_view field, const JavaValue& value) const {
    runtime->SetStaticField(*this, field, value);
}

JavaRuntime::JavaRuntime() : mainThread(std::this_thread::get_id()) {}

JavaRuntime::~JavaRuntime() = default;

void JavaRuntime::Define(JavaClassDef definition) {
    std::string name = definition.Name();
    auto shared = std::make_shared<JavaClassDef>(std::move(definition));
    std::lock_guard lock(mutex);
    classes[name] = std::move(shared);
}

bool JavaRuntime::IsDefined(std::string_view className) const {
    std::lock_guard lock(mutex);
    return classes.find(className) != classes.end();
}

JavaRuntime::ClassPtr JavaRuntime::LookUp(std::string_view className, bool forCall) const {
    {
        std::lock_guard lock(mutex);
        auto found = classes.find(className);
        if (found != classes.end())
            return found->second;
    }
    // A handle whose class has since been removed fails as a class that can no longer be loaded.
    throw JavaException(forCall ? "java.lang.NoClassDefFoundError" : JavaException::ClassNotFound,
                        std::string(className));
}

bool JavaRuntime::IsAttachedLocked() const {
    std::thread::id self = std::this_thread::get_id();
    if (self == mainThread || javaThread.IsCurrent())
        return true;
    auto found = attachDepth.find(self);
    return found != attachDepth.end() && found->second > 0;
}

uint64_t JavaRuntime::Open(JavaCallRecord record, bool requireAttached) {
    record.thread = std::this_thread::get_id();
    record.onJavaThread = javaThread.IsCurrent();
    std::lock_guard lock(mutex);
    record.attached = IsAttachedLocked();
    bool refused = requireAttached && !record.attached;
    if (refused) {
        record.exceptionClass = "JNI";
        record.exceptionMessage = "thread not attached";
    }
    journal.push_back(std::move(record));
    if (journal.size() > JournalCapacity) {
        journal.pop_front();
        ++journalStart;
    }
    if (refused)
        throw std::logic_error("Java called from a thread that is not attached to the Java VM: " +
                               journal.back().className + " " + journal.back().member);
    return journalStart + journal.size() - 1;
}

void JavaRuntime::Close(uint64_t sequence, const JavaValue& result) {
    std::lock_guard lock(mutex);
    if (sequence >= journalStart && sequence - journalStart < journal.size())
        journal[sequence - journalStart].result = result;
}

void JavaRuntime::CloseWithError(uint64_t sequence, const std::string& exceptionClass,
                                 const std::string& message) {
    std::lock_guard lock(mutex);
    if (sequence >= journalStart && sequence - journalStart < journal.size()) {
        JavaCallRecord& record = journal[sequence - journalStart];
        record.exceptionClass = exceptionClass;
        record.exceptionMessage = message;
    }
}

template <typename Action>
JavaValue JavaRuntime::Journaled(uint64_t sequence, Action&& action) {
    try {
        JavaValue result = action();
        Close(sequence, result);
        return result;
    } catch (const JavaException& error) {
        CloseWithError(sequence, error.ClassName(), error.Message());
        throw;
    } catch (const std::exception& error) {
        CloseWithError(sequence, "native", error.what());
        throw;
    }
}

JavaClass JavaRuntime::FindClass(std::string_view className) {
    uint64_t sequence = Open(Record(JavaCallRecord::Kind::FindClass, std::string(className)), true);
    Journaled(sequence, [&] {
        LookUp(className, false);
        return JavaValue();
    });
    return JavaClass(*this, std::string(className));
}

JavaValue JavaRuntime::Invoke(JavaCallRecord::Kind kind, const ClassPtr& type, const JavaObjectRef& self,
                              std::string_view method, const JavaType& result, const JavaArgs& args) {
    bool isStatic = kind == JavaCallRecord::Kind::CallStatic;
    const JavaMethod* found = type->FindMethod(method, isStatic, args, result);
    if (!found || !found->body) {
        std::string message = std::string(isStatic ? "no static method " : "no method ") + type->Name() +
                              "." + std::string(method) + ToString(args) + " returning " + ToString(result);
        throw JavaException(JavaException::NoSuchMethod, message);
    }
    JavaInvocation invocation{*this, self, args};
    JavaValue value = found->body(invocation);
    bool fits = found->result.kind == JavaKind::Void ? value.IsNull() : value.Fits(found->result);
    if (!fits)
        throw std::logic_error("Simulated method " + type->Name() + "." + found->Signature() + " returned " +
                               value.ToString() + " for " + ToString(found->result));
    return value;
}

JavaValue JavaRuntime::CallStatic(const JavaClass& type, std::string_view method, const JavaType& result,
                                  const JavaArgs& args) {
    uint64_t sequence =
        Open(Record(JavaCallRecord::Kind::CallStatic, type.Name(), std::string(method), args), true);
    return Journaled(sequence, [&] {
        return Invoke(JavaCallRecord::Kind::CallStatic, LookUp(type.Name(), true), nullptr, method, result,
                      args);
    });
}

JavaValue JavaRuntime::CallMethod(const JavaObjectRef& self, std::string_view method, const JavaType& result,
                                  const JavaArgs& args) {
    uint64_t sequence = Open(Record(JavaCallRecord::Kind::CallMethod,
                                    self ? self->ClassName() : std::string(), std::string(method), args),
                             true);
    return Journaled(sequence, [&] {
        if (!self)
            throw JavaException(JavaException::NullPointer, "method " + std::string(method) + " on null");
        return Invoke(JavaCallRecord::Kind::CallMethod, LookUp(self->ClassName(), true), self, method, result,
                      args);
    });
}

JavaValue JavaRuntime::GetStaticField(const JavaClass& type, std::string_view field,
                                      const JavaType& fieldType) {
    uint64_t sequence =
        Open(Record(JavaCallRecord::Kind::GetStaticField, type.Name(), std::string(field)), true);
    return Journaled(sequence, [&] {
        ClassPtr definition = LookUp(type.Name(), true);
        std::lock_guard lock(mutex);
        JavaField* found = definition->FindStaticField(field);
        if (!found || !(found->type == fieldType))
            throw JavaException(JavaException::NoSuchField,
                                type.Name() + "." + std::string(field) + " of type " + ToString(fieldType));
        return found->value;
    });
}

void JavaRuntime::SetStaticField(const JavaClass& type, std::string_view field, const JavaValue& value) {
    uint64_t sequence = Open(
        Record(JavaCallRecord::Kind::SetStaticField, type.Name(), std::string(field), JavaArgs{value}), true);
    Journaled(sequence, [&] {
        ClassPtr definition = LookUp(type.Name(), true);
        std::lock_guard lock(mutex);
        JavaField* found = definition->FindStaticField(field);
        if (!found || !value.Fits(found->type))
            throw JavaException(JavaException::NoSuchField,
                                type.Name() + "." + std::string(field) + " for " + value.ToString());
        found->value = value;
        return JavaValue();
    });
}

JavaProxyRef JavaRuntime::MakeProxy(std::string_view interfaceName, JavaProxy::Handler handler) {
    uint64_t sequence = Open(Record(JavaCallRecord::Kind::MakeProxy, std::string(interfaceName)), true);
    JavaValue proxy = Journaled(sequence, [&] {
        ClassPtr definition = LookUp(interfaceName, false);
        if (!definition->IsInterface())
            throw JavaException(JavaException::IllegalArgument, definition->Name() + " is not an interface");
        return JavaValue(JavaProxyRef(new JavaProxy(definition->Name(), std::move(handler))));
    });
    return proxy.AsProxy();
}

JavaValue JavaRuntime::CallProxy(const JavaProxyRef& proxy, std::string_view method, const JavaArgs& args,
                                 const JavaType& result) {
    uint64_t sequence =
        Open(Record(JavaCallRecord::Kind::Callback, proxy ? proxy->InterfaceName() : std::string(),
                    std::string(method), args),
             false);
    return Journaled(sequence, [&] {
        if (!proxy)
            throw JavaException(JavaException::NullPointer, "method " + std::string(method) + " on null");
        ClassPtr definition = LookUp(proxy->InterfaceName(), true);
        const JavaMethod* declared = definition->FindMethod(method, false, args, result);
        if (!declared)
            throw JavaException(JavaException::NoSuchMethod, "no method " + proxy->InterfaceName() + "." +
                                                                 std::string(method) + ToString(args) +
                                                                 " returning " + ToString(result));
        if (!proxy->handler)
            return JavaValue();
        return proxy->handler(method, args);
    });
}

JavaObjectRef JavaRuntime::NewObject(std::string className, std::any state) {
    return std::make_shared<JavaObject>(std::move(className), std::move(state));
}

void JavaRuntime::AttachCurrentThread() {
    std::lock_guard lock(mutex);
    ++attachCount;
    std::thread::id self = std::this_thread::get_id();
    if (self != mainThread && !javaThread.IsCurrent())
        ++attachDepth[self];
}

void JavaRuntime::DetachCurrentThread() {
    std::lock_guard lock(mutex);
    std::thread::id self = std::this_thread::get_id();
    if (self == mainThread || javaThread.IsCurrent()) {
        // Threads the VM owns stay attached; the call only counts.
        ++detachCount;
        return;
    }
    auto found = attachDepth.find(self);
    if (found == attachDepth.end()) {
        Log::Error("DetachCurrentThread on a thread that is not attached to the Java VM");
        return;
    }
    ++detachCount;
    if (--found->second == 0)
        attachDepth.erase(found);
}

bool JavaRuntime::IsCurrentThreadAttached() const {
    std::lock_guard lock(mutex);
    return IsAttachedLocked();
}

void JavaRuntime::MarkMainThread() {
    std::lock_guard lock(mutex);
    mainThread = std::this_thread::get_id();
}

bool JavaRuntime::IsMainThread() const {
    std::lock_guard lock(mutex);
    return std::this_thread::get_id() == mainThread;
}

int JavaRuntime::AttachCount() const {
    std::lock_guard lock(mutex);
    return attachCount;
}

int JavaRuntime::DetachCount() const {
    std::lock_guard lock(mutex);
    return detachCount;
}

void JavaRuntime::ResetAttachCounts() {
    std::lock_guard lock(mutex);
    attachCount = 0;
    detachCount = 0;
}

std::vector<JavaCallRecord> JavaRuntime::Journal() const {
    std::lock_guard lock(mutex);
    return {journal.begin(), journal.end()};
}

void JavaRuntime::ClearJournal() {
    std::lock_guard lock(mutex);
    journalStart += journal.size();
    journal.clear();
}

} // namespace Orvo
