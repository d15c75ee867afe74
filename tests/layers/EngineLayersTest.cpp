// The engine's own layering: its folders stand in one order, bottom to top, and a file in a folder includes
// only its own folder and the folders below it. Quoted, angled and relative includes all count, whatever
// the included file's extension. The engine's root files (the start-up composition that knows every
// folder of the engine's library) stand above those folders. A folder with a CMakeLists.txt of its own is a
// library of its own, as the build makes it (the debug GUI): the engine's library does not depend on it, so
// it stands at the top, above the root too. The engine includes nothing of the tree outside engine/ (the
// desktop stand-ins in platform/desktop stand above it). Checked on the source tree, and on small fixture
// trees that show each kind of fault is caught.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Bottom to top.
const std::vector<std::string> EngineOrder = {
    "base",      // logging, delegates, dates, hashing: needs nothing
    "math",      // vectors, quaternions, matrices, colours
    "json",      // JSON reading and the math types' codecs
    "curves",    // keyed float curves and colour gradients
    "time",      // clocks, frame times, the end-of-frame queue
    "platform",  // the window, quitting, the network state, opening links
    "prefs",     // the stored settings
    "net",       // HTTP
    "resources", // the content folder
    "scene",     // objects, components, the frame loop, templates and scene loads
    "input",     // touches, mouse and keys
    "audio",     // sound
    "physics",   // rigid bodies
    "fx",        // particles and trails (as data; the renderer draws them)
    "render",    // cameras, meshes, materials, the render backends
    "ui",        // the retained UI toolkit
    "anim",      // tweens, clips and animators: they move transforms, renderers and UI
    "debuggui",  // the developers' immediate-mode GUI, a library of its own (development builds only)
};

struct Finding {
    std::string file; // relative to the repository
    int line = 0;
    std::string target; // the included file, relative to the repository
    std::string why;
};

std::string Describe(const Finding& f) {
    std::string where = f.file + (f.line ? ":" + std::to_string(f.line) : "");
    return where + (f.target.empty() ? "" : " includes " + f.target) + ": " + f.why;
}

bool IsSource(const fs::path& path) {
    static const std::set<std::string> extensions = {".h",   ".hh",  ".hpp", ".hxx", ".h++",
                                                     ".inl", ".ipp", ".tpp", ".inc", ".c",
                                                     ".cc",  ".cpp", ".cxx", ".c++", ".mm"};
    return extensions.count(path.extension().string()) > 0;
}

// The engine folder a repository path lies in: "" for a file at the engine's root, nothing outside it.
std::optional<std::string> EngineFolderOf(const fs::path& relative) {
    auto part = relative.begin();
    if (part == relative.end() || *part != "engine")
        return std::nullopt;
    ++part;
    if (part == relative.end())
        return std::nullopt;
    auto next = std::next(part);
    if (next == relative.end())
        return std::string();
    return part->string();
}

// Where an include leads, relative to the repository: a quoted one beside the including file first, then
// from the repository root (every target's include path); an angled one from the root only. An engine path
// that is not there yet still names its folder. Nothing for a system or library header.
std::optional<fs::path> Resolve(const fs::path& repo, const fs::path& file, const std::string& target,
                                bool angled) {
    auto inside = [&](const fs::path& candidate) -> std::optional<fs::path> {
        fs::path relative = candidate.lexically_normal().lexically_relative(repo);
        if (relative.empty() || *relative.begin() == "..")
            return std::nullopt;
        return relative;
    };
    if (!angled) {
        fs::path beside = file.parent_path() / target;
        if (fs::exists(beside))
            return inside(beside);
    }
    fs::path fromRoot = repo / target;
    if (fs::exists(fromRoot) || EngineFolderOf(fs::path(target).lexically_normal()))
        return inside(fromRoot);
    return std::nullopt;
}

struct Include {
    std::string target;
    bool angled = false;
    int line = 0;
};

std::vector<Include> IncludesOf(const fs::path& file) {
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> includes;
    std::ifstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::smatch m;
        if (line.find("include") != std::string::npos && std::regex_search(line, m, directive))
            includes.push_back({m[2].str(), m[1].str() == "<", number});
    }
    return includes;
}

// A library of its own: the build leaves a folder with its own CMakeLists.txt out of the engine's library.
bool IsOwnLibrary(const fs::path& repo, const std::string& folder) {
    return !folder.empty() && fs::is_regular_file(repo / "engine" / folder / "CMakeLists.txt");
}

// Every include in the engine that breaks the order, every engine folder the order does not place, and every
// folder of the engine's library placed above a library of its own.
std::vector<Finding> Check(const fs::path& repo, const std::vector<std::string>& order) {
    // Twice the place in the order, so the root fits between the engine's library and the libraries of their
    // own above it.
    std::map<std::string, int> rank;
    std::set<std::string> ownLibraries;
    std::vector<Finding> findings;
    for (size_t i = 0; i < order.size(); ++i) {
        rank[order[i]] = 2 * static_cast<int>(i);
        if (IsOwnLibrary(repo, order[i]))
            ownLibraries.insert(order[i]);
        else if (!ownLibraries.empty())
            findings.push_back({"engine/" + order[i], 0, "",
                                "it stands above engine/" + *ownLibraries.begin() +
                                    ", a library of its own, which belongs at the top of the order"});
    }
    rank[""] = 2 * static_cast<int>(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        if (ownLibraries.count(order[i])) {
            rank[""] = 2 * static_cast<int>(i) - 1;
            break;
        }

    const fs::path engine = repo / "engine";
    std::vector<fs::path> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(engine))
        if (entry.is_directory())
            folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    for (const fs::path& folder : folders) {
        const std::string name = folder.filename().string();
        if (!rank.count(name))
            findings.push_back({"engine/" + name, 0, "", "the folder has no place in the engine's order"});
    }

    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(engine))
        if (entry.is_regular_file() && IsSource(entry.path()))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const fs::path relative = file.lexically_relative(repo);
        const std::string folder = *EngineFolderOf(relative);
        if (!rank.count(folder))
            continue; // a folder reported above
        for (const Include& include : IncludesOf(file)) {
            std::optional<fs::path> target = Resolve(repo, file, include.target, include.angled);
            if (!target)
                continue;
            std::optional<std::string> to = EngineFolderOf(*target);
            if (to && *to == folder)
                continue;
            std::string why;
            if (!to)
                why = "the engine includes nothing outside engine/";
            else if (!rank.count(*to))
                why = "engine/" + *to + " has no place in the engine's order";
            else if (rank[*to] > rank[folder])
                why = (to->empty() ? std::string("the engine's root") : *to) + " stands above " +
                      (folder.empty() ? std::string("the engine's root") : folder) +
                      (ownLibraries.count(*to) ? " (a library of its own)" : "");
            if (!why.empty())
                findings.push_back({relative.generic_string(), include.line, target->generic_string(), why});
        }
    }
    return findings;
}

TEST(EngineLayers, EveryEngineIncludeLooksDown) {
    for (const Finding& f : Check(TUMBLIX_SOURCE_DIR, EngineOrder))
        ADD_FAILURE() << Describe(f);
}

TEST(EngineLayers, EveryFolderInTheOrderExists) {
    std::set<std::string> seen;
    for (const std::string& folder : EngineOrder) {
        EXPECT_TRUE(seen.insert(folder).second) << folder << " stands twice in the order";
        EXPECT_TRUE(fs::is_directory(fs::path(TUMBLIX_SOURCE_DIR) / "engine" / folder)) << folder;
    }
}

// The libraries of their own this test finds in engine/ are the engine modules the build lists, so the
// whole-tree layer test, which reads the list, sees the same libraries.
TEST(EngineLayers, TheLibrariesOfTheirOwnAreTheEngineModulesTheBuildLists) {
    std::ifstream in(fs::path(TUMBLIX_SOURCE_DIR) / "CMakeLists.txt");
    std::stringstream text;
    text << in.rdbuf();
    const std::string build = text.str();
    const size_t start = build.find("set(TUMBLIX_MODULES");
    ASSERT_NE(start, std::string::npos);
    const std::string list = build.substr(start, build.find(')', start) - start);
    static const std::regex module(R"(\bengine/([A-Za-z0-9_]+))");
    std::set<std::string> listed;
    for (std::sregex_iterator m(list.begin(), list.end(), module), end; m != end; ++m)
        listed.insert((*m)[1].str());
    std::set<std::string> own;
    for (const std::string& folder : EngineOrder)
        if (IsOwnLibrary(TUMBLIX_SOURCE_DIR, folder))
            own.insert(folder);
    EXPECT_EQ(own, listed);
    EXPECT_TRUE(own.count("debuggui")) << "the debug GUI is a library of its own";
}

// A fixture tree: files by repository path, each with its text.
struct TreeCase {
    std::string name;
    std::map<std::string, std::string> files;
    // "file -> included file" for every include that must be reported; "folder" alone for a folder.
    std::vector<std::string> expected;
};

std::string Key(const Finding& f) {
    return f.target.empty() ? f.file : f.file + " -> " + f.target;
}

class EngineLayersOnTree : public testing::TestWithParam<TreeCase> {
protected:
    void SetUp() override {
        root =
            fs::temp_directory_path() / ("engine-layers-" + std::to_string(getpid()) + "-" + GetParam().name);
        fs::remove_all(root);
        for (const auto& [path, text] : GetParam().files) {
            fs::create_directories((root / path).parent_path());
            std::ofstream(root / path) << text;
        }
        fs::create_directories(root / "engine");
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
};

TEST_P(EngineLayersOnTree, ReportsExactlyTheFaultyIncludes) {
    const std::vector<std::string> order = {"base", "math", "scene", "render", "ui", "debuggui"};
    std::vector<std::string> found;
    for (const Finding& f : Check(root, order))
        found.push_back(Key(f));
    EXPECT_EQ(found, GetParam().expected);
}

const std::string Header = "#pragma once\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineLayersOnTree,
    testing::Values(
        TreeCase{
            "DownwardIncludesOfEveryKindPass",
            {{"engine/base/Log.h", Header},
             {"engine/math/Vector.hpp", Header + "#include \"engine/base/Log.h\"\n"},
             {"engine/scene/Object.h",
              Header + "#include <engine/math/Vector.hpp>\n#include \"../base/Log.h\"\n#include <vector>\n"},
             {"engine/scene/detail/Slot.inl",
              "#include \"../Object.h\"\n#include \"engine/scene/Object.h\"\n"},
             {"engine/render/Camera.cpp", "  #  include \"engine/scene/Object.h\"\n"},
             {"engine/Registration.cpp", "#include \"engine/ui/Canvas.h\"\n#include \"render/Camera.h\"\n"},
             {"engine/ui/Canvas.h", Header + "#include \"engine/render/Camera.h\"\n"},
             {"engine/render/Camera.h", Header}},
            {}},
        TreeCase{"UpwardQuotedInclude",
                 {{"engine/scene/Object.cpp", "#include \"engine/ui/Canvas.h\"\n"},
                  {"engine/ui/Canvas.h", Header}},
                 {"engine/scene/Object.cpp -> engine/ui/Canvas.h"}},
        TreeCase{"UpwardAngledIncludeOfAnotherExtension",
                 {{"engine/math/Vector.hpp", "#include <engine/render/Mesh.hpp>\n"},
                  {"engine/render/Mesh.hpp", Header}},
                 {"engine/math/Vector.hpp -> engine/render/Mesh.hpp"}},
        TreeCase{"UpwardRelativeInclude",
                 {{"engine/scene/detail/Slot.cpp", "#include \"../../render/Camera.h\"\n"},
                  {"engine/render/Camera.h", Header}},
                 {"engine/scene/detail/Slot.cpp -> engine/render/Camera.h"}},
        TreeCase{"RelativeIncludeThroughTheRootPath",
                 {{"engine/base/Log.cpp", "#include \"engine/base/../ui/Canvas.h\"\n"},
                  {"engine/ui/Canvas.h", Header}},
                 {"engine/base/Log.cpp -> engine/ui/Canvas.h"}},
        TreeCase{"LoopReportsItsUpwardHalf",
                 {{"engine/scene/Engine.cpp", "#include \"engine/render/RenderSystem.h\"\n"},
                  {"engine/render/RenderSystem.h", Header + "#include \"engine/scene/Engine.h\"\n"},
                  {"engine/scene/Engine.h", Header}},
                 {"engine/scene/Engine.cpp -> engine/render/RenderSystem.h"}},
        TreeCase{"IncludeOfTheRootFromAFolder",
                 {{"engine/ui/Canvas.cpp", "#include \"engine/Registration.h\"\n"},
                  {"engine/Registration.h", Header}},
                 {"engine/ui/Canvas.cpp -> engine/Registration.h"}},
        TreeCase{"IncludeOfTheTreeOutsideTheEngine",
                 {{"engine/ui/Canvas.cpp", "#include \"platform/desktop/sdk/Ads.h\"\n"},
                  {"engine/base/Log.cpp", "#include <framework/core/Service.h>\n"},
                  {"platform/desktop/sdk/Ads.h", Header + "#include \"engine/ui/Canvas.h\"\n"},
                  {"framework/core/Service.h", Header},
                  {"engine/ui/Canvas.h", Header}},
                 {"engine/base/Log.cpp -> framework/core/Service.h",
                  "engine/ui/Canvas.cpp -> platform/desktop/sdk/Ads.h"}},
        TreeCase{"LibraryOfItsOwnStandsAboveTheRoot",
                 {{"engine/debuggui/CMakeLists.txt", "tumblix_module(orvo_debuggui DEPS orvo)\n"},
                  {"engine/debuggui/DebugGui.h",
                   Header + "#include \"engine/ui/Canvas.h\"\n#include \"engine/Registration.h\"\n"},
                  {"engine/Registration.h", Header},
                  {"engine/Registration.cpp",
                   "#include \"engine/ui/Canvas.h\"\n#include \"debuggui/DebugGui.h\"\n"},
                  {"engine/ui/Canvas.h", Header}},
                 {"engine/Registration.cpp -> engine/debuggui/DebugGui.h"}},
        TreeCase{"FolderAboveALibraryOfItsOwn",
                 {{"engine/render/CMakeLists.txt", "tumblix_module(orvo_render DEPS orvo)\n"},
                  {"engine/render/Camera.h", Header},
                  {"engine/ui/Canvas.h", Header + "#include \"engine/render/Camera.h\"\n"}},
                 {"engine/ui", "engine/debuggui"}},
        TreeCase{"FolderWithoutAPlace",
                 {{"engine/extra/Thing.h", Header + "#include \"engine/ui/Canvas.h\"\n"},
                  {"engine/base/Log.h", Header + "#include \"engine/extra/Thing.h\"\n"},
                  {"engine/ui/Canvas.h", Header}},
                 {"engine/extra", "engine/base/Log.h -> engine/extra/Thing.h"}},
        TreeCase{"MissingHeaderStillNamesItsFolder",
                 {{"engine/base/Log.cpp", "#include <engine/scene/NotYet.h>\n"}},
                 {"engine/base/Log.cpp -> engine/scene/NotYet.h"}}),
    [](const testing::TestParamInfo<TreeCase>& info) { return info.param.name; });

} // namespace
