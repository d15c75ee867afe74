#pragma once

#include "platform/desktop/android/JavaValue.h"

#include <string>
#include <thread>

namespace Orvo {

// One line of the simulated Java VM's journal: a call from native code into Java, or (Callback) a call
// the Java side made on a proxy.
struct JavaCallRecord {
    enum class Kind {
        FindClass,
        CallStatic,
        CallMethod,
        GetStaticField,
        SetStaticField,
        MakeProxy,
        Callback
    };

    Kind kind = Kind::CallStatic;
    std::thread::id thread;
    bool attached = false;     // the calling thread was attached to the VM
    bool onJavaThread = false; // the call ran on the simulated Java thread
    std::string className;     // the class, the object's class or the proxy's interface
    std::string member;        // method or field; empty for FindClass and MakeProxy
    JavaArgs args;             // SetStaticField: the value written
    JavaValue result;
    std::string exceptionClass; // empty when the call returned normally
    std::string exceptionMessage;

    bool Threw() const { return !exceptionClass.empty(); }
    // "CallStatic com.x.Y.Method(5, true) -> null"
    std::string ToString() const;
};

const char* ToString(JavaCallRecord::Kind kind);

} // namespace Orvo
