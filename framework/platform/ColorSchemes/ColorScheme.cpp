/*
 * Stores colours per preset in a map keyed by target id, a dot and the slot index, and edits
 * targets, slots and presets together so the maps follow. A target's slots come from ShaderParams:
 * fixed names for renderers and graphics, display names for a material set. Because the keys carry
 * the index, single slots are added and removed only at the end. Changing the active preset, or a
 * colour in it, notifies ColorSchemeManager once the new value is stored; the other edits here
 * change data silently.
 */
#include "framework/platform/ColorSchemes/ColorScheme.h"

#include "engine/base/Guid.h"
#include "framework/platform/ColorSchemes/ColorSchemeManager.h"
#include "framework/platform/Serialization/ColorConverter.h"

#include <algorithm>
#include <stdexcept>

namespace Modules::UaMenu::ColorSchemes {

using Vrex::Serialization::QuillsonJson::ColorConverter;

namespace {

std::string NewId() {
    return Orvo::Guid::NewGuid().ToString();
}

} // namespace

// The result is as long as displayParams, even if an adapter has more properties. With
// displayParams {"", "Glow"} and a first adapter holding {"_Tint"}, it gives {"_Tint", "Glow"}; a
// slot that no adapter names stays empty.
std::vector<std::string> MaterialSet::DisplayNames() const {
    std::vector<std::string> names = displayParams;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!names[i].empty())
            continue;
        for (const MaterialAdapter& a : adapters)
            if (i < a.shaderParams.size() && !a.shaderParams[i].empty()) {
                names[i] = a.shaderParams[i];
                break;
            }
    }
    return names;
}

// Adapters without a material are skipped, so positions in the result need not match positions in
// adapters; a material shared by two adapters appears twice.
std::vector<std::shared_ptr<Orvo::Material>> MaterialSet::Materials() const {
    std::vector<std::shared_ptr<Orvo::Material>> result;
    for (const MaterialAdapter& a : adapters)
        if (a.material)
            result.push_back(a.material);
    return result;
}

// The target must be the one that owns this set: the scheme works out which slot changed from
// target.ShaderParams(), which reads the displayParams resized here.
void MaterialSet::RecalculateDisplayParams(ColorScheme& colorScheme, Target& target) {
    std::size_t n = 0;
    for (const MaterialAdapter& a : adapters)
        n = std::max(n, a.shaderParams.size());
    while (displayParams.size() < n) {
        // The list changes before the scheme is told, one slot at a time. Going from 1 slot to 3
        // makes the calls see sizes 2 and 3, so they add colours for indices 1 and 2.
        displayParams.emplace_back();
        colorScheme.AddParamToTarget(target);
    }
    while (displayParams.size() > n) {
        displayParams.pop_back();
        colorScheme.RemoveParamFromTarget(target);
    }
}

const std::vector<std::string>& Target::TrailParams() {
    // Position is the slot index that colour ids are built from, so startColor is slot 0 and
    // endColor slot 1; reordering the names would swap colours already stored.
    static const std::vector<std::string> params{"startColor", "endColor"};
    return params;
}

const std::vector<std::string>& Target::SpriteParams() {
    static const std::vector<std::string> params{"color"};
    return params;
}

Target::Target() : id(NewId()) {}

std::vector<std::string> Target::ShaderParams() const {
    switch (type) {
    case TargetTypes::LineRenderer:
    case TargetTypes::TrailRenderer:
        return TrailParams();
    case TargetTypes::SpriteRenderer:
    case TargetTypes::UiGraphic:
        return SpriteParams();
    case TargetTypes::MaterialSet:
        break;
    }
    // Reached for a material set and also for a type value outside the enum, which
    // ColorSchemeFromJson can produce because it casts the stored integer unchecked.
    return materialSet.DisplayNames();
}

std::string Target::GetColorId(int paramIndex) const {
    if (paramIndex < 0)
        return {};
    return id + IdClue + std::to_string(paramIndex);
}

// When two slots share a name, the first one wins, so the later slot can only be addressed by its
// index.
std::string Target::GetColorId(const std::string& paramName) const {
    std::vector<std::string> params = ShaderParams();
    auto it = std::find(params.begin(), params.end(), paramName);
    return GetColorId(it == params.end() ? -1 : static_cast<int>(it - params.begin()));
}

// Cuts at the first dot, so "abc.1" gives "abc" and a target id must not contain a dot itself.
// Text without a dot comes back whole, since substr accepts npos as the length.
std::string Target::ColorIdToTargetId(const std::string& colorId) {
    return colorId.substr(0, colorId.find(IdClue));
}

ColorSchemePreset::ColorSchemePreset() : id(NewId()) {}

Orvo::Color ColorSchemePreset::GetColor(const std::string& colorId) const {
    auto it = colors.find(colorId);
    if (it == colors.end())
        throw std::out_of_range("The preset holds no colour '" + colorId + "'");
    return it->second;
}

void ColorSchemePreset::SetColor(const std::string& colorId, Orvo::Color color) {
    colors[colorId] = color;
}

void ColorSchemePreset::OnBeforeSerialize() {
    // Cleared first so that repeated saves do not pile up entries. One pass over the map fills
    // both lists, which keeps a key and its colour at the same index.
    colorKeys.clear();
    colorVals.clear();
    for (const auto& [key, color] : colors) {
        colorKeys.push_back(key);
        colorVals.push_back(color);
    }
}

void ColorSchemePreset::OnAfterDeserialize() {
    colors.clear();
    // Lists of unequal length are cut to the shorter one: 3 keys with 2 colours restore 2 entries.
    // If a key is repeated, its last colour stays.
    std::size_t n = std::min(colorKeys.size(), colorVals.size());
    for (std::size_t i = 0; i < n; ++i)
        colors[colorKeys[i]] = colorVals[i];
}

ColorScheme::ColorScheme(std::string name) : displayName(std::move(name)), id(NewId()) {}

void ColorScheme::AddPreset() {
    // Starts with white in each slot of the existing targets, because GetColor throws for an id
    // the preset lacks.
    auto preset = std::make_shared<ColorSchemePreset>();
    for (const auto& target : targets) {
        std::size_t slots = target->ShaderParams().size();
        for (std::size_t i = 0; i < slots; ++i)
            preset->SetColor(target->GetColorId(static_cast<int>(i)), Orvo::Color::white());
    }
    presets.push_back(std::move(preset));
}

void ColorScheme::RemovePreset(int index) {
    if (index < 0 || index >= static_cast<int>(presets.size()))
        return;
    presets.erase(presets.begin() + index);
    // Removing the last of 3 presets while it is active leaves index 2 out of range, so it returns
    // to 0. An emptied list also ends at 0, which GetColor's own range check rejects.
    if (activePreset < 0 || activePreset >= static_cast<int>(presets.size()))
        activePreset = 0;
}

void ColorScheme::AddTarget(std::shared_ptr<Target> target) {
    if (!target)
        return;
    // The presets receive the new slots before the target joins the list; any colour already
    // stored under the same ids is overwritten with white.
    std::size_t slots = target->ShaderParams().size();
    for (const auto& preset : presets)
        for (std::size_t i = 0; i < slots; ++i)
            preset->SetColor(target->GetColorId(static_cast<int>(i)), Orvo::Color::white());
    targets.push_back(std::move(target));
}

std::shared_ptr<Target> ColorScheme::GetTarget(const std::string& targetId) const {
    for (const auto& t : targets)
        if (t->id == targetId)
            return t;
    return nullptr;
}

void ColorScheme::RemoveTarget(const Target& target) {
    // The colour ids are derived from the target's id and slot count, so neither may have changed
    // since the colours were added, or entries would stay behind in the presets.
    std::size_t slots = target.ShaderParams().size();
    for (const auto& preset : presets)
        for (std::size_t i = 0; i < slots; ++i)
            preset->colors.erase(target.GetColorId(static_cast<int>(i)));
    // Matches by address, not by id, so a copy of a target does not remove the original from the
    // list.
    targets.erase(
        std::remove_if(targets.begin(), targets.end(), [&](const auto& t) { return t.get() == &target; }),
        targets.end());
}

void ColorScheme::AddParamToTarget(const Target& target) {
    // Expects the slot to have been appended already: with 3 slots now, the new one has index 2.
    int last = static_cast<int>(target.ShaderParams().size()) - 1;
    if (last < 0)
        return;
    for (const auto& preset : presets)
        preset->SetColor(target.GetColorId(last), Orvo::Color::white());
}

void ColorScheme::RemoveParamFromTarget(const Target& target) {
    // Expects the slot to be gone from the target already, so the current count equals the removed
    // index: after shrinking from 3 slots to 2, the colour with index 2 is erased.
    int removed = static_cast<int>(target.ShaderParams().size());
    for (const auto& preset : presets)
        preset->colors.erase(target.GetColorId(removed));
}

void ColorScheme::SetActivePreset(int index) {
    if (index < 0 || index >= static_cast<int>(presets.size()))
        throw std::out_of_range("index");
    // Set before the notification, so a GetColor call made while handling it reads from the new
    // preset.
    activePreset = index;
    ColorSchemeManager::PresetChanged(*this);
}

Orvo::Color ColorScheme::GetColor(const std::string& colorId) const {
    if (activePreset < 0 || activePreset >= static_cast<int>(presets.size()))
        throw std::out_of_range("The scheme has no active preset");
    return presets[activePreset]->GetColor(colorId);
}

void ColorScheme::SetColor(ColorSchemePreset& preset, const Target& target, int paramIndex,
                           Orvo::Color color) {
    if (paramIndex < 0 || paramIndex >= static_cast<int>(target.ShaderParams().size()))
        return;
    SetColor(preset, target.GetColorId(paramIndex), color);
}

void ColorScheme::SetColor(ColorSchemePreset& preset, const std::string& colorId, Orvo::Color color) {
    auto it = preset.colors.find(colorId);
    // An unchanged colour returns early and causes no notification; an id not yet held is stored
    // even though no slot is checked here.
    if (it != preset.colors.end() && it->second == color)
        return;
    preset.SetColor(colorId, color);
    // Compares by address, so editing an inactive preset, or one outside this scheme, stores the
    // colour without notifying the manager.
    bool active = activePreset >= 0 && activePreset < static_cast<int>(presets.size()) &&
                  presets[activePreset].get() == &preset;
    if (active)
        ColorSchemeManager::ColorChanged(*this, Target::ColorIdToTargetId(colorId));
}

std::shared_ptr<ColorScheme> ColorSchemeFromJson(const Orvo::Json& json) {
    auto scheme = std::make_shared<ColorScheme>(json.value("displayName", std::string()));
    // The constructor has already generated an id, which stays when the JSON has none; targets and
    // presets below work the same way.
    if (json.contains("id"))
        scheme->id = json.at("id").get<std::string>();
    for (const Orvo::Json& t : json.value("targets", Orvo::Json::array())) {
        auto target = std::make_shared<Target>();
        target->displayName = t.value("displayName", std::string());
        if (t.contains("id"))
            target->id = t.at("id").get<std::string>();
        target->type = static_cast<TargetTypes>(t.value("type", 0));
        if (t.contains("materialSet")) {
            const Orvo::Json& set = t.at("materialSet");
            for (const Orvo::Json& a : set.value("adapters", Orvo::Json::array())) {
                MaterialAdapter adapter;
                std::string material = a.value("material", std::string());
                // An empty name skips the lookup and leaves the material null, an adapter that
                // Materials() leaves out.
                if (!material.empty())
                    adapter.material = ColorSchemeManager::SharedMaterial(material);
                adapter.materialName = material;
                adapter.shaderParams = a.value("shaderParams", std::vector<std::string>());
                target->materialSet.adapters.push_back(std::move(adapter));
            }
            target->materialSet.displayParams = set.value("displayParams", std::vector<std::string>());
        }
        scheme->targets.push_back(std::move(target));
    }
    for (const Orvo::Json& p : json.value("presets", Orvo::Json::array())) {
        auto preset = std::make_shared<ColorSchemePreset>();
        preset->displayName = p.value("displayName", std::string());
        if (p.contains("id"))
            preset->id = p.at("id").get<std::string>();
        preset->colorKeys = p.value("colorKeys", std::vector<std::string>());
        for (const Orvo::Json& c : p.value("colorVals", Orvo::Json::array()))
            preset->colorVals.push_back(ColorConverter::ReadJson<Orvo::Color>(c));
        // Must follow the filling of both lists, since it builds the colour map from them. Slots
        // missing from the JSON are not filled with white, as targets and presets are appended
        // directly.
        preset->OnAfterDeserialize();
        scheme->presets.push_back(std::move(preset));
    }
    // Taken as stored, without notifying the manager; the range is checked when GetColor reads a
    // colour.
    scheme->activePreset = json.value("activePreset", 0);
    return scheme;
}

} // namespace Modules::UaMenu::ColorSchemes
