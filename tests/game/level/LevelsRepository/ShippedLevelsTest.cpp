/*
 * Checks the levels in the content folder, first as data and then as running scenes. The names of
 * the header files become test parameters, so each level is reported as its own case. The fixture
 * registers the types and loads the headers; a case finds its header by name, reads the body and
 * holds the records to the authoring rules. A second suite builds the same records into objects,
 * links and starts them, and lets the physics run without a shot. Both suites compute the game
 * zone with the same helpers, from the camera positions of the cannons.
 */
#include "engine/EngineRegistration.h"
#include "engine/json/Json.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Template.h"
#include "game/level/LevelTypes.h"
#include "game/level/Levels/LevelObjectsContainer.h"
#include "game/level/LevelsRepository/LevelsContainer.h"
#include "game/level/Objects/CannonBase.h"
#include "game/level/Objects/Linker.h"
#include "game/level/Objects/Marker.h"
#include "game/level/Objects/RestrictedTarget.h"
#include "game/level/Objects/RicochetCannon.h"
#include "game/level/Objects/Switching/SwitchingObjects.h"
#include "game/level/Objects/Target.h"
#include "game/runtime/RuntimeTypes.h"
#include "tests/game/level/PhysicalSystem/PhysicalSystemFixture.h"
#include "tests/game/level/Projectiles/ProjectileFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace Tumblix::Testing {
namespace {

namespace fs = std::filesystem;
using LevelsRepository::LevelHeader;
using LevelsRepository::LevelsContainer;

// Template indices of the shipped catalogue that the rules below name.
constexpr int ClassicCannonIndex = 1;
constexpr int RicochetCannonIndex = 2;
constexpr int TargetIndex = 10;
constexpr int RestrictedTargetIndex = 11;
constexpr int GemIndex = 12;
constexpr int MarkerIndex = 13;

// The level camera: 60 degrees of vertical view, shown at 1280x720.
constexpr float HalfFovTan = 0.57735027f;
// Turns half the visible height into half the visible width: 11.55 units up become 20.53 sideways.
constexpr float Aspect = 1280.0f / 720.0f;

// Resolved from the source folder given at build time, so it does not depend on the directory the
// tests are started from.
fs::path ContentRoot() {
    return fs::path(TUMBLIX_SOURCE_DIR) / "content";
}

// The shipped level names, read from the headers folder so every level is its own case.
std::vector<std::string> ShippedLevelNames() {
    // Called while googletest registers the parameterised cases, before a fixture exists, so it
    // reads the folder directly and not through LevelsContainer. With the error code, a folder
    // that cannot be opened gives an empty list instead of an exception at that point.
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(ContentRoot() / "LevelsRepository" / "Headers", error))
        if (entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    // Directory iteration has no fixed order; sorting keeps the order of the cases the same
    // between machines.
    std::sort(names.begin(), names.end());
    return names;
}

// The level name is used unchanged, and googletest accepts only letters, digits and underscores in
// it, so header files must be named that way.
std::string CaseName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}

// The part of a cannon's additionalInfo that the rules need. The field names must match the JSON
// keys exactly.
struct CannonSettings {
    bool isFirst = false;
    Orvo::Vector3 cameraPosition;
    bool isFlipped = false;
    ORVO_JSON_FIELDS(CannonSettings, isFirst, cameraPosition, isFlipped)
};

struct MarkerSettings {
    int type = 0;
    ORVO_JSON_FIELDS(MarkerSettings, type)
};

bool IsCannon(int index) {
    return index == ClassicCannonIndex || index == RicochetCannonIndex;
}
bool IsTarget(int index) {
    return index == TargetIndex || index == RestrictedTargetIndex;
}

// Half extents of what a camera at `camera` shows of the z = 0 plane.
Orvo::Vector2 HalfView(Orvo::Vector3 camera) {
    // Only the distance to the plane counts, so the camera is taken to look straight along z. At z
    // = -20 the half height is 20 * 0.577 = 11.55 and the half width 20.53.
    float h = std::abs(camera.z) * HalfFovTan;
    return {h * Aspect, h};
}

// The level's game zone as the level in play computes it from its cannons' cameras (margin 2): closed in
// the ricochet mode, open at the sides and the top in the others.
Orvo::Rect GameZone(GameMode mode, const std::vector<Orvo::Vector3>& cameras) {
    constexpr float margin = 2.0f;
    constexpr float far = 1e30f;
    if (mode == GameMode::Ricochet) {
        // The bounds start inside out, so the first camera replaces all four and later ones can
        // only widen them. A single camera at (0, 0, -20) gives x from -22.53 to 22.53 and y from
        // -13.55 to 13.55.
        float x0 = far, y0 = far, x1 = -far, y1 = -far;
        for (Orvo::Vector3 c : cameras) {
            Orvo::Vector2 half = HalfView(c);
            x0 = std::min(x0, c.x - half.x - margin);
            x1 = std::max(x1, c.x + half.x + margin);
            y0 = std::min(y0, c.y - half.y - margin);
            y1 = std::max(y1, c.y + half.y + margin);
        }
        return Orvo::Rect(x0, y0, x1 - x0, y1 - y0);
    }
    // The lowest camera view sets the floor: a camera at y = 5 and z = -20 puts it at 5 - 11.55 -
    // 2 = -8.55. The other sides use 1e30 as "no limit", which a float still holds when doubled.
    float y0 = far;
    for (Orvo::Vector3 c : cameras)
        y0 = std::min(y0, c.y - HalfView(c).y - margin);
    return Orvo::Rect(-far, y0, 2 * far, far);
}

// ---------------------------------------------------------------------------------------------------------
// Authoring rules, read from the files as the game reads them.

struct ShippedLevelsTest : PhysicalSystemFixture {
    ShippedLevelsTest() {
        Orvo::RegisterEngineTypes();
        Core::RegisterRuntimeTypes();
        Level::RegisterLevelTypes();
        RegisterStandInCharacterView();
        Orvo::Template::ClearCache();
        // Loading comes last, after the types are registered and templates cached by other tests
        // are dropped.
        LevelsContainer::LoadData();
    }

    // Searches the full lists, so a disabled level is found and held to the rules as well. Returns
    // null for a name that is in no mode's list, which is how a header without a readable mode or
    // order shows up in the cases below.
    std::shared_ptr<const LevelHeader> Header(const std::string& name) {
        for (GameMode mode : AllGameModes)
            for (int i = 0; i < LevelsContainer::GetLevelsCount(mode); ++i)
                if (auto header = LevelsContainer::GetHeader(mode, i); header && header->name == name)
                    return header;
        return nullptr;
    }
};

TEST_F(ShippedLevelsTest, EveryModeShipsItsLevelsInTheirOrder) {
    // These are minimums, so adding levels does not break the test, but removing them below the
    // count does.
    const std::vector<std::pair<GameMode, int>> leastPerMode = {{GameMode::Classic, 12},
                                                                {GameMode::MultiCannon, 6},
                                                                {GameMode::Ricochet, 6},
                                                                {GameMode::BonusBig, 3},
                                                                {GameMode::BonusMedium, 3}};
    for (auto [mode, least] : leastPerMode)
        EXPECT_GE(LevelsContainer::GetEnabledLevelsCount(mode), least) << static_cast<int>(mode);
    EXPECT_EQ(LevelsContainer::GetLevelsCount(GameMode::None), 0);

    // A bonus level is played as the enabled level at `order` - 1.
    for (GameMode mode : {GameMode::BonusBig, GameMode::BonusMedium})
        for (int i = 0; i < LevelsContainer::GetEnabledLevelsCount(mode); ++i)
            EXPECT_EQ(LevelsContainer::GetEnabledHeader(mode, i)->order, i + 1)
                << LevelsContainer::GetEnabledHeader(mode, i)->name;

    // The first classic level teaches the shot: a tutorial object and the marker the finger sits on.
    auto first = LevelsContainer::GetEnabledHeader(GameMode::Classic, 0);
    ASSERT_TRUE(first);
    auto body = LevelsContainer::GetLevelData(*first);
    ASSERT_TRUE(body);
    const auto& records = body->levelObjectsData;
    auto tutorial = std::find_if(records.begin(), records.end(), [](const auto& r) {
        return r.tutorialType == TutorialType::ClassicModeShootingTutorial;
    });
    // Has to be an ASSERT, since the iterator is dereferenced right after.
    ASSERT_NE(tutorial, records.end()) << first->name;
    EXPECT_TRUE(IsTarget(tutorial->index)) << "the tutorial ends when the hero touches its object";
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const auto& r) {
        // The index is compared first, so additionalInfo is parsed as marker settings only for
        // markers; other kinds of object keep different data in that field.
        return r.index == MarkerIndex && Orvo::FromJsonText<MarkerSettings>(r.additionalInfo).type ==
                                             static_cast<int>(Level::Objects::MarkerType::Tutorial);
    })) << first->name;
}

// The levels are written by scripts/levelgen.py: a level edited by hand would be lost at its next run.
TEST(ShippedLevelFiles, AreWhatTheGeneratorWrites) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not installed";
    const std::string command =
        "python3 " + (fs::path(TUMBLIX_SOURCE_DIR) / "scripts" / "levelgen.py").string() + " --check";
    // The script's exit status decides: anything but 0 fails, and the command is printed so it can
    // be run again by hand.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

TEST_F(ShippedLevelsTest, TheLevelsTogetherUseEveryObjectKindOfTheCatalogue) {
    std::set<int> used;
    // A level whose header or body cannot be read is passed over here; FollowsTheAuthoringRules
    // reports it by name. The opposite mistake, a record naming a template the catalogue lacks, is
    // caught there too.
    for (const std::string& name : ShippedLevelNames())
        if (auto header = Header(name))
            if (auto body = LevelsContainer::GetLevelData(*header))
                for (const auto& record : body->levelObjectsData)
                    used.insert(record.index);
    for (int index : Level::LevelObjectsContainer::Asset().Indexes())
        EXPECT_TRUE(used.count(index)) << "no level uses template " << index;
}

// The parameter is the level's file name without its extension. The fixture is built anew for each
// case, so the headers are loaded again each time.
struct ShippedLevel : ShippedLevelsTest, ::testing::WithParamInterface<std::string> {};

TEST_P(ShippedLevel, FollowsTheAuthoringRules) {
    auto header = Header(GetParam());
    ASSERT_TRUE(header) << "no header parsed for " << GetParam();
    auto body = LevelsContainer::GetLevelData(*header);
    ASSERT_TRUE(body) << "no body for " << GetParam();
    const auto& records = body->levelObjectsData;
    const int count = static_cast<int>(records.size());

    EXPECT_NE(header->mode, GameMode::None);
    // Together these bounds ask for 1 <= three stars <= two stars < shots. With thresholds of 2
    // and 4 the level must give at least 5 shots, so that spending the fifth still earns one star.
    EXPECT_GE(header->projectilesForThreeStars, 1);
    EXPECT_LE(header->projectilesForThreeStars, header->projectilesForTwoStars)
        << "three stars cost the most";
    EXPECT_LT(header->projectilesForTwoStars, header->projectilesCount) << "every star count is reachable";

    const std::vector<int> catalogue = Level::LevelObjectsContainer::Asset().Indexes();
    // Only Ricochet has its own cannon; the multi-cannon and bonus modes use the classic one.
    const int wantedCannon = header->mode == GameMode::Ricochet ? RicochetCannonIndex : ClassicCannonIndex;
    int firstCannons = 0, targets = 0, gems = 0;
    std::vector<Orvo::Vector3> cameras;
    for (int i = 0; i < count; ++i) {
        const auto& record = records[static_cast<size_t>(i)];
        EXPECT_NE(std::find(catalogue.begin(), catalogue.end(), record.index), catalogue.end())
            << "record " << i << " names template " << record.index;
        targets += IsTarget(record.index);
        gems += record.index == GemIndex;
        if (!IsCannon(record.index))
            continue;
        EXPECT_EQ(record.index, wantedCannon) << "record " << i << ": the mode fires its own figure";
        CannonSettings settings = Orvo::FromJsonText<CannonSettings>(record.additionalInfo);
        firstCannons += settings.isFirst;
        // The raw text is searched because the parsed vector cannot tell a camera that was left
        // out from one written with the default values.
        ASSERT_NE(record.additionalInfo.find("\"cameraPosition\""), std::string::npos)
            << "record " << i << " has no camera";
        Orvo::Vector3 camera = settings.cameraPosition;
        EXPECT_LT(camera.z, -5.0f) << "record " << i << ": the camera stands in front of the level";
        // The cannon sits inside its own camera's view, clear of the edges.
        Orvo::Vector2 half = HalfView(camera);
        // For a camera at z = -20 the cannon may be up to 19.53 units to the side of its centre
        // and 10.55 above or below it.
        EXPECT_LT(std::abs(record.position.x - camera.x), half.x - 1.0f) << "record " << i;
        EXPECT_LT(std::abs(record.position.y - camera.y), half.y - 1.0f) << "record " << i;
        cameras.push_back(camera);
    }
    // Checked as an exact count, since two cannons marked as first are as wrong as none.
    EXPECT_EQ(firstCannons, 1) << "one cannon is current at the start";
    EXPECT_GE(targets, 1);
    // Works both ways: a gem without the flag fails, and so does the flag without a gem.
    EXPECT_EQ(header->hasGem, gems > 0) << "the level grid marks levels with gems";
    if (header->mode == GameMode::BonusBig || header->mode == GameMode::BonusMedium) {
        EXPECT_GE(gems, 4) << "a bonus level is about its gems";
    }

    // Every target is shown by the camera of at least one cannon.
    for (int i = 0; i < count; ++i) {
        const auto& record = records[static_cast<size_t>(i)];
        if (!IsTarget(record.index))
            continue;
        // The target needs half a unit of clearance within one and the same view; being inside one
        // camera's width and another's height is not enough. Without cameras any_of is false, so
        // the target is reported.
        bool shown = std::any_of(cameras.begin(), cameras.end(), [&](Orvo::Vector3 camera) {
            Orvo::Vector2 half = HalfView(camera);
            return std::abs(record.position.x - camera.x) < half.x - 0.5f &&
                   std::abs(record.position.y - camera.y) < half.y - 0.5f;
        });
        EXPECT_TRUE(shown) << "no camera shows the target of record " << i;
    }

    // Targets start inside the game zone (and, in the open modes, above its floor).
    Orvo::Rect zone = GameZone(header->mode, cameras);
    for (int i = 0; i < count; ++i) {
        const auto& record = records[static_cast<size_t>(i)];
        if (IsTarget(record.index)) {
            EXPECT_TRUE(zone.Contains(Orvo::Vector2(record.position.x, record.position.y))) << "record " << i;
        }
    }

    // A tutorial forces its shots onto its object, and the finger shows the path to the marker: the marker
    // must sit on the object, or the taught shot is refused.
    auto tutorial = std::find_if(records.begin(), records.end(),
                                 [](const auto& r) { return r.tutorialType != TutorialType::None; });
    // The rule is tied to the first record with a tutorial type; a level without one needs no
    // marker.
    if (tutorial != records.end()) {
        auto marker = std::find_if(records.begin(), records.end(), [](const auto& r) {
            return r.index == MarkerIndex && Orvo::FromJsonText<MarkerSettings>(r.additionalInfo).type ==
                                                 static_cast<int>(Level::Objects::MarkerType::Tutorial);
        });
        ASSERT_NE(marker, records.end()) << "a tutorial level needs its marker";
        EXPECT_LT((marker->position - tutorial->position).Magnitude(), 0.5f);
        EXPECT_TRUE(IsTarget(tutorial->index)) << "the tutorial ends when the hero touches its object";
    }

    // Links address objects by their position in levelObjectsData, not by template index, so
    // inserting or removing a record shifts them. With 5 records the valid positions are 0 to 4,
    // and an object may not link to itself.
    for (const auto& link : body->linkerData.links) {
        EXPECT_TRUE(link.mainObject >= 0 && link.mainObject < count) << "main object " << link.mainObject;
        EXPECT_FALSE(link.linkedObjects.empty()) << "main object " << link.mainObject;
        for (int linked : link.linkedObjects)
            EXPECT_TRUE(linked >= 0 && linked < count && linked != link.mainObject)
                << "main object " << link.mainObject << " links " << linked;
    }
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedLevel, ::testing::ValuesIn(ShippedLevelNames()), CaseName);

// ---------------------------------------------------------------------------------------------------------
// Each level built from the catalogue as the level builds it, then left alone for a few seconds: nothing is
// logged as an error, and no target is lost before the first shot (a level must not win itself, nor drop
// a target off a shelf that settles).

struct ShippedLevelAtRest : ShippedLevel {
    std::vector<Level::Objects::Target*> lost;
    Level::Objects::Target::EventDestroyed::Action onDestroyed{[this](auto* t) { lost.push_back(t); }};
    Level::Objects::Target::EventCollidedWithProjectile::Action onHit{[this](auto* t) { lost.push_back(t); }};
    Level::Objects::RestrictedTarget::EventLeftGameZone::Action onLeft{
        [this](auto* t) { lost.push_back(t); }};

    ShippedLevelAtRest() {
        // The events belong to the classes, not to single objects, so the handlers can be attached
        // before any target exists.
        Level::Objects::Target::EventDestroyed::Subscribe(onDestroyed);
        Level::Objects::Target::EventCollidedWithProjectile::Subscribe(onHit);
        Level::Objects::RestrictedTarget::EventLeftGameZone::Subscribe(onLeft);
    }
    // The handlers capture this fixture, so they have to be detached before it goes. Doing it in
    // the destructor also covers a test body that an ASSERT ended early.
    ~ShippedLevelAtRest() override {
        Level::Objects::Target::EventDestroyed::Unsubscribe(onDestroyed);
        Level::Objects::Target::EventCollidedWithProjectile::Unsubscribe(onHit);
        Level::Objects::RestrictedTarget::EventLeftGameZone::Unsubscribe(onLeft);
    }
};

TEST_P(ShippedLevelAtRest, BuildsWithoutErrorsAndKeepsItsTargetsUntilTheFirstShot) {
    // Belongs to this test body alone; the cases that only read files need no physics.
    Orvo::PhysicsSystem physics{engine};
    auto header = Header(GetParam());
    ASSERT_TRUE(header);
    auto body = LevelsContainer::GetLevelData(*header);
    ASSERT_TRUE(body);

    std::vector<Level::LevelObject*> objects;
    std::vector<Orvo::Vector3> cameras;
    for (const auto& record : body->levelObjectsData) {
        Level::LevelObject* object = Level::LevelObjectsContainer::Asset().Get(record.index);
        ASSERT_NE(object, nullptr) << record.index;
        // The record has to be applied before the cannon is asked for its camera, because the
        // camera position comes from the record's additionalInfo.
        object->SetData(record);
        if (auto* cannon = dynamic_cast<Level::Objects::CannonBase*>(object))
            cameras.push_back(cannon->ConnectedCameraPosition());
        // The order of the records is kept, since the links refer to objects by that position.
        objects.push_back(object);
    }
    // The zone depends on every cannon's camera, so restricted targets can be given it only in a
    // second pass, once the whole level has been read.
    Orvo::Rect zone = GameZone(header->mode, cameras);
    for (Level::LevelObject* object : objects)
        if (auto* restricted = dynamic_cast<Level::Objects::RestrictedTarget*>(object))
            restricted->Init(zone, 2.0f);
    // Links are set before anything starts, so no object begins its game without its partners.
    Level::Linker::SetLinks(objects, body->linkerData);
    for (Level::LevelObject* object : objects)
        object->StartGame();

    // Where the free targets stand (targets riding a plank move with it).
    std::set<int> riding;
    // Any linked object counts as riding, whatever its main object is, so it is exempt from the
    // check on movement but not from the check on losses.
    for (const auto& link : body->linkerData.links)
        for (int linked : link.linkedObjects)
            riding.insert(linked);
    std::vector<std::pair<Level::Objects::Target*, Orvo::Vector3>> standing;
    for (size_t i = 0; i < objects.size(); ++i)
        if (auto* target = dynamic_cast<Level::Objects::Target*>(objects[i]); target && !riding.count(int(i)))
            standing.emplace_back(target, target->transform().position());

    // 150 steps of 0.02 s make the 3 seconds.
    Step(0.02, 150); // three seconds of settling

    EXPECT_TRUE(lost.empty()) << lost.size() << " target(s) gone before the first shot";
    // Nothing has been pressed: a button authored active sends its message as the level starts.
    for (Level::LevelObject* object : objects) {
        if (auto* button = dynamic_cast<Level::Objects::Button*>(object)) {
            EXPECT_FALSE(button->IsActive()) << "a button at " << button->transform().position().x;
        }
        if (auto* cage = dynamic_cast<Level::Objects::Cage*>(object)) {
            EXPECT_TRUE(cage->sceneObject().activeSelf()) << "a cage at " << cage->transform().position().x;
        }
    }
    for (auto [target, start] : standing) {
        EXPECT_TRUE(target->sceneObject().activeSelf());
        Orvo::Vector3 now = target->transform().position();
        // A small drop onto the shelf is allowed; 0.3 units or more in any direction means the
        // target slid or fell.
        EXPECT_LT((now - start).Magnitude(), 0.3f)
            << "a target at " << start.x << ", " << start.y << " moved";
    }
    // Read before FinishGame, so that only messages from building and settling are judged.
    // Warnings do not fail a level.
    for (const auto& entry : log.Entries())
        EXPECT_NE(entry.level, Orvo::LogLevel::Error) << entry.message;
    // The checks after the build are EXPECTs, so a level that failed one still gets here and is
    // ended properly.
    for (Level::LevelObject* object : objects)
        object->FinishGame();
}

// Uses the same names as the suite above, so a level's two results are easy to match.
INSTANTIATE_TEST_SUITE_P(Content, ShippedLevelAtRest, ::testing::ValuesIn(ShippedLevelNames()), CaseName);

} // namespace
} // namespace Tumblix::Testing
