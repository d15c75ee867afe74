/*
 * Defines three simulated Java classes whose static methods read and change one shared State,
 * while the setters and getters at the end let a test steer that state and inspect it. A method
 * that takes a callback settles its result under the state's mutex, releases the mutex and then
 * hands the result to Answer, which posts it to the Java thread. Saved games live apart from
 * State, in a process-wide map keyed by data folder and guarded by its own lock. The two locks are
 * never held together, so no order between them has to be kept.
 */
#include "platform/desktop/android/PlayGamesDesktop.h"

#include "platform/desktop/android/JavaRuntime.h"
#include "platform/desktop/android/NxToolsetDesktop.h"

#include <map>
#include <mutex>

namespace Orvo {

namespace {

// Guards the map behind Cloud(), which all objects in the process share; the mutex in State covers
// one object only. Being a function-local static, it is built on first use and is ready even
// during static initialisation.
std::mutex& CloudLock() {
    static std::mutex lock;
    return lock;
}
// The cloud outlives the objects that talk to it, as the player's account does.
std::map<std::string, std::string>& Cloud() {
    // The key is the folder string exactly as given: two objects over "/tmp/a" share one save,
    // while "/tmp/a" and "/tmp/a/" count as different accounts.
    static std::map<std::string, std::string> saves;
    return saves;
}

JavaType Callback() {
    return JavaType::Object(NxToolsetDesktop::CallbackInterface);
}

} // namespace

// The object owns this through a shared_ptr, and the methods defined in the runtime hold it
// weakly. `java` is a plain reference, so the runtime must outlive the state. `java` and `folder`
// are set once at construction and read without the mutex, which guards the fields declared after
// it.
struct PlayGamesDesktop::State {
    JavaRuntime& java;
    std::string folder;
    mutable std::mutex mutex;
    bool signInFails = false;
    bool signedIn = false;
    bool requestsRefused = false;
    bool savesFail = false;
    std::set<int> granted;
    std::vector<std::string> achievements;
    std::vector<std::string> scores;
    std::string achievementsJson;
    std::map<int, std::string> scoresJson;
    JavaProxyRef saveAnswer;
    JavaProxyRef loadAnswer;

    State(JavaRuntime& java, std::string folder) : java(java), folder(std::move(folder)) {}

    // Posts one OnCallback call, or does nothing when the proxy is empty. Callers release their
    // locks first, so a callback that calls back into these classes cannot meet a mutex its own
    // caller still holds, however the runtime schedules the task.
    void Answer(JavaProxyRef proxy, JavaArgs args) {
        if (!proxy)
            return;
        // The task captures the runtime by reference and owns the proxy and arguments, but not
        // this State. An answer already posted therefore does not need the PlayGamesDesktop to be
        // alive when it runs.
        java.PostToJavaThread([&java = java, proxy = std::move(proxy), args = std::move(args)] {
            java.CallProxy(proxy, "OnCallback", args);
        });
    }
};

PlayGamesDesktop::PlayGamesDesktop(JavaRuntime& runtime, std::string dataFolder)
    : state(std::make_shared<State>(runtime, std::move(dataFolder))) {
    // The runtime keeps the lambdas defined below. A strong reference in them would keep State
    // alive as long as the runtime does; a weak one lets it end with this object.
    std::weak_ptr<State> weak = state;
    // Wraps a method body so that it runs only while the state exists. The locked shared_ptr holds
    // the state for the whole call, even if the object is destroyed on another thread meanwhile;
    // after destruction each wrapped method answers a default JavaValue and calls no callback.
    auto with = [weak](auto body) {
        return [weak, body](JavaInvocation& call) -> JavaValue {
            auto live = weak.lock();
            return live ? body(*live, call) : JavaValue();
        };
    };
    const JavaKind String = JavaKind::String, Int = JavaKind::Int, Bool = JavaKind::Boolean,
                   Void = JavaKind::Void;

    runtime.Define(
        JavaClassDef(LocalUserClass)
            .Static("NxLocalUserGPGSAuthenticate", {Callback()}, Void,
                    with([](State& s, JavaInvocation& call) {
                        bool success;
                        {
                            std::lock_guard lock(s.mutex);
                            success = !s.signInFails;
                            // A failed attempt does not sign out a player who is already in: with
                            // signedIn true and signInFails set, the callback receives false and
                            // signedIn stays true.
                            s.signedIn = s.signedIn || success;
                        }
                        s.Answer(call.args.at(0).AsProxy(), {success});
                        return JavaValue();
                    }))
            .Static("NxLocalUserGPGSIsAuthenticated", {}, Bool, with([](State& s, JavaInvocation&) {
                        std::lock_guard lock(s.mutex);
                        return JavaValue(s.signedIn);
                    }))
            .Static("NxLocalUserGPGSIsUnderage", {}, Bool,
                    with([](State&, JavaInvocation&) { return JavaValue(false); }))
            .Static("NxLocalUserGPGSGetCurrentPlayerJSON", {}, String, with([](State& s, JavaInvocation&) {
                        std::lock_guard lock(s.mutex);
                        // Signed out, the answer is empty text and not a JSON object, so a caller
                        // has to test for that before parsing.
                        if (!s.signedIn)
                            return JavaValue(std::string());
                        return JavaValue(std::string(
                            R"({"id":"g-0001","name":"tumbler","displayName":"Tumbler","title":"Rookie",)"
                            R"("iconImageUri":"","hiResImageUri":""})"));
                    })));

    runtime.Define(
        JavaClassDef(SocialClass)
            .Static("NxSocialGPGSInit", {String}, Void,
                    with([](State&, JavaInvocation&) { return JavaValue(); }))
            .Static("NxSocialGPGSSignOut", {}, Void, with([](State& s, JavaInvocation&) {
                        // Clears the sign-in flag only; granted permissions, recorded scores and
                        // the cloud save remain.
                        std::lock_guard lock(s.mutex);
                        s.signedIn = false;
                        return JavaValue();
                    }))
            .Static("NxSocialGPGSGetServerAuthCode", {}, String,
                    with([](State&, JavaInvocation&) { return JavaValue(std::string("desktop-auth-code")); }))
            .Static("NxSocialGPGSHasPermission", {Int}, Bool, with([](State& s, JavaInvocation& call) {
                        std::lock_guard lock(s.mutex);
                        return JavaValue(s.granted.count(call.args.at(0).AsInt()) != 0);
                    }))
            .Static("NxSocialGPGSRequestPermission", {Int, Callback()}, Void,
                    with([](State& s, JavaInvocation& call) {
                        // Decided under the lock and carried out of it, so the callback reports
                        // the same decision that was stored. A refusal adds nothing to the granted
                        // set and removes nothing from it.
                        bool granted;
                        {
                            std::lock_guard lock(s.mutex);
                            granted = !s.requestsRefused;
                            if (granted)
                                s.granted.insert(call.args.at(0).AsInt());
                        }
                        s.Answer(call.args.at(1).AsProxy(), {granted});
                        return JavaValue();
                    }))
            .Static("NxSocialGPGSUnlockAchievement", {String, Callback()}, Void,
                    with([](State& s, JavaInvocation& call) {
                        {
                            std::lock_guard lock(s.mutex);
                            // Kept in call order, repeats included: unlocking "a" twice lists it
                            // twice. The text that NxSocialGPGSLoadAchievements answers is set
                            // separately and does not change here.
                            s.achievements.push_back(call.args.at(0).AsString());
                        }
                        s.Answer(call.args.at(1).AsProxy(), {true});
                        return JavaValue();
                    }))
            .Static("NxSocialGPGSSubmitScore", {JavaKind::Long, String, Callback()}, Void,
                    with([](State& s, JavaInvocation& call) {
                        {
                            std::lock_guard lock(s.mutex);
                            // The Java signature puts the score first and the board second, while
                            // the record reads board first: (1500, "daily", callback) is stored as
                            // "daily=1500".
                            s.scores.push_back(call.args.at(1).AsString() + "=" +
                                               std::to_string(call.args.at(0).AsLong()));
                        }
                        s.Answer(call.args.at(2).AsProxy(), {true});
                        return JavaValue();
                    }))
            .Static("NxSocialGPGSLoadAchievements", {Callback()}, Void,
                    with([](State& s, JavaInvocation& call) {
                        std::string json;
                        {
                            std::lock_guard lock(s.mutex);
                            json = s.achievementsJson;
                        }
                        s.Answer(call.args.at(0).AsProxy(), {json});
                        return JavaValue();
                    }))
            .Static("NxSocialGPGSLoadScores", {String, Int, Int, Int, Callback()}, Void,
                    with([](State& s, JavaInvocation& call) {
                        std::string json;
                        {
                            std::lock_guard lock(s.mutex);
                            // Only the second argument, the leaderboard type, selects the answer;
                            // the board's name and the other two numbers are ignored. Indexing a
                            // type that has no text yet creates an empty entry, so the callback
                            // receives empty text.
                            json = s.scoresJson[call.args.at(1).AsInt()];
                        }
                        s.Answer(call.args.at(4).AsProxy(), {json});
                        return JavaValue();
                    }))
            .Static("NxSocialGPGSShowAchievementsUI", {}, Void,
                    with([](State&, JavaInvocation&) { return JavaValue(); }))
            .Static("NxSocialGPGSShowLeaderboardUI", {}, Void,
                    with([](State&, JavaInvocation&) { return JavaValue(); })));

    runtime.Define(
        JavaClassDef(SavedGamesClass)
            .Static("NxSavedGamesGPGSInit", {}, Void,
                    with([](State&, JavaInvocation&) { return JavaValue(); }))
            .Static("NxSavedGamesGPGSSetCallbacks", {Callback(), Callback()}, Void,
                    with([](State& s, JavaInvocation& call) {
                        std::lock_guard lock(s.mutex);
                        // Both callbacks are replaced together and serve all later saves and
                        // loads, since those methods take no callback of their own.
                        s.saveAnswer = call.args.at(0).AsProxy();
                        s.loadAnswer = call.args.at(1).AsProxy();
                        return JavaValue();
                    }))
            .Static("NxSavedGamesGPGSLoadGameProgress", {}, Void, with([](State& s, JavaInvocation&) {
                        std::string saved;
                        {
                            std::lock_guard cloud(CloudLock());
                            // A folder with no save gets an empty entry here, so "never saved" and
                            // "saved as empty text" give the same answer.
                            saved = Cloud()[s.folder];
                        }
                        JavaProxyRef answer;
                        {
                            // Taken after the cloud lock is released, and copied out so that
                            // Answer runs without the mutex.
                            std::lock_guard lock(s.mutex);
                            answer = s.loadAnswer;
                        }
                        s.Answer(answer, {saved});
                        return JavaValue();
                    }))
            .Static("NxSavedGamesGPGSSaveGameProgress", {String}, Void,
                    with([](State& s, JavaInvocation& call) {
                        bool success;
                        JavaProxyRef answer;
                        {
                            std::lock_guard lock(s.mutex);
                            // The outcome and the callback are read in one locked step, so a
                            // concurrent SetSavesFail or change of callbacks affects this save
                            // wholly or not at all.
                            success = !s.savesFail;
                            answer = s.saveAnswer;
                        }
                        // On failure the map is left untouched and the earlier save stays
                        // loadable; the callback is then told false.
                        if (success) {
                            std::lock_guard cloud(CloudLock());
                            Cloud()[s.folder] = call.args.at(0).AsString();
                        }
                        s.Answer(answer, {success});
                        return JavaValue();
                    }))
            .Static("NxSavedGamesGPGSDeleteGameProgress", {}, Void, with([](State& s, JavaInvocation&) {
                        // Takes no notice of savesFail and calls no callback. A later load answers
                        // empty text, as for a folder that never saved.
                        std::lock_guard cloud(CloudLock());
                        Cloud().erase(s.folder);
                        return JavaValue();
                    })));
}

PlayGamesDesktop::~PlayGamesDesktop() = default;

void PlayGamesDesktop::SetSignInFails(bool fails) {
    std::lock_guard lock(state->mutex);
    state->signInFails = fails;
}
bool PlayGamesDesktop::IsSignedIn() const {
    std::lock_guard lock(state->mutex);
    return state->signedIn;
}
// Changes the set directly, without a request or callback. Granting twice or revoking what was
// never granted has no further effect.
void PlayGamesDesktop::SetPermissionGranted(int permission, bool granted) {
    std::lock_guard lock(state->mutex);
    if (granted)
        state->granted.insert(permission);
    else
        state->granted.erase(permission);
}
void PlayGamesDesktop::SetRequestsRefused(bool refused) {
    std::lock_guard lock(state->mutex);
    state->requestsRefused = refused;
}
void PlayGamesDesktop::SetSavesFail(bool fails) {
    std::lock_guard lock(state->mutex);
    state->savesFail = fails;
}
std::string PlayGamesDesktop::CloudSave() const {
    std::lock_guard cloud(CloudLock());
    // Uses find where the load method indexes, so looking at the cloud adds no entry. The lock
    // covers the copy of the text as well, because a save could otherwise replace it midway.
    auto found = Cloud().find(state->folder);
    return found == Cloud().end() ? std::string() : found->second;
}
std::vector<std::string> PlayGamesDesktop::UnlockedAchievements() const {
    std::lock_guard lock(state->mutex);
    return state->achievements;
}
void PlayGamesDesktop::SetAchievementsJson(std::string json) {
    std::lock_guard lock(state->mutex);
    state->achievementsJson = std::move(json);
}
// Replaces the text for one type and leaves the others: after SetScoresJson(2, "[]"), loads of
// type 2 answer "[]" and loads of type 0 answer as before.
void PlayGamesDesktop::SetScoresJson(int leaderboardType, std::string json) {
    std::lock_guard lock(state->mutex);
    state->scoresJson[leaderboardType] = std::move(json);
}
std::vector<std::string> PlayGamesDesktop::SubmittedScores() const {
    std::lock_guard lock(state->mutex);
    return state->scores;
}

} // namespace Orvo
