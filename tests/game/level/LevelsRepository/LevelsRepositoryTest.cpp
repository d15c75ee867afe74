/*
 * Checks how level headers, level bodies and the catalogue of level objects are read from JSON,
 * using small files that the tests write themselves. The fixture points the resource root at a
 * temporary folder; a repository test writes its files, calls LoadData, then asks LevelsContainer
 * for lists, headers and bodies. LevelsContainer is reached through static calls, so its header
 * lists are shared state and are loaded again after the files change. Bad input is expected to end
 * as a null pointer, as an empty result with a log line, or as an invalid_argument that says what
 * is wrong.
 */
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "framework/core/Pools/ObjectPool.h"
#include "game/level/LevelTypes.h"
#include "game/level/Levels/LevelObjectsContainer.h"
#include "game/level/LevelsRepository/LevelsContainer.h"
#include "game/level/Objects/Marker.h"
#include "tests/game/level/PhysicalSystem/PhysicalSystemFixture.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <stdexcept>

namespace Tumblix::Testing {
namespace {

using LevelsRepository::LevelHeader;
using LevelsRepository::LevelsContainer;

struct LevelsRepositoryTest : PhysicalSystemFixture {
    TestSupport::TempDir content{"levels"};

    LevelsRepositoryTest() {
        // The root is set and the template cache emptied before anything loads, so a template
        // parsed earlier under the same path cannot stand in for the file a test writes.
        Orvo::Resources::SetContentRoot(content.path());
        Orvo::Template::ClearCache();
        Level::RegisterLevelTypes();
    }
    // Templates parsed from this test's folder are dropped again, so a later test cannot be handed
    // one under the same path.
    ~LevelsRepositoryTest() override { Orvo::Template::ClearCache(); }

    // Paths are relative to the content root. The folders are made first because ofstream does not
    // create them; an existing file is overwritten, which the loops over broken input rely on.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::path file = content.path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // The name becomes both the file name and the title, and goes into the JSON unescaped, so it
    // must hold no quotes or slashes. The three projectiles keep the header playable, since a
    // count of 0 is refused.
    void Header(const std::string& name, GameMode mode, int order, bool disabled = false) {
        Write("LevelsRepository/Headers/" + name + ".json",
              "{\"title\": \"" + name + "\", \"mode\": " + std::to_string(static_cast<int>(mode)) +
                  ", \"order\": " + std::to_string(order) +
                  ", \"isDisabled\": " + (disabled ? "true" : "false") + ", \"projectilesCount\": 3}");
    }
    // Relies on each index below the count having a header: the pointer is dereferenced without a
    // check.
    static std::vector<std::string> Names(GameMode mode, bool enabled) {
        std::vector<std::string> names;
        int count =
            enabled ? LevelsContainer::GetEnabledLevelsCount(mode) : LevelsContainer::GetLevelsCount(mode);
        for (int i = 0; i < count; ++i)
            names.push_back(
                (enabled ? LevelsContainer::GetEnabledHeader(mode, i) : LevelsContainer::GetHeader(mode, i))
                    ->name);
        return names;
    }
};

TEST(LevelHeaderTest, StarsByShotsSpent) {
    LevelHeader header;
    header.projectilesForThreeStars = 2;
    header.projectilesForTwoStars = 4;
    // Both thresholds are inclusive: 2 shots still earn three stars and 4 still earn two, while 3
    // and 5 drop a star. However many shots are spent, here 40, one star is left.
    const std::pair<int, int> cases[] = {{0, 3}, {1, 3}, {2, 3}, {3, 2}, {4, 2}, {5, 1}, {40, 1}};
    for (auto [spent, stars] : cases)
        EXPECT_EQ(header.GetEarnedStars(spent), stars) << spent;
}

TEST_F(LevelsRepositoryTest, ListsPerModeSortedStablyWithDisabledOnlyInTheFullList) {
    // The files are written out of order on purpose. "b", "c" and "d" share order 2 and come out
    // by name, not in the order written; "a" has order 5 and goes last despite its name.
    Header("c", GameMode::Classic, 2);
    Header("a", GameMode::Classic, 5);
    Header("b", GameMode::Classic, 2, true);
    Header("d", GameMode::Classic, 2);
    Header("r", GameMode::Ricochet, 0);
    LevelsContainer::LoadData();

    EXPECT_EQ(Names(GameMode::Classic, false), (std::vector<std::string>{"b", "c", "d", "a"}));
    EXPECT_EQ(Names(GameMode::Classic, true), (std::vector<std::string>{"c", "d", "a"}));
    // The index counts in the full list: the header at 0 is the disabled "b", and it still gets
    // index 0.
    EXPECT_EQ(LevelsContainer::GetLevelIndex(*LevelsContainer::GetHeader(GameMode::Classic, 0)), 0);
    EXPECT_EQ(Names(GameMode::Ricochet, true), (std::vector<std::string>{"r"}));
    EXPECT_EQ(LevelsContainer::GetLevelsCount(GameMode::BonusBig), 0);
    EXPECT_EQ(LevelsContainer::GetEnabledLevelsCount(GameMode::None), 0);

    // Each end of each list: the last index holds the last level; one past it, -1 and an empty mode hold
    // none.
    struct Lookup {
        bool enabled;
        GameMode mode;
        int index;
        const char* name; // null for no header
    };
    // Classic has four headers but three enabled ones, so "a" is at 3 in the full list and at 2 in
    // the enabled one.
    for (const Lookup& l :
         {Lookup{false, GameMode::Classic, 3, "a"}, Lookup{false, GameMode::Classic, 4, nullptr},
          Lookup{false, GameMode::Classic, -1, nullptr}, Lookup{true, GameMode::Classic, 2, "a"},
          Lookup{true, GameMode::Classic, 3, nullptr}, Lookup{true, GameMode::Classic, -1, nullptr},
          Lookup{true, GameMode::Ricochet, 1, nullptr}, Lookup{false, GameMode::BonusBig, 0, nullptr}}) {
        SCOPED_TRACE(testing::Message()
                     << (l.enabled ? "enabled " : "all ") << static_cast<int>(l.mode) << " at " << l.index);
        const LevelsContainer::HeaderPtr header = l.enabled
                                                      ? LevelsContainer::GetEnabledHeader(l.mode, l.index)
                                                      : LevelsContainer::GetHeader(l.mode, l.index);
        if (!l.name) {
            EXPECT_EQ(header, nullptr);
            continue;
        }
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->name, l.name);
    }
}

TEST_F(LevelsRepositoryTest, BodyIsReadByTheHeadersNameWithExactFieldNames) {
    Header("L1", GameMode::Classic, 0);
    // The second record gives only its index, to show that omitted fields fall back to defaults.
    // The additionalInfo is JSON held in a string, and must arrive as that same text, not parsed.
    Write("LevelsRepository/Bodies/L1.json", R"({"data": {
        "levelObjectsData": [
            {"index": 3, "position": {"x": 1, "y": 2, "z": 0}, "rotation": {"x": 0, "y": 0, "z": 45},
             "IsLockZ": true, "isActive": true, "tutorialType": 1, "additionalInfo": "{\"type\": 1}"},
            {"index": 4}],
        "linkerData": {"links": [{"mainObject": 0, "linkedObjects": [1, 1]}]}}})");
    LevelsContainer::LoadData();
    std::optional<Level::LevelEvents::Data> data =
        LevelsContainer::GetLevelData(*LevelsContainer::GetEnabledHeader(GameMode::Classic, 0));
    ASSERT_TRUE(data);
    ASSERT_EQ(data->levelObjectsData.size(), 2u);
    const Level::LevelObject::Data& first = data->levelObjectsData[0];
    EXPECT_EQ(first.index, 3);
    EXPECT_EQ(first.position, Orvo::Vector3(1, 2, 0));
    EXPECT_EQ(first.rotation.z, 45.0f);
    EXPECT_TRUE(first.IsLockZ);
    EXPECT_TRUE(first.isActive);
    EXPECT_EQ(first.tutorialType, TutorialType::ClassicModeShootingTutorial);
    EXPECT_EQ(first.additionalInfo, "{\"type\": 1}");
    EXPECT_FALSE(data->levelObjectsData[1].IsLockZ);
    ASSERT_EQ(data->linkerData.links.size(), 1u);
    // A repeated link target is kept: [1, 1] stays two entries.
    EXPECT_EQ(data->linkerData.links[0].linkedObjects, (std::vector<int>{1, 1}));
}

TEST_F(LevelsRepositoryTest, MissingBodyIsAClearErrorAndAPathInTheNameIsRefused) {
    LevelHeader header;
    header.name = "Lonely";
    // A name that is well formed but has no file is not an exception: the caller gets an empty
    // optional and the log names the path tried.
    EXPECT_FALSE(LevelsContainer::GetLevelData(header));
    EXPECT_TRUE(Logged("Level 'Lonely' has no body at 'LevelsRepository/Bodies/Lonely'"));

    // Seen from LevelsRepository/Bodies, "../../secret" leads to this file. Because it exists and
    // holds a body, a refusal can only come from the check on the name, not from a failed read.
    Write("secret.json", R"({"data": {}})");
    for (const char* name : {"../../secret", "..", "a/b", "a\\b", ""}) {
        header.name = name;
        EXPECT_THROW(LevelsContainer::GetLevelData(header), std::invalid_argument) << name;
    }
}

// A broken header is reported naming its file and refused when played; when its mode and order read, it
// keeps its place so the levels after it keep their index (progress is stored by index).
TEST_F(LevelsRepositoryTest, ABrokenHeaderIsRefusedAndKeepsTheOthersIndex) {
    struct Case {
        const char* name;
        const char* text;
        bool placed;
    };
    // Mode 1 is Classic, as the placed cases show by appearing in its list. 4294967299 is 2^32 +
    // 3, so a reader that cut it to 32 bits would see a harmless 3; the case proves that the range
    // is checked before narrowing.
    const Case cases[] = {
        {"no shots", R"({"mode": 1, "order": 2, "projectilesCount": 0})", true},
        {"negative shots", R"({"mode": 1, "order": 2, "projectilesCount": -1})", true},
        {"1e10 shots", R"({"mode": 1, "order": 2, "projectilesCount": 1e10})", true},
        {"shots past the int", R"({"mode": 1, "order": 2, "projectilesCount": 4294967299})", true},
        {"a mistyped title", R"({"mode": 1, "order": 2, "projectilesCount": 3, "title": 7})", true},
        {"mode 99", R"({"mode": 99, "order": 2, "projectilesCount": 3})", false},
        {"a mistyped order", R"({"mode": 1, "order": "second", "projectilesCount": 3})", false},
        {"empty", "", false},
        {"not JSON", "level two", false},
        {"NaN", R"({"mode": 1, "order": 2, "projectilesCount": NaN})", false},
        {"an array", "[1, 2]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(content.path() / "LevelsRepository");
        Header("One", GameMode::Classic, 1);
        Write("LevelsRepository/Headers/Two.json", c.text);
        Header("Three", GameMode::Classic, 3);
        Write("LevelsRepository/Bodies/Three.json", R"({"data": {"levelObjectsData": []}})");
        // LoadData runs once per case, so the log is emptied first; otherwise the message from the
        // previous case would satisfy the check below.
        log.Clear();
        LevelsContainer::LoadData();
        EXPECT_TRUE(Logged("level header 'LevelsRepository/Headers/Two' is broken"));
        if (c.placed) {
            EXPECT_EQ(Names(GameMode::Classic, true), (std::vector<std::string>{"One", "Two", "Three"}));
            EXPECT_TRUE(LevelsContainer::UnplacedHeaders().empty());
            // Index 2 must still be "Three", the one level with a body here, and it must stay
            // playable beside its broken neighbour.
            EXPECT_NO_THROW(
                LevelsContainer::GetLevelData(*LevelsContainer::GetEnabledHeader(GameMode::Classic, 2)));
        } else {
            ASSERT_EQ(LevelsContainer::UnplacedHeaders().size(), 1u);
        }
        try {
            // A placed "Two" is at index 1 and is refused itself. An unplaced one leaves only
            // "One" and "Three" in the list, and then even "One" at index 0 is refused, with an
            // error naming "Two": the index of a level cannot be trusted while a header has no
            // known place. "One" has no body either, so the throw also shows that this check comes
            // before the body is looked up.
            LevelsContainer::GetLevelData(
                *LevelsContainer::GetEnabledHeader(GameMode::Classic, c.placed ? 1 : 0));
            ADD_FAILURE() << "a broken level was handed out";
        } catch (const std::invalid_argument& error) {
            // The message is read here, which is why the test catches the exception itself instead
            // of using EXPECT_THROW.
            EXPECT_NE(std::string(error.what()).find("'LevelsRepository/Headers/Two'"), std::string::npos)
                << error.what();
        }
    }
}

// A body that cannot be played is refused with why, before anything is built from it.
TEST_F(LevelsRepositoryTest, ABodyThatCannotBePlayedIsRefused) {
    // One record that makes the body unplayable, with a part of the reason the error must give.
    struct Case {
        const char* name;
        const char* object;
        const char* reason;
    };
    const Case cases[] = {
        {"a tutorial that does not exist", R"({"index": 1, "tutorialType": 9})",
         "tutorial 9, which does not exist"},
        {"a position at 1e30", R"({"index": 1, "position": {"x": 1e30, "y": 0, "z": 0}})", "far outside"},
        {"a camera at 1e30",
         R"({"index": 1, "additionalInfo": "{\"isFirst\": true, \"cameraPosition\": {\"x\": 0, \"y\": 1e30, \"z\": -20}}"})",
         "places its camera far outside"},
    };
    Header("L", GameMode::Classic, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A plain valid record comes first, so the bad one is at position 1. The "object 1"
        // expected below is that position; a reader that stopped after the first record would pass
        // the body.
        Write("LevelsRepository/Bodies/L.json",
              std::string(R"({"data": {"levelObjectsData": [{"index": 1}, )") + c.object + "]}}");
        LevelsContainer::LoadData();
        try {
            LevelsContainer::GetLevelData(*LevelsContainer::GetEnabledHeader(GameMode::Classic, 0));
            ADD_FAILURE() << "an unplayable body was handed out";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("object 1"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

TEST_F(LevelsRepositoryTest, CatalogueMakesOnePoolPerIndexAndNamesWhatIsMissing) {
    Write("LevelObjects/Marker.json",
          R"({"name": "Marker", "components": [{"type": "Marker", "fields": {"index": 7}}]})");
    Write("LevelObjectsContainer.json", R"({"items": [
        {"Index": 7, "Link": {"template": "LevelObjects/Marker"}},
        {"Index": 8, "Link": {"template": "LevelObjects/Nothing"}}]})");
    // The template and the catalogue file are on disk before the asset is asked for. Index 8 is
    // listed although its template does not exist: the gap shows up when the object is requested,
    // not when the catalogue is read.
    Level::LevelObjectsContainer& catalogue = Level::LevelObjectsContainer::Asset();
    EXPECT_EQ(catalogue.Indexes(), (std::vector<int>{7, 8}));

    Level::LevelObject* first = catalogue.Get(7);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(dynamic_cast<Level::Objects::Marker*>(first), nullptr);
    auto* pool = catalogue.objectPools.at(7).Get();
    // The first object has not been given back, so the pool has to supply another one. The pool
    // itself must stay the same, or objects of one index would be spread over several pools.
    Level::LevelObject* second = catalogue.Get(7);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(catalogue.objectPools.at(7).Get(), pool);

    // An unknown index and a listed index without a template both give null, but the log tells
    // them apart.
    EXPECT_EQ(catalogue.Get(99), nullptr);
    EXPECT_TRUE(Logged("LevelObjectsContainer has no item with index 99"));
    EXPECT_EQ(catalogue.Get(8), nullptr);
    EXPECT_TRUE(Logged("LevelObjectsContainer item 8 names no template ('LevelObjects/Nothing')"));
}

TEST_F(LevelsRepositoryTest, MarkerReadsItsTypeAndDefaultsToNone) {
    auto& marker = scene.CreateObject("m").AddComponent<Level::Objects::Marker>();
    Level::LevelObject::Data data;
    data.additionalInfo = R"({"type": 1})";
    marker.SetData(data);
    EXPECT_EQ(marker.Type(), Level::Objects::MarkerType::Tutorial);
    // The same marker is filled a second time, as happens to pooled objects. A missing type must
    // reset it to None and not leave Tutorial from the earlier data.
    data.additionalInfo = "{}";
    marker.SetData(data);
    EXPECT_EQ(marker.Type(), Level::Objects::MarkerType::None);
}

} // namespace
} // namespace Tumblix::Testing
