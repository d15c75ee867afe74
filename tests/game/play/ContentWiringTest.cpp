// The shipped content wired together: every template, effect and sound a file names exists, every reference
// points at an object of its own file, every generated sound and texture is used by some content, and every
// component type the game registers is placed by some shipped file.
#include "engine/EngineRegistration.h"
#include "engine/json/Json.h"
#include "engine/scene/TypeRegistryNames.h"
#include "game/level/LevelTypes.h"
#include "game/play/PlayTypes.h"
#include "game/runtime/RuntimeTypes.h"
#include "game/shell/ShellTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Taken from the source directory the build passes in, so the tests do not depend on the folder
// they are started from.
const fs::path& ContentRoot() {
    static const fs::path root = fs::path(TUMBLIX_SOURCE_DIR) / "content";
    return root;
}

// File names without folder or extension, so sounds/Pop.wav gives Pop. Subfolders are not entered,
// and a missing folder throws from the iterator.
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

// Lets a finding be streamed straight into a test failure, in the form file: "key" = "value".
std::ostream& operator<<(std::ostream& out, const Finding& f) {
    return out << f.file << ": \"" << f.key << "\" = \"" << f.value << "\"";
}

// Everything the content's JSON files say, gathered once.
struct ShippedContent {
    // Both name sets are member initializers, so they are filled before the constructor body walks
    // the files and looks sounds up in them.
    std::set<std::string> sounds = Stems(ContentRoot() / "sounds", ".wav");
    std::set<std::string> textures = Stems(ContentRoot() / "textures", ".png");
    // Every string value outside the "type" and "name" keys (those name components and objects).
    std::set<std::string> strings;
    // The values of the "type" keys: the component types the files place.
    std::set<std::string> types;
    // Problems are collected and not reported at once, so that one run of the test lists all of
    // them with their files.
    std::vector<Finding> missingSounds, missingTemplates, danglingRefs, missingFrames;

    // Reads each JSON file under the content folder, subfolders included. Ids and references are
    // kept per file, because a reference may point only within its own file.
    ShippedContent() {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(ContentRoot())) {
            if (entry.path().extension() != ".json")
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // The last argument turns parse exceptions off: broken text gives a discarded value,
            // which is reported below while the remaining files are still read.
            const Orvo::Json json = Orvo::Json::parse(text.str(), nullptr, false);
            const std::string file = fs::relative(entry.path(), ContentRoot()).string();
            if (json.is_discarded()) {
                ADD_FAILURE() << file << " is not JSON";
                continue;
            }
            std::set<std::string> ids;
            std::vector<std::string> refs;
            Walk(json, "", file, ids, refs);
            // Checked after the whole file is walked, since a reference may stand before the
            // object it names.
            for (const std::string& ref : refs)
                if (!ids.count(ref))
                    danglingRefs.push_back({file, "ref", ref});
        }
    }

    // Content may name a file bare or by path. For the texture Particles both "Particles" and
    // "textures/Particles#Star" count as use; the slash before the name keeps a longer name that
    // merely ends in it from matching.
    bool Used(const std::string& name) const {
        for (const std::string& s : strings)
            if (s == name || s.find("/" + name) != std::string::npos)
                return true;
        return false;
    }

private:
    // "textures/XSheet#Frame": the sheet's frame table lists that frame.
    static bool SheetHasFrame(const std::string& sheet, const std::string& frame) {
        // A sheet without a table file also ends as false: the stream yields no text, and empty
        // text parses to a discarded value.
        std::ifstream in(ContentRoot() / (sheet + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        const Orvo::Json table = Orvo::Json::parse(text.str(), nullptr, false);
        // The key has to be tested first, because indexing a constant JSON object with a key it
        // lacks is undefined behaviour.
        if (table.is_discarded() || !table.contains("frames"))
            return false;
        for (const Orvo::Json& entry : table["frames"])
            if (entry.value("name", std::string()) == frame)
                return true;
        return false;
    }

    // Keys that hold audio clips by name ("clip" alone is an animation clip of an animator).
    static bool IsSoundKey(const std::string& key) {
        // The pattern is tied to the end of the key and ignores case, so "pressSound" and
        // "hitClips" match, and "disappearClip" matches through its last letters, while "idleClip"
        // does not. A new sound field whose name ends otherwise is not checked until its ending is
        // added here. Static, so the expression is compiled once.
        static const std::regex sound("(sound|sounds|audioclip|audioclips|clips|music|showclip|appearclip)$",
                                      std::regex::icase);
        return std::regex_search(key, sound) && key != "clip";
    }

    // Visits a value and all that is nested in it, carrying the key it was found under. Strings
    // are where names are recorded and checked; numbers, booleans and nulls are passed over.
    void Walk(const Orvo::Json& value, const std::string& key, const std::string& file,
              std::set<std::string>& ids, std::vector<std::string>& refs) {
        if (value.is_object()) {
            if (value.contains("id") && value["id"].is_string())
                ids.insert(value["id"].get<std::string>());
            // An object is a reference only if "ref" is its sole key; one that has other fields
            // beside it is treated as ordinary data.
            if (value.size() == 1 && value.contains("ref") && value["ref"].is_string())
                refs.push_back(value["ref"].get<std::string>());
            for (auto it = value.begin(); it != value.end(); ++it)
                Walk(it.value(), it.key(), file, ids, refs);
        } else if (value.is_array()) {
            // Items take the key of their array, so each name in a list of sounds is checked like
            // a single sound field.
            for (const Orvo::Json& item : value)
                Walk(item, key, file, ids, refs);
        } else if (value.is_string()) {
            const std::string text = value.get<std::string>();
            // Component and object names are kept out of the strings, or an object that happens to
            // be called like a sound would make that sound count as used.
            if (key != "type" && key != "name")
                strings.insert(text);
            if (key == "type")
                types.insert(text);
            if (text.empty())
                return; // an unset clip or effect
            // A sound is named by its bare file name, without folder or extension, as Stems
            // returns it.
            if (IsSoundKey(key) && !sounds.count(text))
                missingSounds.push_back({file, key, text});
            // Templates are named by their path under the content folder without the extension:
            // "Figures/SuperZubbo" stands for Figures/SuperZubbo.json.
            if ((key == "template" || key == "effectProtoform") &&
                !fs::exists(ContentRoot() / (text + ".json")))
                missingTemplates.push_back({file, key, text});
            // Splits at the first hash: "textures/Icons#Star" looks for the frame Star in
            // textures/Icons.json. The rfind from position 0 tests whether the text starts with
            // the folder, so other strings with a hash in them, such as colours, are left alone.
            const size_t hash = text.find('#');
            if (hash != std::string::npos && text.rfind("textures/", 0) == 0 &&
                !SheetHasFrame(text.substr(0, hash), text.substr(hash + 1)))
                missingFrames.push_back({file, key, text});
        }
    }
};

// Built on first use and shared by the tests, so the files are read once. A file that is not JSON
// is therefore reported in whichever test asks first.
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
// An entry is needed only while nothing names the texture. The test below fails both for an entry
// that has come into use and for one whose file is gone, so the list has to change together with
// the content.
const std::map<std::string, std::string> UnusedTextures = {
    {"Particles", "the effects' particle sheet; particles draw as plain tinted quads"},
    {"SkyGradient", "the level sky; level backgrounds are a flat colour set by the colour schemes"},
};

// Non-fatal failures throughout, so a missing sound does not hide a missing template.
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
    // Sounds and textures go through the same checks, paired by pointer so that the sets and maps
    // are not copied.
    for (const auto& [files, unused] :
         {std::pair{&content.sounds, &UnusedSounds}, std::pair{&content.textures, &UnusedTextures}}) {
        for (const std::string& name : *files) {
            // Exactly one of the two must hold. Neither means a forgotten file, and both mean that
            // the listed reason no longer applies.
            const bool used = content.Used(name);
            const bool listed = unused->count(name) > 0;
            EXPECT_TRUE(used || listed) << name << " is shipped but nothing uses it";
            EXPECT_FALSE(used && listed) << name << " is used now: take it off the unused list";
        }
        // The reverse direction: the loop above goes through shipped files and would not notice an
        // entry whose file was removed or renamed.
        for (const auto& [name, reason] : *unused)
            EXPECT_TRUE(files->count(name)) << name << " is listed but not shipped (" << reason << ")";
    }
}

// Component types the game registers that no shipped file places, each with why: made in code, or left to
// content a level designer or another project authors.
const std::map<std::string, std::string> UnplacedTypes = {
    // Engine kinds the shipped content has no use for.
    {"MeshCollider", "a collider of a mesh's shape; every shipped body is boxes, spheres and capsules"},
    {"HingeJoint", "a one-axis joint; the figures' limbs hang on the joint kind that limits each axis"},
    {"SixDofJoint", "a joint free on chosen axes; no shipped body is built of one"},
    {"SpriteRenderer", "a sprite in the world; the announcer adds its own in code, the rest draw meshes"},
    {"TrailStripRenderer", "a strip behind a moving object; the shipped trails are particle trails"},
    {"SoundEmitter", "the audio manager adds the emitters it plays through in code"},
    {"UiToggleGroup", "toggles that exclude each other; the settings screen's toggles stand alone"},
    {"UiSlider", "a dragged value; no shipped screen sets a value by dragging"},
    {"UiDropdown", "a pick list; no shipped screen picks from a list"},
    {"UiTextField", "typed text; the game asks the player to type nothing"},
    {"UiVerticalLayout", "a column layout; the shipped screens place their rows by anchors"},
    {"UiGroup", "an alpha and input group; the shipped screens fade through their tweens"},
    // Made in code by their owners.
    {"PoolableObjectInfo", "the pools add it to each object they make"},
    {"ObjectPool", "the pool manager adds one per pooled template"},
    {"PoolManager", "made on first use, on an object of its own"},
    {"Announcer", "the announcers manager makes one per announcement"},
    {"RicochetCollider", "level objects and the ricochet ball add theirs in code"},
    {"Game", "the boot behaviour's base; the boot scene places the game's own GameTumblix"},
    // Left to authored content: kinds the shipped effects, screens and levels have not needed.
    {"ComplexLoopingEffect",
     "a follow effect of several loops; the shipped follow effects are single bursts"},
    {"TrailEffect", "a follow effect that trails its target; no shipped effect field asks for a trail"},
    {"VfxLoopingParticle", "a visual effect that loops until stopped; the shipped visual effects play once"},
    {"ButtonSound", "the shipped buttons play their own press and click clips"},
    {"ButtonVibration", "which buttons pulse is authored; the shipped buttons give no haptic feedback"},
    {"ComponentActivationAction", "a screen widget's show or hide switching a component; none is authored"},
    {"ResizeAction", "a screen widget's show or hide resizing it; none is authored"},
    {"SpriteAction", "a screen widget's show or hide swapping its sprite; none is authored"},
    {"TextFontAction", "a screen widget's show or hide changing its font; none is authored"},
    {"DebugBehavior", "hides debug-only objects; the shipped scenes carry none"},
};

// The component types the game registers, as the executable composes its start-up (the developer tools'
// types are out: only development builds register them).
std::vector<std::string> GameTypes() {
    Orvo::RegisterEngineTypes();
    Core::RegisterRuntimeTypes();
    Tumblix::Level::RegisterLevelTypes();
    Tumblix::RegisterShellTypes();
    Tumblix::RegisterPlayTypes();
    return Orvo::RegisteredTypeNames();
}

TEST(ContentWiring, EveryRegisteredComponentTypeIsPlacedOrListedWithItsReason) {
    const ShippedContent& content = Shipped();
    const std::vector<std::string> registered = GameTypes();
    // Without any registered names the first loop would check nothing and find no fault, so this
    // stops the test early.
    ASSERT_FALSE(registered.empty());
    for (const std::string& name : registered) {
        // Any "type" value in any content file counts as placing, whether the file is a scene or a
        // template.
        const bool placed = content.types.count(name) > 0;
        const bool listed = UnplacedTypes.count(name) > 0;
        EXPECT_TRUE(placed || listed) << name << " is registered but no shipped scene or template places it";
        EXPECT_FALSE(placed && listed) << name << " is placed now: take it off the unplaced list";
    }
    // Catches entries left behind when a type is renamed or removed, which the loop over the
    // registered names does not see.
    for (const auto& [name, reason] : UnplacedTypes)
        EXPECT_TRUE(std::find(registered.begin(), registered.end(), name) != registered.end())
            << name << " is listed but the game registers no such type (" << reason << ")";
}

} // namespace
} // namespace Tumblix::Testing
