#pragma once

// The layering rules as functions of a source tree, so the layer tests run them on the real tree and on small
// fixture trees alike. The dependency graph comes from the build files themselves: the root CMakeLists.txt's
// TUMBLIX_MODULES, each module's tumblix_module(<target> DEPS ... PRIVATE_DEPS ...) calls and its plain
// add_library/add_executable/target_link_libraries calls.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Layers {

namespace fs = std::filesystem;

struct Target {
    std::string name;
    std::string module;            // the module folder, as TUMBLIX_MODULES names it
    int order = 0;                 // declaration order, for the first target of a folder
    fs::path folder;               // the folder of the CMakeLists.txt that declares it
    bool globbed = false;          // tumblix_module: every source under the folder
    std::set<fs::path> sources;    // listed sources, for add_library/add_executable
    std::vector<std::string> deps; // every library named, ours or not
    bool library = false;
};

struct BuildGraph {
    fs::path root;
    std::vector<std::string> modules; // TUMBLIX_MODULES in order, then "app"
    std::map<std::string, Target> targets;

    // The target a file of the tree is built into (a header: the target of its folder, or the one that lists
    // the source of the same name); empty for a file that is no target's.
    std::string OwnerOf(const fs::path& file) const;
    // The target itself and every target of ours it depends on, directly or through others.
    std::set<std::string> Reachable(const std::string& target) const;
    // The module folder (as TUMBLIX_MODULES names it) a target is declared in.
    std::string ModuleOf(const std::string& target) const;
};

BuildGraph ReadBuild(const fs::path& root);

bool IsCppFile(const fs::path& file);
bool IsSourceFile(const fs::path& file); // a translation unit, not a header

struct Include {
    std::string target;
    bool angled = false;
    int line = 0;
};
std::vector<Include> IncludesOf(const fs::path& file);

// Every C++ file (any header or source extension) under the module folders.
std::vector<fs::path> ModuleFiles(const BuildGraph& graph);

// The tree's file an include names: quoted ones are looked up beside the including file first, then from the
// repository root (the include path); angled ones from the root. Empty for a file outside the tree (a system
// or library header).
fs::path Resolve(const BuildGraph& graph, const fs::path& from, const Include& include);

// Each finding is one line "path:line what".
using Findings = std::vector<std::string>;

// A file of target T includes only files of T and of the targets T depends on (transitively).
Findings UndeclaredIncludes(const BuildGraph& graph, size_t* checked = nullptr);
// A module declares as DEPS only modules listed before it in TUMBLIX_MODULES.
Findings DepsAgainstTheOrder(const BuildGraph& graph);
// A header is implemented by the target that holds it: X.cpp including an X.h of another target is reported.
Findings SplitImplementations(const BuildGraph& graph);

// Sub-layers of one folder, bottom first: each entry is a group of units that may include each other; a unit
// is a sub-folder of `folder`, or for a file directly in it, its name without the extension. A unit includes
// only its own group and the groups below; a unit the list does not name is reported.
using SubLayers = std::vector<std::vector<std::string>>;
Findings SubLayerViolations(const BuildGraph& graph, const fs::path& folder, const SubLayers& order);

// The link check: what each built static library defines and needs, read from `nm`.
struct Symbols {
    std::set<std::string> defined;
    std::set<std::string> undefined;
};
// Parses `nm -g -P` output of an archive.
Symbols ParseNm(const std::string& output);
// A library needs no symbol that only a library outside its dependencies defines (symbols no library of ours
// defines are the system's and the third-party libraries').
Findings LinkViolations(const BuildGraph& graph, const std::map<std::string, Symbols>& libraries);

std::string Listed(const Findings& findings);

} // namespace Layers
