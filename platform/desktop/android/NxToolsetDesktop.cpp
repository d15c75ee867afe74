#include "platform/desktop/android/NxToolsetDesktop.h"

#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"
#include "platform/desktop/android/AndroidSystemDesktop.h"
#include "platform/desktop/android/JavaRuntime.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace Orvo {

struct NxToolsetDesktop::State {
    JavaRuntime& java;
    mutable std::mutex mutex;
    std::shared_ptr<NativeDialogPresenter> presenter = std::make_shared<LoggingDialogPresenter>();
    int networkStatus = ReachableViaWiFi;
    JavaProxyRef reachabilityCallback;
    bool visible = true;
    JavaProxyRef visibilityCallback;
    bool needToUpdate = false;
    bool debugEnabled = false;
    bool advertisingIdFails = false;

    explicit State(JavaRuntime& java) : java(java) {}

    std::shared_ptr<NativeDialogPresenter> Presenter() const {
        std::lock_guard lock(mutex);
        return presenter;
    }

    // Calls `callback` with `args` on the Java thread.
    void Deliver(JavaProxyRef callback, JavaArgs args) {
        if (!callback)
            return;
        java.PostToJavaThread([&java = java, callback = std::move(callback), args = std::move(args)] {
            java.CallProxy(callback, "OnCallback", args);
        });
    }
};

namespace {

constexpr JavaKind String = JavaKind::String;
constexpr JavaKind Boolean = JavaKind::Boolean;
constexpr JavaKind Int = JavaKind::Int;
constexpr JavaKind Long = JavaKind::Long;
constexpr JavaKind StringArray = JavaKind::StringArray;
constexpr JavaKind Void = JavaKind::Void;

JavaType Callback() {
    return JavaType::Object(NxToolsetDesktop::CallbackInterface);
}

// What the stores answer when there is no identifier (no data folder open).
constexpr const char* ZeroAdvertisingId = "00000000-0000-0000-0000-000000000000";

// A stand-in advertising identifier: stable for one data folder, different between folders (FNV-1a of the
// folder path, written as a UUID).
std::string AdvertisingIdForDataFolder() {
    if (!Prefs::IsOpen())
        return ZeroAdvertisingId;
    const std::string folder = Prefs::Path().parent_path().string();
    uint64_t a = 1469598103934665603ull, b = 1099511628211ull ^ 0x9e3779b97f4a7c15ull;
    for (unsigned char c : folder) {
        a = (a ^ c) * 1099511628211ull;
        b = (b ^ c) * 0x100000001b3ull + 0x7f4a7c15ull;
    }
    char text[40];
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xffff), static_cast<unsigned>(a & 0xfff),
                  static_cast<unsigned>(0x8000 | ((b >> 48) & 0x3fff)),
                  static_cast<unsigned long long>(b & 0xffffffffffffull));
    return text;
}

JavaClassDef CallbackInterfaceDef() {
    // The library's one callback interface: an OnCallback overload per argument list it reports.
    const std::vector<std::vector<JavaType>> overloads = {
        {},
        {String},
        {String, Boolean},
        {String, Int},
        {String, String},
        {String, String, Boolean, Boolean},
        {Boolean},
        {Int},
        {String, String, String, Int},
        {String, String, Int},
        {String, String, Int, Int},
        {Int, Boolean},
        {StringArray},
        {Int, String, String},
        {Int, String},
        {Int, Int, String},
        {Int, Int, String, String},
        {Int, Int, Int, String},
        {Int, Int, Int, String, String},
    };
    JavaClassDef definition = JavaClassDef::Interface(NxToolsetDesktop::CallbackInterface);
    for (const std::vector<JavaType>& parameters : overloads)
        definition.Declare("OnCallback", parameters);
    return definition;
}

} // namespace

NxToolsetDesktop::NxToolsetDesktop(JavaRuntime& java) : state(std::make_shared<State>(java)) {
    std::shared_ptr<State> s = state;
    java.Define(CallbackInterfaceDef());

    JavaClassDef activity(ActivityClass);
    activity
        .Static("NxActivityIsNeedToUpdate", {}, Boolean,
                [s](JavaInvocation&) {
                    std::lock_guard lock(s->mutex);
                    return JavaValue(s->needToUpdate);
                })
        .Static("NxActivitySetCallbackChangeVisibleState", {Callback()}, Void,
                [s](JavaInvocation& call) {
                    std::lock_guard lock(s->mutex);
                    s->visibilityCallback = call.args[0].IsNull() ? nullptr : call.args[0].AsProxy();
                    return JavaValue();
                })
        .Static("NxActivitySetDebugEnable", {Boolean}, Void,
                [s](JavaInvocation& call) {
                    std::lock_guard lock(s->mutex);
                    s->debugEnabled = call.args[0].AsBool();
                    return JavaValue();
                })
        .Static("NxActivityShowToast", {String}, Void,
                [s](JavaInvocation& call) {
                    s->Presenter()->ShowToast(call.args[0].AsNullableString().value_or(""));
                    return JavaValue();
                })
        .Static("NxActivityShowPopup",
                {String, String, Boolean, StringArray, Callback(), Callback(), Callback(), Boolean}, Void,
                [s](JavaInvocation& call) {
                    const JavaArgs& args = call.args;
                    NativePopup popup;
                    popup.title = args[0].AsNullableString().value_or("");
                    popup.message = args[1].AsNullableString().value_or("");
                    popup.isCancelable = args[2].AsBool();
                    popup.isBoldAcceptButton = args[7].AsBool();
                    std::array<JavaProxyRef, 3> clicks;
                    if (!args[3].IsNull()) {
                        // A slot without a label shows no button, as an Android dialog does.
                        const JavaStringArray& labels = args[3].AsStringArray();
                        for (int index = 0; index < 3 && index < static_cast<int>(labels.size()); ++index) {
                            if (!labels[index])
                                continue;
                            popup.buttons.push_back({index, *labels[index]});
                            if (!args[4 + index].IsNull())
                                clicks[index] = args[4 + index].AsProxy();
                        }
                    }
                    auto answered = std::make_shared<std::atomic<bool>>(false);
                    auto shown = popup.buttons;
                    // Weak: a presenter that keeps the answer must not keep the library alive through it.
                    std::weak_ptr<State> weak = s;
                    s->Presenter()->ShowPopup(popup, [weak, clicks, answered, shown](int index) {
                        bool known = false;
                        for (const NativePopupButton& button : shown)
                            known = known || button.index == index;
                        if (!known) {
                            Log::Warning("Native popup answered with a button it does not have: " +
                                         std::to_string(index));
                            return;
                        }
                        // The dialog closes on its first press.
                        if (answered->exchange(true))
                            return;
                        if (auto library = weak.lock())
                            library->Deliver(clicks[index], {});
                    });
                    return JavaValue();
                })
        .Static("NxActivityGetIsReferrerInfoValid", {}, Boolean,
                [](JavaInvocation&) { return JavaValue(false); })
        .Static("NxActivityGetReferrerScheme", {}, String, [](JavaInvocation&) { return JavaValue(""); })
        .Static("NxActivityGetReferrerInfo", {}, String, [](JavaInvocation&) { return JavaValue(""); })
        .Static("NxActivityGetReferrerString", {}, String, [](JavaInvocation&) { return JavaValue(""); })
        .Static("NxActivityProcessReferrer", {}, Void, [](JavaInvocation&) { return JavaValue(); });
    java.Define(std::move(activity));

    JavaClassDef reachability(ReachabilityClass);
    reachability
        .Static("NxNetworkReachabilityInit", {Callback()}, Void,
                [s](JavaInvocation& call) {
                    std::lock_guard lock(s->mutex);
                    s->reachabilityCallback = call.args[0].IsNull() ? nullptr : call.args[0].AsProxy();
                    return JavaValue();
                })
        .Static("NxNetworkReachabilityNetworkStatus", {}, Int, [s](JavaInvocation&) {
            std::lock_guard lock(s->mutex);
            return JavaValue(s->networkStatus);
        });
    java.Define(std::move(reachability));

    JavaClassDef vibration(VibrationClass);
    vibration.Static("NxVibrationManagerPlayVibration", {Long, Int, Boolean}, Void, [](JavaInvocation& call) {
        Log::Info("Vibration: " + std::to_string(call.args[0].AsLong()) + " ms at amplitude " +
                  std::to_string(call.args[1].AsInt()) + (call.args[2].AsBool() ? " (low amplitude)" : ""));
        return JavaValue();
    });
    java.Define(std::move(vibration));

    JavaClassDef utilities(UtilitiesClass);
    utilities
        .Static("UtilitiesGetGooglePlayAdvertisingId", {}, String,
                [state = state](JavaInvocation&) {
                    std::lock_guard lock(state->mutex);
                    return JavaValue(state->advertisingIdFails ? std::string()
                                                               : AdvertisingIdForDataFolder());
                })
        .Static("UtilitiesGetAmazonAdvertisingId", {}, String,
                [](JavaInvocation&) { return JavaValue(ZeroAdvertisingId); })
        // The desktop build has no manifest meta-data; Android answers 0 for a missing key.
        .Static("UtilitiesGetMetaDataInt", {String}, Int, [](JavaInvocation&) { return JavaValue(0); });
    java.Define(std::move(utilities));
}

NxToolsetDesktop::~NxToolsetDesktop() = default;

void NxToolsetDesktop::SetAdvertisingIdLookupFails(bool fails) {
    std::lock_guard lock(state->mutex);
    state->advertisingIdFails = fails;
}

namespace {

// Never destroyed: facades keep class handles and proxies for the life of the process.
struct DefaultHost {
    JavaRuntime runtime;
    NxToolsetDesktop library{runtime};
    AndroidSystemDesktop system{runtime};
};

DefaultHost& Host() {
    static DefaultHost* host = new DefaultHost();
    return *host;
}

} // namespace

NxToolsetDesktop& NxToolsetDesktop::Default() {
    return Host().library;
}

JavaRuntime& JavaRuntime::Default() {
    return Host().runtime;
}

void NxToolsetDesktop::SetPresenter(std::shared_ptr<NativeDialogPresenter> presenter) {
    std::lock_guard lock(state->mutex);
    state->presenter = presenter ? std::move(presenter) : std::make_shared<LoggingDialogPresenter>();
}

void NxToolsetDesktop::SetNetworkStatus(int status) {
    JavaProxyRef callback;
    {
        std::lock_guard lock(state->mutex);
        if (state->networkStatus == status)
            return;
        state->networkStatus = status;
        callback = state->reachabilityCallback;
    }
    state->Deliver(std::move(callback), {status});
}

int NxToolsetDesktop::NetworkStatus() const {
    std::lock_guard lock(state->mutex);
    return state->networkStatus;
}

void NxToolsetDesktop::NotifyVisibility(bool visible) {
    JavaProxyRef callback;
    {
        std::lock_guard lock(state->mutex);
        if (state->visible == visible)
            return;
        state->visible = visible;
        callback = state->visibilityCallback;
    }
    state->Deliver(std::move(callback), {visible});
}

void NxToolsetDesktop::SetNeedToUpdate(bool needToUpdate) {
    std::lock_guard lock(state->mutex);
    state->needToUpdate = needToUpdate;
}

bool NxToolsetDesktop::IsDebugEnabled() const {
    std::lock_guard lock(state->mutex);
    return state->debugEnabled;
}

} // namespace Orvo
