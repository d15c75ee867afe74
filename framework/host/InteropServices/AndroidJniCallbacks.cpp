#include "framework/host/InteropServices/AndroidJniCallbacks.h"

#include "framework/platform/Bridge/NxJavaBridge.h"
#include "platform/desktop/android/JavaRuntime.h"

#include <mutex>

namespace Modules::Vrex::InteropServices::AndroidJni {

// Java may keep the proxy after the wrapper is gone; a call then finds no target and does nothing. A call
// in progress holds the lock, so the wrapper is not destroyed under it.
struct CallbackWrapperBase::Link {
    std::mutex mutex;
    CallbackWrapperBase* target = nullptr;
};

CallbackWrapperBase::CallbackWrapperBase(std::string name)
    : interfaceName(std::move(name)), link(std::make_shared<Link>()) {
    link->target = this;
    std::weak_ptr<Link> weak = link;
    proxy = General::NxJavaBridge::Runtime().MakeProxy(
        interfaceName, [weak](std::string_view method, const Orvo::JavaArgs& args) -> Orvo::JavaValue {
            auto live = weak.lock();
            if (!live || method != "onComplete")
                return {};
            std::lock_guard lock(live->mutex);
            if (live->target)
                live->target->OnComplete(args);
            return {};
        });
}

CallbackWrapperBase::~CallbackWrapperBase() {
    std::lock_guard lock(link->mutex);
    link->target = nullptr;
}

} // namespace Modules::Vrex::InteropServices::AndroidJni
