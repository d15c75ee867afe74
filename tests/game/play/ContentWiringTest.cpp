// The shipped content wired together: every template, effect and sound a file names exists, every reference
// points at an object of its own file, and every generated sound and texture is used by some content.
#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Tumblix::Testing {
namespace {

namespace fs = std::filesystem;

const fs::path& ContentRoot() {
    static const fs::path root = fs::path(TUMBLIX_SOURCE_DIR) / "content";
    return root;
}

std::set<std::string> Stems(const fs::path& folder, const std::string& extension) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == extension)
            names.insert(entry.path().stem().string());
    return names;
}

// One problem of the shipped files, with where it stands.
struct Finding {
    std::string file;
    std::string key;
    std::string value;
};

std::ostream& operator<<(std::ostream& out, const Finding& f) {
    return out << f.file << ": \"" << f.key << "\" = \"" << f.value << "\"";
}

// Everything the content's JSON files say, gathered once.
struct ShippedContent {
    std::set<std::string> sounds = Stems(ContentRoot() / "sounds", ".wav");
    std::set<std::string> textures = Stems(ContentRoot() / "textures", ".png");
    // Every string value outside the "type" and "name" keys (those name components and objects).
    std::set<std::string> strings;
    std::vector<Finding> missingSounds, missingTemplates, danglingRefs, missingFrames;

    ShippedContent() {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(ContentRoot())) {
            if (entry.path().extension() != ".json")
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const Orvo::Json json = Orvo::Json::parse(text.str(), nullptr, false);
            const std::string file = fs::relative(entry.path(), ContentRoot()).string();
            if (json.is_discarded()) {
                ADD_FAILURE() << file << " is not JSON";
                continue;
            }
            std::set<std::string> ids;
            std::vector<std::string> refs;
            Walk(json, "", file, ids, refs);
            for (const std::string& ref : refs)
                if (!ids.count(ref))
                    danglingRefs.push_back({file, "ref", ref});
        }
    }

    bool Used(const std::string& name) const {
        for (const std::string& s : strings)
            if (s == name || s.find("/" + name) != std::string::npos)
                return true;
        return false;
    }

private:
    // "textures/XSheet#Frame": the sheet's frame table lists that frame.
    static bool SheetHasFrame(const std::string& sheet, const std::string& frame) {
        std::ifstream in(ContentRoot() / (sheet + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        const Orvo::Json table = Orvo::Json::parse(text.str(), nullptr, false);
        if (table.is_discarded() || !table.contains("frames"))
            return false;
        for (const Orvo::Json& entry : table["frames"])
            if (entry.value("name", std::string()) == frame)
                return true;
        return false;
    }

    // Keys that hold audio clips by name ("clip" alone is an animation clip of an animator).
    static bool IsSoundKey(const std::string& key) {
        static const std::regex sound("(sound|sounds|audioclip|audioclips|clips|music|showclip|appearclip)$",
                                      std::regex::icase);
        return std::regex_search(key, sound) && key != "clip";
    }

    void Walk(const Orvo::Json& value, const std::string& key, const std::string& file,
              std::set<std::string>& ids, std::vector<std::string>& refs) {
        if (value.is_object()) {
            if (value.contains("id") && value["id"].is_string())
                ids.insert(value["id"].get<std::string>());
            if (value.size() == 1 && value.contains("ref") && value["ref"].is_string())
                refs.push_back(value["ref"].get<std::string>());
            for (auto it = value.begin(); it != value.end(); ++it)
                Walk(it.value(), it.key(), file, ids, refs);
        } else if (value.is_array()) {
            for (const Orvo::Json& item : value)
                Walk(item, key, file, ids, refs);
        } else if (value.is_string()) {
            const std::string text = value.get<std::string>();
            if (key != "type" && key != "name")
                strings.insert(text);
            if (text.empty())
                return; // an unset clip or effect
            if (IsSoundKey(key) && !sounds.count(text))
                missingSounds.push_back({file, key, text});
            if ((key == "template" || key == "effectProtoform") &&
                !fs::exists(ContentRoot() / (text + ".json")))
                missingTemplates.push_back({file, key, text});
            const size_t hash = text.find('#');
            if (hash != std::string::npos && text.rfind("textures/", 0) == 0 &&
                !SheetHasFrame(text.substr(0, hash), text.substr(hash + 1)))
                missingFrames.push_back({file, key, text});
        }
    }
};

const ShippedContent& Shipped() {
    static const ShippedContent content;
    return content;
}

// Generated files no shipped content names yet, each with why.
const std::map<std::string, std::string> UnusedSounds = {
    {"ButtonPointerExit", "a finger sliding off a pressed button; the press and click already sound"},
    {"RicochetFlying", "the ricochet ball's flight loop; its figure template plays the common flight sound"},
    {"SuperFlightStart", "the super figure's launch; its figure template plays the cannon shot"},
};
const std::map<std::string, std::string> UnusedTextures = {
    {"Particles", "the effects' particle sheet; particles draw as plain tinted quads"},
    {"SkyGradient", "the level sky; level backgrounds are a flat colour set by the colour schemes"},
};

TEST(ContentWiring, EveryNamedTemplateSoundSpriteAndReferenceExists) {
    const ShippedContent& content = Shipped();
    for (const Finding& f : content.missingSounds)
        ADD_FAILURE() << "no such sound: " << f;
    for (const Finding& f : content.missingTemplates)
        ADD_FAILURE() << "no such template: " << f;
    for (const Finding& f : content.missingFrames)
        ADD_FAILURE() << "no such frame in the sprite sheet: " << f;
    for (const Finding& f : content.danglingRefs)
        ADD_FAILURE() << "a reference to no object of its file: " << f;
}

TEST(ContentWiring, EveryGeneratedSoundAndTextureIsUsedOrListedWithItsReason) {
    const ShippedContent& content = Shipped();
    for (const auto& [files, unused] :
         {std::pair{&content.sounds, &UnusedSounds}, std::pair{&content.textures, &UnusedTextures}}) {
        for (const std::string& name : *files) {
            const bool used = content.Used(name);
            const bool listed = unused->count(name) > 0;
            EXPECT_TRUE(used || listed) << name << " is shipped but nothing uses it";
            EXPECT_FALSE(used && listed) << name << " is used now: take it off the unused list";
        }
        for (const auto& [name, reason] : *unused)
            EXPECT_TRUE(files->count(name)) << name << " is listed but not shipped (" << reason << ")";
    }
}

} // namespace
} // namespace Tumblix::Testing
