// The layering rules, checked on the source tree itself: a file includes only its own target and the targets
// that target depends on (as the build files declare them, transitively), a header is built by the target
// that holds it, the shell's folders look down their sub-layers, a library needs no symbol of a library it
// does not depend on, library headers are named only in the engine's backend/ folders, and nothing outside
// the engine names those. Files and modules added later are found by walking the tree and reading the build
// files, so they are checked too.

#include "layers/LayerRules.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Layers::Findings;
using Layers::Listed;

namespace {

// Two kinds of test share this code. Real-tree tests read the build graph and sources under this
// root, which the build passes in as a macro. Fixture tests write a small tree into a temporary
// folder and run the same rule functions on it, so a rule is shown both to accept a sound tree and
// to catch a fault. A check returns its findings as lines of text, and an empty list is a pass.
// Because a walk that finds nothing would pass too, several real-tree tests also demand a minimum
// count of what they looked at.
const fs::path Root = TUMBLIX_SOURCE_DIR;

// The shell's folders bottom first; a group's folders read each other. Records and settings read nothing of
// the shell; the advert manager reads only the level's events; remote settings and the event log know the
// advert results; the game's analytics log through them; the skins catalogue reads remote settings; the
// player's record keeps skins and reports to analytics; the rules read the player; the game modes read the
// player; widgets, popups, screens, the menu scene and the launch are each built of what lies below; the
// shell's own registration and start-up, with the figure look it installs for level play, see everything.
const Layers::SubLayers ShellSubLayers = {
    {"Time", "Config", "Feedback", "Records", "ScreenRoute", "Transfers"},
    {"Advertising"},
    {"Firebase"},
    {"Analytics"},
    {"Skins"},
    {"Player"},
    {"Rules"},
    {"Modes"},
    {"Ui"},
    {"Popups"},
    {"Screens"},
    {"Scenes"},
    {"Launch"},
    {"ShellFigureLook", "ShellStartup", "ShellTypes"},
};

// Gives a path from the real root with forward slashes, the form the prefix tests below and the
// printed findings rely on. It measures from Root, so it suits files of the real tree and not
// those of a fixture tree.
std::string Relative(const fs::path& file) {
    return fs::relative(file, Root).generic_string();
}

// Judges the text of an include and never looks for the file. The match is case-sensitive and
// anchored at the start, so a library name further along a path does not count:
// engine/ui/UiImage.h is ours.
bool IsBackendHeader(const std::string& include) {
    // Compiled once, on the first call, since this runs for every include of the tree. The two
    // literals join into one group, with the bar between them at the end of the first; a second
    // bar there would make an empty alternative that matches every include. The entries are
    // prefixes: SDL2?/ takes SDL/ and SDL2/, while SDL[_.] takes SDL.h and SDL_ttf.h. A newly
    // adopted library needs its prefix here and a sample in TheBackendPatternKnowsTheLibraries.
    static const std::regex backend(
        R"(^(SDL2?/|SDL[_.]|GL/|GLES|bullet/|btBullet|LinearMath/|BulletCollision/|BulletDynamics/|)"
        R"(BulletSoftBody/|sqlite3|curl/|imgui|backends/imgui|stb_|openssl/))");
    return std::regex_search(include, backend);
}

// An engine backend folder: engine/<module>/backend/, the only place that talks to a library.
bool InBackendFolder(const fs::path& file) {
    // The slashes on both sides make this match a folder named backend at any depth under engine/,
    // and not a file called backend.h or a folder such as backends/.
    const std::string path = Relative(file);
    return path.starts_with("engine/") && path.find("/backend/") != std::string::npos;
}

// The same test as InBackendFolder, but on the include as it is written, without resolving it, so
// it recognises paths spelled from the repository root.
bool IsEngineBackendInclude(const std::string& include) {
    return include.starts_with("engine/") && include.find("/backend/") != std::string::npos;
}

// A small tree with the real tree's shape: each test adds or replaces a few files to show one fault.
void Write(const fs::path& root, const std::string& file, const std::string& text) {
    // Existing folders are accepted and an existing file is truncated, which is how a fault case
    // replaces a file of the sound tree. The stream is a temporary, so the file is flushed and
    // closed by the end of its statement, before ReadBuild opens it.
    const fs::path path = root / file;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Path to file text. The contents vary on purpose: lists on one line and over several, CMake
// comments, both branches of an if(), and includes written quoted from the root, relative and
// angled. framework/analytics is listed after game/runtime yet depends only on framework_core, so
// being lower in the list and being a dependency are different things here. Adding or removing an
// include of one of the tree's own files changes the count of 26 expected below.
const std::map<std::string, std::string> SoundTree = {
    {"CMakeLists.txt", "# Layers in dependency order.\n"
                       "set(TUMBLIX_MODULES\n    engine\n    framework/core\n    game/runtime\n"
                       "    framework/analytics\n    game/level\n    game/shell\n    game/play)\n"
                       "add_subdirectory(app)\n"},
    {"engine/CMakeLists.txt", "tumblix_module(orvo\n    DEPS PkgConfig::JSON Threads::Threads\n"
                              "    PRIVATE_DEPS PkgConfig::SDL2)\n"},
    {"framework/core/CMakeLists.txt", "tumblix_module(framework_core DEPS orvo)\n"},
    {"game/runtime/CMakeLists.txt", "tumblix_module(game_runtime DEPS framework_core)\n"},
    {"framework/analytics/CMakeLists.txt", "tumblix_module(framework_analytics DEPS framework_core)\n"},
    {"game/level/CMakeLists.txt", "tumblix_module(game_level DEPS game_runtime)\n"},
    {"game/shell/CMakeLists.txt", "tumblix_module(game_shell DEPS game_level framework_analytics)\n"},
    {"game/play/CMakeLists.txt",
     "# Level play (it stands on the shell).\ntumblix_module(game_play DEPS game_shell)\n"},
    {"app/CMakeLists.txt",
     "add_library(tumblix_app STATIC AppOptions.cpp)\n"
     "add_library(tumblix_game STATIC GameApp.cpp)\n"
     "target_link_libraries(tumblix_game PUBLIC tumblix_app game_play)\n"
     "# One seam, filled by the tools in a development build and by nothing otherwise.\n"
     "if(TUMBLIX_DEV_TOOLS)\n"
     "    add_library(tumblix_devtools STATIC devtools/DevTools.cpp)\n"
     "    target_link_libraries(tumblix_devtools PUBLIC game_shell)\n"
     "    target_link_libraries(tumblix_game PUBLIC tumblix_devtools)\n"
     "else()\n"
     "    target_sources(tumblix_game PRIVATE NoDevTools.cpp)\n"
     "endif()\n"
     "add_executable(tumblix main.cpp)\n"
     "target_link_libraries(tumblix PRIVATE tumblix_game)\n"},
    {"engine/math/Vector3.h", "#pragma once\n#include <cmath>\n"},
    {"engine/math/Vector3.cpp", "#include \"Vector3.h\"\n"},
    {"framework/core/Service.h", "#pragma once\n#include \"engine/math/Vector3.h\"\n"},
    {"game/runtime/Scheduler.h", "#pragma once\n#include <framework/core/Service.h>\n"},
    {"framework/analytics/Analytics.h", "#pragma once\n#include \"framework/core/Service.h\"\n"},
    {"framework/analytics/Analytics.cpp", "#include \"framework/analytics/Analytics.h\"\n"},
    {"game/level/Levels/LevelEvents.h",
     "#pragma once\n#include \"game/runtime/Scheduler.h\"\n#include <vector>\n"},
    {"game/level/Objects/Cannon.h", "#pragma once\n#include \"../Levels/LevelEvents.h\"\n"},
    {"game/level/Objects/Cannon.cpp", "#include \"game/level/Objects/Cannon.h\"\n"},
    {"game/shell/Player/Player.h", "#pragma once\n#include \"framework/analytics/Analytics.h\"\n#include "
                                   "\"game/level/Levels/LevelEvents.h\"\n"},
    {"game/shell/Player/Player.cpp", "#include \"Player.h\"\n"},
    {"game/shell/Scenes/MainScene.h", "#pragma once\n#include \"game/shell/Player/Player.h\"\n"},
    {"game/shell/ShellTypes.cpp", "#include \"game/shell/Scenes/MainScene.h\"\n"},
    {"game/play/Levels/Level.h", "#pragma once\n#include \"engine/math/Vector3.h\"\n"
                                 "#include \"game/level/Levels/LevelEvents.h\"\n"},
    {"game/play/Levels/Level.cpp", "#include \"game/play/Levels/Level.h\"\n"},
    {"app/AppOptions.h", "#pragma once\n#include <string>\n"},
    {"app/AppOptions.cpp", "#include \"app/AppOptions.h\"\n"},
    {"app/GameApp.h", "#pragma once\n#include \"app/AppOptions.h\"\n#include \"game/play/Levels/Level.h\"\n"},
    {"app/GameApp.cpp", "#include \"app/GameApp.h\"\n#include \"game/shell/Scenes/MainScene.h\"\n"},
    {"app/main.cpp", "#include \"app/GameApp.h\"\n"},
    {"app/DevTools.h", "#pragma once\n#include \"game/shell/Scenes/MainScene.h\"\n"},
    {"app/devtools/DevTools.cpp", "#include \"app/DevTools.h\"\n"},
    {"app/NoDevTools.cpp", "#include \"app/DevTools.h\"\n#include \"game/play/Levels/Level.h\"\n"},
};

// Names just the units the sound tree has. Feedback must stay out of it, because a fault case adds
// that folder to show that an unlisted unit is reported.
const Layers::SubLayers SoundShellSubLayers = {{"Player"}, {"Scenes"}, {"ShellTypes"}};

// Picks the rule a fixture run applies. The sound-tree test prints the value as a number on
// failure, counting from 0 for Includes.
enum class Check { Includes, Order, Implementations, ShellSubLayers };

// Reads the graph afresh from disk on each call, so the files must all be written before it. The
// shell folder is given relative to the tree's root, which lets the same call work in any
// temporary folder.
Findings RunCheck(Check check, const fs::path& root) {
    const Layers::BuildGraph graph = Layers::ReadBuild(root);
    switch (check) {
    case Check::Includes:
        return Layers::UndeclaredIncludes(graph);
    case Check::Order:
        return Layers::DepsAgainstTheOrder(graph);
    case Check::Implementations:
        return Layers::SplitImplementations(graph);
    case Check::ShellSubLayers:
        return Layers::SubLayerViolations(graph, "game/shell", SoundShellSubLayers);
    }
    // Reached only for a value outside the enum. Leaving out a default case lets the compiler warn
    // when a new enumerator is not handled above.
    return {};
}

// One deliberate fault laid over SoundTree. The files must break the chosen rule exactly once,
// since the test accepts neither zero findings nor two.
struct FaultCase {
    const char* name;
    std::map<std::string, std::string> files; // added to the sound tree, or replacing its files
    Check check;
    const char* reported; // a part of the one finding expected
};

const std::vector<FaultCase> FaultCases = {
    {"an angled include of a higher layer",
     {{"game/level/Objects/Aim.h", "#pragma once\n#include <game/play/Levels/Level.h>\n"}},
     Check::Includes,
     "game/level/Objects/Aim.h:2 (game_level) includes game/play/Levels/Level.h (game_play)"},
    {"a relative include of a higher layer",
     {{"game/level/Objects/Aim.cpp", "#include <vector>\n#include \"../../play/Levels/Level.h\"\n"}},
     Check::Includes,
     "game/level/Objects/Aim.cpp:2 (game_level) includes ../../play/Levels/Level.h (game_play)"},
    {"a module listed below another that its DEPS do not name",
     {{"framework/analytics/Sessions.cpp", "#include \"game/runtime/Scheduler.h\"\n"}},
     Check::Includes,
     "framework/analytics/Sessions.cpp:1 (framework_analytics) includes game/runtime/Scheduler.h"},
    {"a .hpp header that includes up",
     {{"game/runtime/Tween.hpp", "#pragma once\n#include \"game/shell/Player/Player.h\"\n"}},
     Check::Includes,
     "game/runtime/Tween.hpp:2 (game_runtime) includes game/shell/Player/Player.h (game_shell)"},
    {"an include of a higher layer's .inl file",
     {{"game/play/Levels/Level.inl", "#pragma once\n"},
      {"game/shell/Player/Stars.cpp", "#include \"game/play/Levels/Level.inl\"\n"}},
     Check::Includes,
     "game/shell/Player/Stars.cpp:1 (game_shell) includes game/play/Levels/Level.inl (game_play)"},
    {"a module added later, read from its own build file",
     {{"CMakeLists.txt", "set(TUMBLIX_MODULES engine platform/desktop framework/core game/runtime\n"
                         "    framework/analytics game/level game/shell game/play)\n"},
      {"platform/desktop/CMakeLists.txt", "tumblix_module(platform_desktop DEPS orvo)\n"},
      {"framework/core/CMakeLists.txt", "tumblix_module(framework_core DEPS platform_desktop)\n"},
      {"framework/core/Service.cpp", "#include \"platform/desktop/Prefs.h\"\n"},
      {"platform/desktop/Prefs.h", "#pragma once\n#include \"engine/math/Vector3.h\"\n"
                                   "#include \"framework/core/Service.h\"\n"}},
     Check::Includes,
     "platform/desktop/Prefs.h:3 (platform_desktop) includes framework/core/Service.h (framework_core)"},
    {"the engine including a library of its own nested in its folder",
     {{"CMakeLists.txt", "set(TUMBLIX_MODULES engine engine/debuggui framework/core game/runtime\n"
                         "    framework/analytics game/level game/shell game/play)\n"},
      {"engine/debuggui/CMakeLists.txt", "tumblix_module(orvo_debuggui DEPS orvo)\n"},
      {"engine/debuggui/DebugGui.h", "#pragma once\n#include \"engine/math/Vector3.h\"\n"},
      {"engine/EngineRegistration.cpp", "#include \"engine/debuggui/DebugGui.h\"\n"}},
     Check::Includes,
     "engine/EngineRegistration.cpp:1 (orvo) includes engine/debuggui/DebugGui.h (orvo_debuggui)"},
    {"an app library that does not link the game",
     {{"app/AppOptions.cpp", "#include \"app/AppOptions.h\"\n#include \"game/play/Levels/Level.h\"\n"}},
     Check::Includes,
     "app/AppOptions.cpp:2 (tumblix_app) includes game/play/Levels/Level.h (game_play)"},
    {"a development-build library reaching past its own dependencies",
     {{"app/devtools/DevTools.cpp", "#include \"app/DevTools.h\"\n#include \"game/play/Levels/Level.h\"\n"}},
     Check::Includes,
     "app/devtools/DevTools.cpp:2 (tumblix_devtools) includes game/play/Levels/Level.h (game_play)"},
    {"a module depending on one listed above it",
     {{"game/runtime/CMakeLists.txt", "tumblix_module(game_runtime DEPS framework_core game_level)\n"}},
     Check::Order,
     "game_runtime (game/runtime) depends on game_level (game/level)"},
    {"a header implemented one layer up",
     {{"game/level/Levels/Board.h", "#pragma once\n"},
      {"game/play/Levels/Board.cpp", "#include \"game/level/Levels/Board.h\"\n"}},
     Check::Implementations,
     "game/level/Levels/Board.h is declared in game_level and implemented in game/play/Levels/Board.cpp"},
    {"a shell folder that includes a folder above it",
     {{"game/shell/Player/PlayerView.cpp", "#include \"game/shell/Scenes/MainScene.h\"\n"}},
     Check::ShellSubLayers,
     "game/shell/Player/PlayerView.cpp:1 (Player) includes game/shell/Scenes/MainScene.h (Scenes)"},
    {"a shell folder placed in no sub-layer",
     {{"game/shell/Feedback/Buzz.h", "#pragma once\n"}},
     Check::ShellSubLayers,
     "game/shell/Feedback is in no sub-layer"},
};

} // namespace

// Guards against false alarms: without a tree that passes, a rule that reported too much could
// still satisfy some of the fault cases.
TEST(Layers, TheSoundFixtureTreePassesEveryCheck) {
    TestSupport::TempDir tree("layers");
    for (const auto& [file, text] : SoundTree)
        Write(tree, file, text);
    for (Check check : {Check::Includes, Check::Order, Check::Implementations, Check::ShellSubLayers}) {
        const Findings findings = RunCheck(check, tree);
        EXPECT_TRUE(findings.empty()) << static_cast<int>(check) << Listed(findings);
    }
    size_t checked = 0;
    Layers::UndeclaredIncludes(Layers::ReadBuild(tree.path()), &checked);
    // Proves the includes were really resolved and not skipped. Each style adds to the sum:
    // Vector3.cpp gives 1 (relative), Scheduler.h 1 (angled), Player.h 2 (quoted), and so on to
    // 26. <cmath>, <vector> and <string> lie outside the tree and do not count.
    EXPECT_EQ(checked, 26u) << "includes of the tree's own files (relative, angled and quoted)";
}

TEST(Layers, EachFaultIsReportedOnce) {
    for (const FaultCase& fault : FaultCases) {
        // Adds the case's name to any failure message, as all the cases share the same assertions.
        SCOPED_TRACE(fault.name);
        // Made inside the loop so that each case starts from an empty folder and no file of an
        // earlier fault is left behind.
        TestSupport::TempDir tree("layers");
        for (const auto& [file, text] : SoundTree)
            Write(tree, file, text);
        // Must come after the sound tree is written, because files with the same path are meant to
        // overwrite it.
        for (const auto& [file, text] : fault.files)
            Write(tree, file, text);
        const Findings findings = RunCheck(fault.check, tree);
        // Fatal because the next line reads findings[0]. It ends the whole test, so the cases
        // after a failing one do not run.
        ASSERT_EQ(findings.size(), 1u) << Listed(findings);
        EXPECT_NE(findings[0].find(fault.reported), std::string::npos) << findings[0];
    }
}

TEST(Layers, TheBuildGraphIsReadFromTheBuildFiles) {
    const Layers::BuildGraph graph = Layers::ReadBuild(Root);
    // Fatal so that front() and back() below are not called on an empty list when the root build
    // file could not be read.
    ASSERT_GE(graph.modules.size(), 9u);
    EXPECT_EQ(graph.modules.front(), "engine");
    EXPECT_EQ(graph.modules.back(), "app");
    for (const std::string& module : graph.modules) {
        // A listed module without a build file of its own has no declarations to look for, so it
        // is passed over.
        if (!fs::is_regular_file(Root / module / "CMakeLists.txt"))
            continue;
        // Catches a build file the reader did not understand: its module would have no target, and
        // its files could then escape the include checks unnoticed.
        bool declared = false;
        for (const auto& [name, target] : graph.targets)
            declared = declared || target.module == module;
        EXPECT_TRUE(declared) << module << " declares no target";
    }
    // The names below include indirect dependencies, so this fails if Reachable stops at the
    // direct ones. The check on framework_core after it covers the other direction: a lower target
    // must not reach a higher one.
    const std::set<std::string> play = graph.Reachable("game_play");
    for (const char* below : {"orvo", "framework_core", "game_runtime", "game_level", "game_shell"})
        EXPECT_TRUE(play.contains(below)) << below;
    EXPECT_FALSE(graph.Reachable("framework_core").contains("game_runtime"));
    // The four lookups cover the ways a file finds its owner: main.cpp is a listed source,
    // AppOptions.h goes with the listed source of the same name, LevelTypes.h belongs to the
    // target of its folder, and a test file belongs to no target.
    EXPECT_EQ(graph.OwnerOf(Root / "app/main.cpp"), "tumblix");
    EXPECT_EQ(graph.OwnerOf(Root / "app/AppOptions.h"), "tumblix_app");
    EXPECT_EQ(graph.OwnerOf(Root / "game/level/LevelTypes.h"), "game_level");
    EXPECT_TRUE(graph.OwnerOf(Root / "tests/layers/LayersTest.cpp").empty());
}

TEST(Layers, DeclaredDependenciesFollowTheModuleOrder) {
    const Findings findings = Layers::DepsAgainstTheOrder(Layers::ReadBuild(Root));
    EXPECT_TRUE(findings.empty()) << findings.size()
                                  << " dependencies point up the list:" << Listed(findings);
}

TEST(Layers, EveryIncludeStaysWithinTheTargetsItsTargetDependsOn) {
    size_t checked = 0;
    const Findings findings = Layers::UndeclaredIncludes(Layers::ReadBuild(Root), &checked);
    // A floor, not an exact figure: with a wrong root or unresolved includes the findings would be
    // empty as well, and the test would pass without having checked anything.
    EXPECT_GT(checked, 1000u) << "the tree was not found at " << Root;
    EXPECT_TRUE(findings.empty()) << findings.size()
                                  << " includes of targets not depended on:" << Listed(findings);
}

// The include check does not cover this, since a higher target may include a lower one's header
// and still hold the .cpp that implements it.
TEST(Layers, EveryHeaderIsImplementedByTheTargetThatHoldsIt) {
    const Findings findings = Layers::SplitImplementations(Layers::ReadBuild(Root));
    EXPECT_TRUE(findings.empty()) << findings.size() << " headers built elsewhere:" << Listed(findings);
}

// A new folder or loose file in game/shell fails here until it is given a place in ShellSubLayers.
TEST(Layers, TheShellFoldersLookDownTheirSubLayers) {
    const Findings findings =
        Layers::SubLayerViolations(Layers::ReadBuild(Root), "game/shell", ShellSubLayers);
    EXPECT_TRUE(findings.empty()) << findings.size() << " shell includes point up:" << Listed(findings);
}

TEST(Layers, NmOutputGivesWhatAnArchiveDefinesAndStillNeeds) {
    // Symbols are settled for the archive as a whole. Other is undefined (U) in a.o but defined
    // (T) in b.o, so it counts only as defined. Inline is a weak definition (W) and counts as
    // defined; Weak is a weak reference (w), which may stay unresolved at link time, so it lands
    // in neither set. That leaves malloc as the one symbol still needed. Member headings and blank
    // lines add nothing.
    const Layers::Symbols symbols = Layers::ParseNm("libx.a[a.o]:\n"
                                                    "_ZN4Orvo4TickEv T 0000000000000000 0000000000000010\n"
                                                    "_ZN4Orvo5OtherEv U\n"
                                                    "_ZN4Orvo6InlineEv W 0000000000000000 0000000000000010\n"
                                                    "_ZN4Orvo4WeakEv w\n"
                                                    "\n"
                                                    "libx.a[b.o]:\n"
                                                    "_ZN4Orvo5OtherEv T 0000000000000000 0000000000000008\n"
                                                    "malloc U\n");
    EXPECT_EQ(symbols.defined,
              (std::set<std::string>{"_ZN4Orvo4TickEv", "_ZN4Orvo5OtherEv", "_ZN4Orvo6InlineEv"}));
    EXPECT_EQ(symbols.undefined, (std::set<std::string>{"malloc"}));
}

// Uses the fixture's build files with symbol sets filled in by hand, so it needs neither nm nor
// built libraries.
TEST(Layers, ALibraryNeedingASymbolOnlyAHigherLibraryDefinesIsReported) {
    TestSupport::TempDir tree("layers");
    for (const auto& [file, text] : SoundTree)
        Write(tree, file, text);
    const Layers::BuildGraph graph = Layers::ReadBuild(tree.path());
    std::map<std::string, Layers::Symbols> libraries;
    libraries["orvo"].defined = {"_ZN4Orvo4TickEv"};
    libraries["framework_core"].defined = {"_ZN7Modules4InitEv"};
    libraries["game_runtime"].defined = {"_ZN7Modules4InitEv"}; // a copy above does not matter
    // game_play depends on game_level, not the other way round, so Play is the only symbol to
    // report. Tick and Init come from libraries game_level reaches, and malloc is defined by none
    // of ours, which makes it the system's.
    libraries["game_play"].defined = {"_ZN7Tumblix5Level4PlayEv"};
    // Its own engine and framework, the system's malloc, and one routine of the level play above it.
    libraries["game_level"].undefined = {"_ZN4Orvo4TickEv", "_ZN7Modules4InitEv", "malloc",
                                         "_ZN7Tumblix5Level4PlayEv"};
    const Findings findings = Layers::LinkViolations(graph, libraries);
    ASSERT_EQ(findings.size(), 1u) << Listed(findings);
    EXPECT_NE(findings[0].find("game_level needs 1 symbol(s) that only game_play defines"), std::string::npos)
        << findings[0];
    // The finding shows the demangled name, so _ZN7Tumblix5Level4PlayEv must appear in readable
    // form.
    EXPECT_NE(findings[0].find("Tumblix::Level::Play()"), std::string::npos) << findings[0];
}

// Read from the built static libraries: an include can be dodged by a declaration written by hand, a link
// cannot.
TEST(Layers, NoBuiltLibraryNeedsASymbolOfALibraryItDoesNotDependOn) {
    // A missing tool skips the test and does not fail it, since the include checks still run
    // without nm.
    if (std::system("nm --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "nm is not installed; the link check needs it";
    const Layers::BuildGraph graph = Layers::ReadBuild(Root);
    std::map<std::string, fs::path> archives;
    // The whole build folder is walked because CMake places each archive in the binary folder of
    // the target that made it. Archives are keyed by file name alone.
    for (const auto& entry : fs::recursive_directory_iterator(TUMBLIX_BINARY_DIR))
        if (entry.is_regular_file() && entry.path().extension() == ".a")
            archives[entry.path().filename().string()] = entry.path();
    std::map<std::string, Layers::Symbols> libraries;
    for (const auto& [name, target] : graph.targets) {
        // Static libraries are named after their target, so orvo is looked up as liborvo.a.
        // Executables and libraries this build did not produce are passed over; the list of
        // expected names further down keeps that from hiding a missing main layer.
        auto found = archives.find("lib" + name + ".a");
        if (!target.library || found == archives.end())
            continue;
        std::string output;
        // The quotes keep a path with spaces in one piece. Error output is dropped, so a failed
        // run shows up as empty text, which the check on defined symbols below turns into a
        // failure.
        if (FILE* nm = popen(("nm -g -P '" + found->second.string() + "' 2>/dev/null").c_str(), "r")) {
            char buffer[4096];
            // Reads until fread returns 0 and appends by length, since the buffer is not
            // null-terminated.
            for (size_t read; (read = fread(buffer, 1, sizeof buffer, nm)) > 0;)
                output.append(buffer, read);
            pclose(nm);
        }
        libraries[name] = Layers::ParseNm(output);
        EXPECT_FALSE(libraries[name].defined.empty()) << "nm read nothing from " << found->second;
    }
    for (const char* expected : {"orvo", "framework_core", "game_level", "game_shell", "game_play"})
        EXPECT_TRUE(libraries.contains(expected))
            << "lib" << expected << ".a is not built under " << TUMBLIX_BINARY_DIR;
    // The check sees real links: level play needs routines the level layer defines.
    size_t fromLevel = 0;
    // Each hit adds 1, as contains yields a bool. If parsing or naming went wrong, the two sets
    // would share nothing and LinkViolations would find no fault, so a minimum of real links is
    // demanded first.
    for (const std::string& name : libraries["game_play"].undefined)
        fromLevel += libraries["game_level"].defined.contains(name);
    EXPECT_GT(fromLevel, 10u);
    const Findings findings = Layers::LinkViolations(graph, libraries);
    EXPECT_TRUE(findings.empty()) << findings.size() << " links point up:" << Listed(findings);
}

// Library headers are included only in the engine's backend/ folders: public engine headers, the rest of the
// engine and everything above see only engine headers. (Tests of a backend and the benchmarks' bare
// baselines may talk to the library themselves.)
TEST(Layers, LibraryHeadersAreIncludedOnlyInEngineBackendFolders) {
    std::vector<std::string> leaks;
    size_t backendFiles = 0;
    for (const fs::path& file : Layers::ModuleFiles(Layers::ReadBuild(Root))) {
        // Backend files are left out of the check but counted, so that a change in the folder
        // layout cannot go unnoticed.
        if (InBackendFolder(file)) {
            ++backendFiles;
            continue;
        }
        for (const Layers::Include& include : Layers::IncludesOf(file))
            if (IsBackendHeader(include.target))
                leaks.push_back(Relative(file) + ":" + std::to_string(include.line) + " includes " +
                                include.target);
    }
    EXPECT_GT(backendFiles, 10u) << "no backend folders were found";
    EXPECT_TRUE(leaks.empty()) << leaks.size()
                               << " library includes outside engine/*/backend/:" << Listed(leaks);
}

// A backend header is the engine's own business: nothing outside engine/ includes one, tests and benchmarks
// included (they go through the public headers, as the game does).
TEST(Layers, NoFileOutsideTheEngineIncludesAnEngineBackendHeader) {
    std::vector<std::string> leaks;
    // Folders are walked directly and not through ModuleFiles, because tests and benchmarks belong
    // to no module and would be missed.
    for (const char* folder : {"framework", "game", "tools", "app", "platform", "tests", "bench"}) {
        // The directory iterator throws on a folder that does not exist, and not every folder
        // named here has to be present.
        if (!fs::is_directory(Root / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(Root / folder)) {
            if (!entry.is_regular_file() || !Layers::IsCppFile(entry.path()))
                continue;
            for (const Layers::Include& include : Layers::IncludesOf(entry.path()))
                if (!include.angled && IsEngineBackendInclude(include.target))
                    leaks.push_back(Relative(entry.path()) + ":" + std::to_string(include.line) +
                                    " includes " + include.target);
        }
    }
    EXPECT_TRUE(leaks.empty()) << leaks.size()
                               << " engine backend includes outside the engine:" << Listed(leaks);
}

// Tests the pattern by itself, because a prefix that stopped matching would make the library
// header test pass silently.
TEST(Layers, TheBackendPatternKnowsTheLibraries) {
    for (const char* backend :
         {"SDL.h", "SDL2/SDL_mixer.h", "SDL_ttf.h", "GL/glew.h", "btBulletDynamicsCommon.h",
          "BulletCollision/CollisionShapes/btBoxShape.h", "sqlite3.h", "curl/curl.h", "imgui.h",
          "imgui_impl_sdl2.h", "backends/imgui_impl_opengl3.h", "stb_image.h", "openssl/evp.h"})
        EXPECT_TRUE(IsBackendHeader(backend)) << backend;
    // Names that must not match. nlohmann/json.hpp is a third-party header too, but it is not one
    // of those confined to backend folders.
    for (const char* ours :
         {"engine/render/Mesh.h", "nlohmann/json.hpp", "vector", "engine/ui/UiImage.h", "sys/stat.h"})
        EXPECT_FALSE(IsBackendHeader(ours)) << ours;
}
