/*
 * Gets the manifest for a start and reconciles it with the one stored on the device. The request
 * checks the stored record, downloads with its entity tag, merges the answer, reports joins and
 * exits as events, and leaves the result in the service data for the caller to save. Subclasses
 * supply only the download, from the web or from a content text. The stored manifest holds the
 * user's group, while the server's whole model is kept under a separate key so that a 304 answer
 * can restore it.
 */
#include "framework/analytics/AbTest/ApiClient.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/json/JsonChecks.h"
#include "engine/platform/NetworkAvailability.h"
#include "engine/resources/Resources.h"
#include "framework/analytics/AbTest/AbTestStorage.h"
#include "framework/analytics/Http/OrvoHttpClient.h"
#include "framework/analytics/Http/Repeaters.h"
#include "framework/analytics/Http/TaskExtensions.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Platform/NxApplicationStateRegister.h"

#include <algorithm>
#include <stdexcept>

namespace Modules::AbTest {

using General::CustomDebug;
using Http::Async;
using Http::Outcome;

namespace {

constexpr char ParseFailure[] = "Failed to parse AB Test manifest. Return default manifest.";

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

// An unreadable manifest gives null, just like a missing one, so callers have one case to handle.
std::shared_ptr<IAbTestManifestInfo> AbTestServiceData::GetManifestInfo() const {
    if (manifestData.is_null())
        return nullptr;
    try {
        return AbTestManifest::FromJson(manifestData);
    } catch (const std::exception&) {
        return nullptr;
    }
}

Orvo::OrderedJson AbTestServiceData::ToJson() const {
    Orvo::OrderedJson json = Orvo::OrderedJson::object();
    // An absent version is written as null, which FromJsonText reads back as absent.
    json["ManifestVersion"] = ManifestVersion ? Orvo::OrderedJson(*ManifestVersion) : Orvo::OrderedJson();
    json["ManifestData"] = Orvo::OrderedJson(manifestData);
    return json;
}

// Throws for text that doesn't parse and for members of the wrong type. Missing or null members
// are accepted and stay empty, so "{}" gives an empty record.
std::shared_ptr<AbTestServiceData> AbTestServiceData::FromJsonText(const std::string& text) {
    Orvo::Json json = Orvo::ParseJson(text);
    if (!json.is_object())
        throw Orvo::JsonError("The stored A/B service record is not an object");
    // Copies of a value recurse: a record nesting deeper than any manifest is refused before one is made.
    if (!Orvo::NestsWithin(json))
        throw Orvo::JsonError("The stored A/B service record nests deeper than " +
                              std::to_string(Orvo::MaxJsonDepth) + " levels");
    auto data = std::make_shared<AbTestServiceData>();
    if (auto it = json.find("ManifestVersion"); it != json.end() && !it->is_null()) {
        if (!it->is_string())
            throw Orvo::JsonError("\"ManifestVersion\" is not a string");
        data->ManifestVersion = it->get<std::string>();
    }
    if (auto it = json.find("ManifestData"); it != json.end() && !it->is_null()) {
        if (!it->is_object())
            throw Orvo::JsonError("\"ManifestData\" is not an object");
        data->manifestData = *it;
    }
    return data;
}

// Parses the server's text and draws a group from it. The old model is cleared first, so text that
// can't be parsed doesn't leave an earlier answer's model in place. A failure is reported through
// `corrupted` and a null result, not thrown.
std::shared_ptr<AbTestManifest> ApiClient::CreateManifestFromJson(const std::string& text, bool& corrupted) {
    remoteManifestModel = nullptr;
    corrupted = false;
    try {
        auto model = std::make_shared<AbTestManifestModel>(AbTestManifestModel::FromText(text));
        remoteManifestModel = model;
        return model->ToManifest();
    } catch (const std::exception& error) {
        CustomDebug::Log(std::string("[ABTest] An error has occured while parsing ABTest manifest: ") +
                         error.what());
        corrupted = true;
        return nullptr;
    }
}

Async<std::shared_ptr<AbTestManifest>>
ApiClient::RequestAbTestManifestAsync(std::shared_ptr<AbTestServiceData> serviceData,
                                      Http::CancellationToken token) {
    // A record in another format is dropped as a whole. With it go the group and the entity tag,
    // so the request below is unconditional and the device is treated as new.
    if (!serviceData->ManifestVersion ||
        !EqualsIgnoringCase(*serviceData->ManifestVersion, AbTestManifest::FormatVersion)) {
        serviceData->ManifestVersion.reset();
        serviceData->manifestData = nullptr;
        serviceData->SetModified();
    }
    std::shared_ptr<AbTestManifest> local;
    if (!serviceData->manifestData.is_null()) {
        try {
            local = AbTestManifest::FromJson(serviceData->manifestData);
        } catch (const std::exception& error) {
            Orvo::Log::Error(std::string(ParseFailure) + " " + error.what());
            // The text is put aside before the default takes its place, because a later save
            // overwrites the stored record.
            AbTestStorage::KeepUnreadable(AbTestStorage::ServiceDataKey, serviceData->manifestData.dump());
            local = AbTestManifest::CreateDefault();
        }
    }

    // Kept for FirstAnswer, which runs during the download and needs the manifest in force at that
    // moment.
    requestLocal = local;
    firstAnswerSeen = false;
    Async<std::shared_ptr<AbTestManifest>> result;
    DownloadManifestAsync(local ? local->eTag : std::nullopt, token)
        .Then([this, serviceData, local, result](const Outcome<Download>& outcome) {
            Download download;
            download.code = 200;
            AbTestManifestErrorStatus status = AbTestManifestErrorStatus::None;
            // A cancelled request doesn't say why it took too long, so the network state at this
            // point decides between a time-out and no connection.
            bool reachable = Orvo::NetworkAvailability::Current() != Orvo::NetworkReachability::NotReachable;
            if (outcome.Failed()) {
                try {
                    std::rethrow_exception(outcome.error);
                } catch (const Http::OperationCanceledException&) {
                    download.code = -1;
                    Orvo::Log::Warning(
                        "Failed to request AB Test manifest due to timeout. Return default manifest.");
                    status = reachable ? AbTestManifestErrorStatus::TimedOut
                                       : AbTestManifestErrorStatus::NoInternet;
                } catch (const std::exception& error) {
                    // The code stays 200 here, but the download holds no manifest, so
                    // MergeManifests still leaves the local one alone.
                    Orvo::Log::Error(std::string(error.what()) + "\n" + ParseFailure);
                    status = AbTestManifestErrorStatus::Corrupted;
                }
            } else {
                download = *outcome.value;
                if (download.corrupted) {
                    Orvo::Log::Error(ParseFailure);
                    status = AbTestManifestErrorStatus::Corrupted;
                } else if (download.code == 200 || download.code == 304) {
                    status = AbTestManifestErrorStatus::None;
                } else if (download.code < 0) {
                    // No answer at all: the server could not be reached.
                    status = AbTestManifestErrorStatus::NoInternet;
                } else {
                    status = AbTestManifestErrorStatus::HttpError;
                }
            }
            // The pointer is copied, not the manifest: merging may point `kept` at a new one, or
            // update the shared object in place.
            std::shared_ptr<AbTestManifest> kept = local;
            bool merged = MergeManifests(kept, download);
            // Neither a stored nor a usable downloaded manifest: the device takes the default one
            // and reports the join with the reason. The default is stored as well, so the next
            // start finds a local manifest and doesn't join again.
            if (!kept) {
                kept = AbTestManifest::CreateDefault();
                SendJoin(*kept, status, download.code);
                merged = true;
            }
            // Unmerged answers such as 304 or an error leave the service data as it was, so
            // nothing is saved on their account.
            if (merged) {
                serviceData->ManifestVersion = AbTestManifest::FormatVersion;
                serviceData->manifestData = Orvo::Json(kept->ToJson());
                serviceData->SetModified();
            }
            // Comes before the result is set, because the service reads the remote model as soon
            // as the request completes.
            Finish(serviceData, kept, download, status);
            result.TrySetResult(kept);
        });
    return result;
}

// Reacts to the first answer alone, whatever it is. A 503 passes the manifest in force to
// OnRetrying so the start can go on, while a 200 or 304 just sets the flag and leaves the rest to
// the normal path.
void ApiClient::FirstAnswer(int code) {
    if (firstAnswerSeen)
        return;
    firstAnswerSeen = true;
    if (code < Http::HttpResponseCode::BadRequest || !OnRetrying)
        return;
    std::shared_ptr<AbTestManifest> inForce = requestLocal ? requestLocal : AbTestManifest::CreateDefault();
    // The group is set before the callback, so the service can already name it while the retry
    // runs. Finish sets it again at the end.
    localManifestGroup = inForce->abTestGroupName;
    OnRetrying(inForce);
}

// Keeps the stored copy of the server's model and the one in memory in step. A 200 writes the new
// model; a 304 has no body, so the model saved by an earlier 200 is read back. Other codes leave
// both alone, and the group name is updated in every case.
void ApiClient::Finish(std::shared_ptr<AbTestServiceData>, std::shared_ptr<AbTestManifest> local,
                       const Download& download, AbTestManifestErrorStatus) {
    if (download.code == 200 && remoteManifestModel) {
        AbTestStorage::Write(AbTestManifestStorage,
                             Orvo::JsonDetail::Dump(remoteManifestModel->ToJson(), -1));
    } else if (download.code == 304) {
        std::string stored = AbTestStorage::Read(AbTestManifestStorage);
        if (!stored.empty()) {
            try {
                remoteManifestModel = std::make_shared<AbTestManifestModel>(
                    AbTestManifestModel::FromJson(Orvo::ParseJson(stored)));
            } catch (const std::exception& error) {
                Orvo::Log::Error(
                    std::string("The stored A/B manifest model is unreadable; keeping the current one: ") +
                    error.what());
                AbTestStorage::KeepUnreadable(AbTestManifestStorage, stored);
            }
        }
    }
    localManifestGroup = local->abTestGroupName;
}

// Brings a 200 answer into the local manifest and returns whether the service data must be
// updated. `local` may be replaced: by the download when there was none, or by the default when
// the user's group is gone. Any other answer returns false and changes nothing.
bool ApiClient::MergeManifests(std::shared_ptr<AbTestManifest>& local, const Download& download) {
    if (!download.manifest || download.code != 200)
        return false;
    // The group drawn while parsing is used only here, when the device has none yet. Later
    // downloads draw too, but that draw is ignored.
    if (!local) {
        local = download.manifest;
        local->eTag = download.eTag;
        SendJoin(*local, AbTestManifestErrorStatus::None, download.code);
        return true;
    }
    // A group sticks as long as the server still lists it: a user in "B" stays there when the
    // shares change, and leaves when "B" is missing or the test part is gone. A device in the
    // default group skips this check and takes only the configuration.
    if (local->abTestGroupName != AbTestManifest::DefaultGroupName) {
        bool stillThere = false;
        const IAbTestDataModel* test = remoteManifestModel ? remoteManifestModel->AbTest() : nullptr;
        if (test && test->Data().is_object())
            stillThere = test->Data().contains(local->abTestGroupName);
        if (!stillThere) {
            local = AbTestManifest::CreateDefault();
            Send("ab_test_exit", {});
        }
    }
    // Read after the exit step, so following an exit the new version is compared with the default
    // manifest's.
    std::optional<std::string> before = local->remoteConfigVersion;
    // Only the configuration is refreshed. The group's own data stays as it was at the join, even
    // if the server has changed it since.
    local->remoteConfigData = download.manifest->remoteConfigData;
    local->remoteConfigVersion = download.manifest->remoteConfigVersion;
    // Sent with the next request, so an unchanged manifest can be answered with 304.
    local->eTag = download.eTag;
    // Going from version "12" to "13" sends "13_default" when there is configuration data. New
    // data under the same version is stored without an event.
    if (local->remoteConfigVersion != before)
        Send("config_change", {{"version", local->RemoteConfigAlias()}});
    return true;
}

void ApiClient::SendJoin(const AbTestManifest& manifest, AbTestManifestErrorStatus status, int code) {
    std::map<std::string, std::string> parameters{{"af_param_test", ""}};
    switch (status) {
    case AbTestManifestErrorStatus::None:
        // A user outside the test has no group data and is reported under the configuration's
        // alias, so those users can be told apart by configuration version.
        parameters["af_param_group"] =
            manifest.abTestData.is_null() ? manifest.RemoteConfigAlias() : manifest.abTestGroupName;
        parameters["af_param_hc"] = "0";
        parameters["af_error_description"] = AbTestManifestNoErrorDescription;
        break;
    // After a failure the manifest is the default one, so its group name is sent with the flag "1"
    // and a text for the cause. Only the HTTP case includes the code.
    case AbTestManifestErrorStatus::NoInternet:
    case AbTestManifestErrorStatus::TimedOut:
    case AbTestManifestErrorStatus::Corrupted:
    case AbTestManifestErrorStatus::HttpError:
        parameters["af_param_group"] = manifest.abTestGroupName;
        parameters["af_param_hc"] = "1";
        parameters["af_error_description"] =
            status == AbTestManifestErrorStatus::NoInternet ? AbTestManifestNoInternetErrorDescription
            : status == AbTestManifestErrorStatus::TimedOut ? AbTestManifestTimedOutErrorDescription
            : status == AbTestManifestErrorStatus::Corrupted
                ? AbTestManifestParseErrorDescription
                : Orvo::Format("Failed to receive remote manifest: HTTP status {0}.", code);
        break;
    default:
        parameters["af_param_group"] = manifest.abTestGroupName;
        parameters["af_param_hc"] = "1";
        CustomDebug::Log(Orvo::Format("Unsupported error status: {0}.", static_cast<int>(status)));
        break;
    }
    Send("ab_test_join", parameters);
}

void ApiClient::Send(const std::string& name, const std::map<std::string, std::string>& parameters) {
    if (EventLogger)
        EventLogger->SendEvent(name,
                               General::Abstraction::EventParameters(parameters.begin(), parameters.end()));
}

WebApiClient::WebApiClient(std::shared_ptr<General::Abstraction::IEventLogger> eventLogger,
                           const std::string& endpoint, std::string projectName)
    : ApiClient(std::move(eventLogger)), httpClient(std::make_shared<Http::OrvoHttpClient>(endpoint)),
      projectName(std::move(projectName)) {}

// Builds the path per store, for example "/android/My_Game.json", with the test prefix as an extra
// first segment while the toggle is on. The toggle is read on each call, so a change takes effect
// with the next request.
std::string WebApiClient::ManifestUrl() const {
    std::string store;
    switch (General::PlatformInfo::AndroidTarget()) {
    case General::AndroidTarget::GooglePlay:
        store = "android";
        break;
    case General::AndroidTarget::Amazon:
        store = "amazon";
        break;
    case General::AndroidTarget::Huawei:
        store = "huawei";
        break;
    default:
        throw std::logic_error("The store target of this build has no A/B manifest.");
    }
    std::string prefix = AbTestStorage::ShouldUseTestUrl() ? std::string("/") + TestUrlPrefix + "/" : "/";
    return prefix + store + "/" + projectName + ".json";
}

Async<ApiClient::Download> WebApiClient::DownloadManifestAsync(std::optional<std::string> eTag,
                                                               Http::CancellationToken token) {
    // With a tag from the stored manifest the request is conditional, and a match is answered by
    // 304 without a body.
    auto request = Http::HttpRequestExtensions::IfNonMatch(httpClient->Get(ManifestUrl()), eTag);
    // The first answer is seen before the repeater decides on a retry, so the start-up need not wait for it.
    auto observed = std::make_shared<Http::AnswerObserver<Http::GetResponsePtr>>(
        request, [this](const Http::GetResponsePtr& response) { FirstAnswer(response->ResponseCode()); });
    auto repeater = Http::AddUniformRepeater<Http::GetResponsePtr>(observed);
    Async<Download> result;
    repeater->SendAsync(token).Then([this, result](const Outcome<Http::GetResponsePtr>& outcome) {
        if (outcome.Failed()) {
            result.TrySetException(outcome.error);
            return;
        }
        const Http::GetResponsePtr& response = *outcome.value;
        Download download;
        download.code = response->ResponseCode();
        // Other codes carry no manifest. They still count as a successful download here, and the
        // request sorts them by code.
        if (download.code == 200) {
            // Read in place: the body is not copied again on the main thread.
            static const std::string noBody;
            const std::optional<std::string>& body = response->Body();
            // A missing body is parsed as empty text, so it ends as a corrupted manifest and not
            // as a special case.
            download.manifest = CreateManifestFromJson(body ? *body : noBody, download.corrupted);
        }
        download.eTag = response->ETag();
        result.TrySetResult(std::move(download));
    });
    return result;
}

// Stands in for the server with a content text. The tag is ignored, so the text is read on every
// start, and the wait of 1000 can be cancelled by the time-out like a real request.
Async<ApiClient::Download> TestApiClient::DownloadManifestAsync(std::optional<std::string>,
                                                                Http::CancellationToken token) {
    Async<Download> result;
    Http::TaskExtensions::Delay(1000, token).Then([this, result](const Outcome<Http::Unit>& waited) {
        if (waited.Failed()) {
            result.TrySetException(waited.error);
            return;
        }
        Download download;
        // Stays 400 unless the text loads and parses, so a missing or bad text is reported as an
        // HTTP error.
        download.code = 400;
        if (auto text = Orvo::Resources::LoadText(assetPath)) {
            bool corrupted = false;
            if (auto manifest = CreateManifestFromJson(text->text, corrupted)) {
                download.code = 200;
                download.manifest = manifest;
            }
        }
        result.TrySetResult(std::move(download));
    });
    return result;
}

} // namespace Modules::AbTest
