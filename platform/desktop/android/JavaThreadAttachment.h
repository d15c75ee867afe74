#pragma once

#include "platform/desktop/android/JavaRuntime.h"

namespace Orvo {

// Attaches the current thread to the Java VM for its scope and detaches it when the scope ends, also
// when it ends by an exception.
class JavaThreadAttachment {
public:
    explicit JavaThreadAttachment(JavaRuntime& runtime) : runtime(runtime) { runtime.AttachCurrentThread(); }
    ~JavaThreadAttachment() { runtime.DetachCurrentThread(); }
    JavaThreadAttachment(const JavaThreadAttachment&) = delete;
    JavaThreadAttachment& operator=(const JavaThreadAttachment&) = delete;

private:
    JavaRuntime& runtime;
};

} // namespace Orvo
