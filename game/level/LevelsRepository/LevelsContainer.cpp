/*
 * Builds the per-mode lists of level headers from text resources and hands out level bodies that
 * passed their checks. Loading happens on the first query: every header is parsed, sorted into its
 * mode and then filtered into a second list without the disabled levels. A broken header whose
 * mode and order were read stays in the lists with its reason, while one without a known place
 * goes to a separate list that blocks all bodies. Bodies are not cached; each request checks the
 * name, the header and the catalogue before it reads and checks the body.
 */
#include "game/level/LevelsRepository/LevelsContainer.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/json/JsonChecks.h"
#include "engine/resources/Resources.h"
#include "framework/core/Singletons/OrvoSingleton.h"
#include "game/level/Levels/TutorialType.h"
#include "game/level/LevelsRepository/LevelBody.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Tumblix::LevelsRepository {

namespace {

// Looks the mode up with find, so a mode without a list gives null just as a negative or too large
// index does.
LevelsContainer::HeaderPtr At(const std::map<GameMode, std::vector<LevelsContainer::HeaderPtr>>& lists,
                              GameMode mode, int index) {
    auto it = lists.find(mode);
    if (it == lists.end() || index < 0 || index >= static_cast<int>(it->second.size()))
        return nullptr;
    return it->second[static_cast<size_t>(index)];
}

// A value that yields no integer matches no mode, and neither does a number outside the known
// modes.
std::optional<GameMode> KnownMode(const Orvo::Json& value) {
    std::optional<int> number = Orvo::IntegerOf<int>(value);
    for (GameMode mode : AllGameModes)
        if (number && static_cast<int>(mode) == *number)
            return mode;
    return std::nullopt;
}

// Reads a header member by member into `header`; the first reason it cannot be played, empty when it can.
// `placed` says whether its mode and order were read, so it can hold its place in the lists.
std::string ReadHeader(const std::string& text, LevelHeader& header, bool& placed) {
    // The order of the steps matters: mode and order come first, because a failure after them
    // still lets the header hold its place.
    placed = false;
    Orvo::Json json;
    try {
        json = Orvo::ParseJson(text);
    } catch (const std::exception& error) {
        return error.what();
    }
    if (!json.is_object())
        return "it is not a JSON object";
    if (auto mode = json.find("mode"); mode != json.end()) {
        std::optional<GameMode> known = KnownMode(*mode);
        if (!known)
            return "\"mode\" " + mode->dump() + " is no game mode";
        header.mode = *known;
    }
    // A missing order is no error and leaves the default 0; only a present value that is no
    // integer fails.
    if (auto order = json.find("order"); order != json.end()) {
        std::optional<int> value = Orvo::IntegerOf<int>(*order);
        if (!value)
            return "\"order\" " + order->dump() + " is no whole number";
        header.order = *value;
    }
    placed = true;
    // Read ahead of the checks that can still fail, so that a broken header marked as disabled
    // stays out of the enabled list.
    if (auto disabled = json.find("isDisabled"); disabled != json.end() && disabled->is_boolean())
        header.isDisabled = disabled->get<bool>();
    // Checked by hand so that the reason names the member: a count of 2.5 is reported with its
    // name and value.
    for (const char* name : {"projectilesCount", "projectilesForTwoStars", "projectilesForThreeStars"}) {
        auto member = json.find(name);
        if (member != json.end() && !member->is_null() && !Orvo::IntegerOf<int>(*member))
            return std::string("\"") + name + "\" " + member->dump() + " is no whole number";
    }
    try {
        // Parsed into a fresh header, so an exception leaves the mode, order and disabled flag
        // already read untouched. The name is no JSON field and has to be carried over before the
        // move.
        LevelHeader read = Orvo::FromJson<LevelHeader>(json);
        read.name = header.name;
        header = std::move(read);
    } catch (const std::exception& error) {
        return error.what();
    }
    // With the limit at 100, counts of 1 and 100 pass while 0 and 101 are refused; the header then
    // already holds all its fields.
    if (header.projectilesCount < 1 || header.projectilesCount > LevelsContainer::MaxProjectilesCount)
        return "\"projectilesCount\" " + std::to_string(header.projectilesCount) + " is not from 1 to " +
               std::to_string(LevelsContainer::MaxProjectilesCount);
    return {};
}

// The finite test is needed beside the limit because a comparison with NaN is false and would let
// it through. The limit itself is allowed: 1000 passes, -1000.5 does not.
bool WithinWorld(const Orvo::Vector3& v) {
    for (float c : {v.x, v.y, v.z})
        if (!std::isfinite(c) || std::fabs(c) > LevelsContainer::MaxWorldExtent)
            return false;
    return true;
}

std::string Text(const Orvo::Vector3& v) {
    // Appended piece by piece: the optimiser warns falsely on a chain of string sums here.
    std::string text = "(";
    text.append(std::to_string(v.x)).append(", ").append(std::to_string(v.y)).append(", ");
    text.append(std::to_string(v.z)).append(")");
    return text;
}

int CountOf(const std::map<GameMode, std::vector<LevelsContainer::HeaderPtr>>& lists, GameMode mode) {
    auto it = lists.find(mode);
    return it == lists.end() ? 0 : static_cast<int>(it->second.size());
}

} // namespace

// A process reset only clears the flag; the old lists stay until the next query runs LoadData,
// which empties them first.
void LevelsContainer::EnsureLoaded() {
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] { loaded = false; });
    if (!loaded)
        LoadData();
}

void LevelsContainer::LoadData() {
    // Set here and not in EnsureLoaded, so that a direct call also counts as the first load.
    loaded = true;
    modeToHeaders.clear();
    modeToEnabledHeaders.clear();
    unplacedHeaders.clear();
    std::vector<HeaderPtr> all;
    for (Orvo::TextResource& text :
         Orvo::Resources::LoadAllText(std::string(ResourcePath) + "/" + HeadersFolder)) {
        LevelHeader header;
        header.name = text.name;
        bool placed = false;
        std::string reason = ReadHeader(text.text, header, placed);
        // A broken header is logged either way; only one without a known place is kept out of the
        // lists, since there is no telling which indexes it would shift.
        if (!reason.empty()) {
            header.broken = "level header '" + text.path + "' is broken: " + reason;
            Orvo::Log::Error(header.broken);
            if (!placed) {
                unplacedHeaders.push_back(header.broken);
                continue;
            }
        }
        // Shared and const, so a caller's pointer stays valid when a later LoadData clears the
        // lists.
        all.push_back(std::make_shared<const LevelHeader>(std::move(header)));
    }
    for (GameMode mode : AllGameModes) {
        std::vector<HeaderPtr> list;
        for (const HeaderPtr& header : all)
            if (header->mode == mode)
                list.push_back(header);
        // Stable, so headers with the same order keep the sequence in which they were loaded: A=2,
        // B=1, C=1 becomes B, C, A.
        std::stable_sort(list.begin(), list.end(),
                         [](const HeaderPtr& a, const HeaderPtr& b) { return a->order < b->order; });
        std::vector<HeaderPtr> enabled;
        // Taken from the sorted list, so the order carries over but the indexes do not: with A, B
        // (disabled), C, level C has index 2 in the full list and 1 in the enabled one.
        for (const HeaderPtr& header : list)
            if (!header->isDisabled)
                enabled.push_back(header);
        modeToHeaders[mode] = std::move(list);
        modeToEnabledHeaders[mode] = std::move(enabled);
    }
}

LevelsContainer::HeaderPtr LevelsContainer::GetHeader(GameMode mode, int index) {
    EnsureLoaded();
    return At(modeToHeaders, mode, index);
}

int LevelsContainer::GetLevelsCount(GameMode mode) {
    EnsureLoaded();
    return CountOf(modeToHeaders, mode);
}

// Compares addresses, not contents: a copy of a header, or one held from before a reload, gives
// -1. The position counts disabled levels, so it pairs with GetHeader.
int LevelsContainer::GetLevelIndex(const LevelHeader& header) {
    EnsureLoaded();
    const std::vector<HeaderPtr>& list = modeToHeaders[header.mode];
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &header)
            return static_cast<int>(i);
    return -1;
}

LevelsContainer::HeaderPtr LevelsContainer::GetEnabledHeader(GameMode mode, int index) {
    EnsureLoaded();
    return At(modeToEnabledHeaders, mode, index);
}

int LevelsContainer::GetEnabledLevelsCount(GameMode mode) {
    EnsureLoaded();
    return CountOf(modeToEnabledHeaders, mode);
}

// Two dots are refused anywhere in the name, so "a..b" fails as well; a single dot inside, as in
// "a.b", passes. An embedded null character is refused too.
bool LevelsContainer::IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of("/\\") == std::string_view::npos && name.find("..") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::optional<Level::LevelEvents::Data> LevelsContainer::GetLevelData(const LevelHeader& header) {
    // Comes before the path is built, because the name goes into it unchanged.
    if (!IsPlainFileName(header.name))
        throw std::invalid_argument("Level body name '" + header.name +
                                    "' is not a plain file name; a body is found only in " + ResourcePath +
                                    "/" + BodiesFolder);
    if (!header.broken.empty())
        throw std::invalid_argument(header.broken);
    EnsureLoaded();
    // One unplaced header blocks the bodies of every mode, as its own mode may be the unknown
    // part. The message opens with the first such header's reason.
    if (!unplacedHeaders.empty())
        throw std::invalid_argument(unplacedHeaders.front() +
                                    "; no level is played while a header's place is unknown, so that no "
                                    "progress is stored on the wrong level");
    std::string path = std::string(ResourcePath) + "/" + BodiesFolder + "/" + header.name;
    // A missing or unloadable body gives an empty result, while a level refused by the checks
    // throws; callers have to handle both.
    if (!Orvo::Resources::Exists(path)) {
        Orvo::Log::Error("Level '" + header.name + "' has no body at '" + path + "'");
        return std::nullopt;
    }
    std::optional<LevelBody> body = Orvo::Resources::Load<LevelBody>(path);
    if (!body)
        return std::nullopt; // the loader logged why
    if (std::string reason = CheckBody(body->data); !reason.empty())
        throw std::invalid_argument("level body '" + path + "' cannot be played: " + reason);
    // The explicit move is needed because a member of a local is not moved on return by itself;
    // without it all records would be copied.
    return std::move(body->data);
}

std::string LevelsContainer::CheckBody(const Level::LevelEvents::Data& body) {
    const auto& records = body.levelObjectsData;
    for (size_t i = 0; i < records.size(); ++i) {
        const Level::LevelObject::Data& record = records[i];
        const std::string where = "object " + std::to_string(i);
        // The enum is filled from a stored number and may hold any value, so it is compared as an
        // integer: 4 is the last one accepted, 5 and -1 are refused.
        const int tutorial = static_cast<int>(record.tutorialType);
        if (tutorial < static_cast<int>(TutorialType::None) ||
            tutorial > static_cast<int>(TutorialType::CannonChangingTutorial))
            return where + " takes part in tutorial " + std::to_string(tutorial) + ", which does not exist";
        // The rotation shares the limit of the position, so an angle may run through several turns
        // but not beyond 1000 on an axis.
        if (!WithinWorld(record.position) || !WithinWorld(record.rotation))
            return where + " lies far outside the level at " + Text(record.position) + " turned " +
                   Text(record.rotation);
        if (record.additionalInfo.empty())
            continue;
        Orvo::Json info;
        try {
            info = Orvo::ParseJson(record.additionalInfo);
        } catch (const std::exception&) {
            continue; // the kind reports its own unreadable settings
        }
        if (!info.is_object())
            continue;
        // Only a camera position given as an object is checked; settings without one pass.
        auto camera = info.find("cameraPosition");
        if (camera == info.end() || !camera->is_object())
            continue;
        for (const char* axis : {"x", "y", "z"}) {
            auto c = camera->find(axis);
            // Written as a negated "within the limit" so that NaN fails too. Axes that are missing
            // or not numbers are skipped here.
            if (c != camera->end() && c->is_number() &&
                !(std::fabs(c->get<double>()) <= static_cast<double>(MaxWorldExtent)))
                return where + " places its camera far outside the level (" + axis + " = " + c->dump() + ")";
        }
    }
    return {};
}

const std::vector<std::string>& LevelsContainer::UnplacedHeaders() {
    EnsureLoaded();
    return unplacedHeaders;
}

} // namespace Tumblix::LevelsRepository
