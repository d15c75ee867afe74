#pragma once

#include "platform/desktop/android/JavaCallRecord.h"
#include "platform/desktop/android/JavaClass.h"
#include "platform/desktop/android/JavaClassDef.h"
#include "platform/desktop/android/JavaObject.h"
#include "platform/desktop/android/JavaProxy.h"
#include "platform/desktop/android/JavaThread.h"

#include <any>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Orvo {

// The simulated Java VM. Java classes are data (JavaClassDef, registered by fully qualified name); native
// code opens them, calls their static and instance methods and reads their static fields with argument
// and result kinds checked as JNI would; proxies carry Java's calls back to C++. Every call must come
// from an attached thread: the main thread and the Java thread always are, others attach around their
// calls. Every call is journaled for tests.
// Thread-safe: any thread may call in; method bodies and proxy handlers run without the runtime's lock,
// so they may call back in.
class JavaRuntime {
public:
    // The constructing thread is taken as the main thread.
    JavaRuntime();
    ~JavaRuntime();
    JavaRuntime(const JavaRuntime&) = delete;
    JavaRuntime& operator=(const JavaRuntime&) = delete;

    // The process-wide VM with the desktop native library installed; created on first use, never destroyed.
    static JavaRuntime& Default();

    // Adds a class or interface, replacing one of the same name (open handles see the new one).
    void Define(JavaClassDef definition);
    bool IsDefined(std::string_view className) const;

    // --- Native side: calls into Java. Each throws JavaException as Java would, and std::logic_error
    // when the calling thread is not attached.

    // ClassNotFoundException for a name no class has.
    JavaClass FindClass(std::string_view className);
    JavaValue CallStatic(const JavaClass& type, std::string_view method, const JavaType& result,
                         const JavaArgs& args = {});
    JavaValue CallMethod(const JavaObjectRef& self, std::string_view method, const JavaType& result,
                         const JavaArgs& args = {});
    // NoSuchFieldError when the class has no static field of that name and type.
    JavaValue GetStaticField(const JavaClass& type, std::string_view field, const JavaType& fieldType);
    void SetStaticField(const JavaClass& type, std::string_view field, const JavaValue& value);
    // A Java object implementing `interfaceName` whose calls reach `handler`. ClassNotFoundException when
    // no such interface is defined.
    JavaProxyRef MakeProxy(std::string_view interfaceName, JavaProxy::Handler handler);

    // --- Thread attachment, as JNI's AttachCurrentThread / DetachCurrentThread.
    // Attaching an attached thread nests; the thread stays attached until the matching detach.
    void AttachCurrentThread();
    void DetachCurrentThread();
    bool IsCurrentThreadAttached() const;
    // The engine's main thread: attached for the life of the process. Defaults to the constructing thread.
    void MarkMainThread();
    bool IsMainThread() const;
    // Totals since construction or ResetAttachCounts; a balanced run has them equal.
    int AttachCount() const;
    int DetachCount() const;
    void ResetAttachCounts();

    // --- Java side: what simulated classes use.

    // Calls a method the proxy's interface declares, on the calling thread (simulated classes call it
    // from the Java thread). NoSuchMethodError when the interface declares no such method; an exception
    // from the C++ handler reaches the Java caller.
    JavaValue CallProxy(const JavaProxyRef& proxy, std::string_view method, const JavaArgs& args = {},
                        const JavaType& result = {});
    JavaObjectRef NewObject(std::string className, std::any state = {});
    JavaThread& Thread() { return javaThread; }
    void PostToJavaThread(JavaThread::Task task) { javaThread.Post(std::move(task)); }

    // --- Journal: the latest calls, oldest first. A long session keeps only the last JournalCapacity.
    static constexpr size_t JournalCapacity = 10000;
    std::vector<JavaCallRecord> Journal() const;
    void ClearJournal();

private:
    using ClassPtr = std::shared_ptr<JavaClassDef>;

    ClassPtr LookUp(std::string_view className, bool forCall) const;
    bool IsAttachedLocked() const;
    // Appends the opening of a record and returns its sequence number.
    uint64_t Open(JavaCallRecord record, bool requireAttached);
    void Close(uint64_t sequence, const JavaValue& result);
    void CloseWithError(uint64_t sequence, const std::string& exceptionClass, const std::string& message);
    JavaValue Invoke(JavaCallRecord::Kind kind, const ClassPtr& type, const JavaObjectRef& self,
                     std::string_view method, const JavaType& result, const JavaArgs& args);
    template <typename Action>
    JavaValue Journaled(uint64_t sequence, Action&& action);

    mutable std::mutex mutex;
    std::map<std::string, ClassPtr, std::less<>> classes;
    std::thread::id mainThread;
    std::map<std::thread::id, int> attachDepth;
    int attachCount = 0;
    int detachCount = 0;
    std::deque<JavaCallRecord> journal;
    uint64_t journalStart = 0; // sequence number of journal[0]
    JavaThread javaThread;     // last: stops before the rest goes
};

} // namespace Orvo
