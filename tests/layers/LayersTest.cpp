// The layering rules, checked on the source tree itself: a file includes only its own layer and the layers
// below it (the order of TUMBLIX_MODULES in the root CMakeLists.txt, the app above them all), library
// headers are named only in the engine's backend/ folders, and nothing outside the engine names those.
// Files added later are found by walking the tree, so they are checked too.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path Root = TUMBLIX_SOURCE_DIR;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The module folders in layer order, as the root CMakeLists.txt lists them; the app comes last.
std::vector<std::string> LayerOrder() {
    const std::string text = ReadText(Root / "CMakeLists.txt");
    std::smatch list;
    std::vector<std::string> order;
    if (std::regex_search(text, list, std::regex(R"(set\(TUMBLIX_MODULES([^)]*)\))"))) {
        std::istringstream words(list[1].str());
        for (std::string word; words >> word;)
            order.push_back(word);
    }
    order.push_back("app");
    return order;
}

struct Include {
    std::string target;
    bool angled = false;
    int line = 0;
};

std::vector<Include> IncludesOf(const fs::path& file) {
    std::vector<Include> includes;
    std::ifstream in(file);
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.find("include") == std::string::npos)
            continue;
        std::smatch m;
        if (std::regex_search(line, m, directive))
            includes.push_back({m[2].str(), m[1].str() == "<", number});
    }
    return includes;
}

int LayerOf(const std::string& include, const std::vector<std::string>& order);

// Every C++ file under the module folders, with the index of its layer (a module nested in another's folder,
// engine/debuggui in engine, is a layer of its own).
std::vector<std::pair<fs::path, size_t>> SourceFiles(const std::vector<std::string>& order) {
    std::vector<std::pair<fs::path, size_t>> files;
    for (size_t layer = 0; layer < order.size(); ++layer) {
        const fs::path folder = Root / order[layer];
        if (!fs::is_directory(folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const std::string ext = entry.path().extension().string();
            const std::string path = fs::relative(entry.path(), Root).generic_string();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp") &&
                LayerOf(path, order) == static_cast<int>(layer))
                files.emplace_back(entry.path(), layer);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The layer an include from the repository root names, or -1 for one that is no module's.
int LayerOf(const std::string& include, const std::vector<std::string>& order) {
    int best = -1;
    size_t bestLength = 0;
    for (size_t layer = 0; layer < order.size(); ++layer) {
        const std::string prefix = order[layer] + "/";
        if (include.starts_with(prefix) && prefix.size() > bestLength) {
            best = static_cast<int>(layer);
            bestLength = prefix.size();
        }
    }
    return best;
}

bool IsBackendHeader(const std::string& include) {
    static const std::regex backend(
        R"(^(SDL2?/|SDL[_.]|GL/|GLES|bullet/|btBullet|LinearMath/|BulletCollision/|BulletDynamics/|)"
        R"(BulletSoftBody/|sqlite3|curl/|imgui|backends/imgui|stb_|openssl/))");
    return std::regex_search(include, backend);
}

std::string Relative(const fs::path& file) {
    return fs::relative(file, Root).generic_string();
}

} // namespace

TEST(Layers, TheLayerOrderIsReadFromTheBuild) {
    const std::vector<std::string> order = LayerOrder();
    ASSERT_GE(order.size(), 9u);
    EXPECT_EQ(order.front(), "engine");
    EXPECT_EQ(order[1], "framework/core");
    EXPECT_LT(std::find(order.begin(), order.end(), "game/runtime"),
              std::find(order.begin(), order.end(), "game/level"));
    EXPECT_EQ(order.back(), "app");
}

TEST(Layers, EveryFileIncludesOnlyItsOwnLayerAndTheLayersBelow) {
    const std::vector<std::string> order = LayerOrder();
    std::vector<std::string> upward;
    size_t checked = 0;
    for (const auto& [file, layer] : SourceFiles(order)) {
        for (const Include& include : IncludesOf(file)) {
            if (include.angled)
                continue;
            ++checked;
            const int target = LayerOf(include.target, order);
            if (target > static_cast<int>(layer))
                upward.push_back(Relative(file) + ":" + std::to_string(include.line) + " (" + order[layer] +
                                 ") includes " + include.target + " (" + order[target] + ")");
        }
    }
    EXPECT_GT(checked, 1000u) << "the tree was not found at " << Root;
    std::ostringstream list;
    for (const std::string& line : upward)
        list << "\n  " << line;
    EXPECT_TRUE(upward.empty()) << upward.size() << " includes point up a layer:" << list.str();
}

// An engine backend folder: engine/<module>/backend/, the only place that talks to a library.
bool InBackendFolder(const fs::path& file) {
    const std::string path = Relative(file);
    return path.starts_with("engine/") && path.find("/backend/") != std::string::npos;
}

bool IsEngineBackendInclude(const std::string& include) {
    return include.starts_with("engine/") && include.find("/backend/") != std::string::npos;
}

std::string Listed(const std::vector<std::string>& lines) {
    std::ostringstream list;
    for (const std::string& line : lines)
        list << "\n  " << line;
    return list.str();
}

// Library headers are included only in the engine's backend/ folders: public engine headers, the rest of the
// engine and everything above see only engine headers. (Tests of a backend and the benchmarks' bare
// baselines may talk to the library themselves.)
TEST(Layers, LibraryHeadersAreIncludedOnlyInEngineBackendFolders) {
    const std::vector<std::string> order = LayerOrder();
    std::vector<std::string> leaks;
    size_t backendFiles = 0;
    for (const auto& [file, layer] : SourceFiles(order)) {
        if (InBackendFolder(file)) {
            ++backendFiles;
            continue;
        }
        for (const Include& include : IncludesOf(file))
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
    for (const char* folder : {"framework", "game", "tools", "app", "tests", "bench"}) {
        if (!fs::is_directory(Root / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(Root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
                continue;
            for (const Include& include : IncludesOf(entry.path()))
                if (!include.angled && IsEngineBackendInclude(include.target))
                    leaks.push_back(Relative(entry.path()) + ":" + std::to_string(include.line) +
                                    " includes " + include.target);
        }
    }
    EXPECT_TRUE(leaks.empty()) << leaks.size()
                               << " engine backend includes outside the engine:" << Listed(leaks);
}

TEST(Layers, TheBackendPatternKnowsTheLibraries) {
    for (const char* backend :
         {"SDL.h", "SDL2/SDL_mixer.h", "SDL_ttf.h", "GL/glew.h", "btBulletDynamicsCommon.h",
          "BulletCollision/CollisionShapes/btBoxShape.h", "sqlite3.h", "curl/curl.h", "imgui.h",
          "imgui_impl_sdl2.h", "backends/imgui_impl_opengl3.h", "stb_image.h", "openssl/evp.h"})
        EXPECT_TRUE(IsBackendHeader(backend)) << backend;
    for (const char* ours :
         {"engine/render/Mesh.h", "nlohmann/json.hpp", "vector", "engine/ui/UiImage.h", "sys/stat.h"})
        EXPECT_FALSE(IsBackendHeader(ours)) << ours;
}
