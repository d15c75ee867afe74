/*
 * Reads the CMake files of the modules into a graph of targets, then compares that graph with the
 * includes in the source tree and with the symbols of built libraries. ReadBuild comes first,
 * since the checks take its graph; OwnerOf maps a file to its target and Reachable gives the
 * targets it may use. The include checks pass files through ModuleFiles, IncludesOf and Resolve,
 * while LinkViolations works on symbol tables parsed by ParseNm. Checks return their findings as
 * lines of text, and an empty list means that nothing was found.
 */
#include "layers/LayerRules.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace Layers {

namespace {

// A file that cannot be opened reads as empty text, so its callers see a file without commands.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Call {
    std::string command;
    std::vector<std::string> args;
};

// Drops everything from an unquoted # to the end of its line and keeps the newline, so words on
// neighbouring lines stay apart. In set(A "x#y") # note the first # is inside quotes and stays;
// the second starts a comment. The quote state ends with each line, so a stray quote cannot affect
// the lines after it.
std::string WithoutComments(const std::string& text) {
    std::string out;
    bool quoted = false, comment = false;
    for (char c : text) {
        if (c == '\n') {
            comment = false;
            quoted = false;
        } else if (comment) {
            continue;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == '#' && !quoted) {
            comment = true;
            continue;
        }
        out += c;
    }
    return out;
}

// The commands of a CMake file with their arguments (quotes dropped; nested parentheses kept in one
// argument).
std::vector<Call> CallsOf(const fs::path& file) {
    const std::string text = WithoutComments(ReadText(file));
    std::vector<Call> calls;
    size_t i = 0;
    while (i < text.size()) {
        if (!(std::isalpha(static_cast<unsigned char>(text[i])) || text[i] == '_')) {
            ++i;
            continue;
        }
        size_t start = i;
        while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_'))
            ++i;
        // The index now stands past the word, so when no parenthesis follows, the continue below
        // moves on without reading the word again.
        Call call{text.substr(start, i - start), {}};
        size_t j = i;
        while (j < text.size() && (text[j] == ' ' || text[j] == '\t'))
            ++j;
        if (j >= text.size() || text[j] != '(')
            continue;
        int depth = 1;
        bool quoted = false;
        std::string arg;
        // Whitespace splits arguments at depth 1 outside quotes. Set(A "b c" (d e)) becomes the
        // command set with three arguments: A, then b c, then (d e). The inner parentheses are
        // kept as text because depth is 2 there, and the last closing one breaks out before it is
        // added.
        for (i = j + 1; i < text.size() && depth > 0; ++i) {
            const char c = text[i];
            if (c == '"')
                quoted = !quoted;
            if (c == '(' && !quoted)
                ++depth;
            if (c == ')' && !quoted && --depth == 0)
                break;
            if (std::isspace(static_cast<unsigned char>(c)) && depth == 1 && !quoted) {
                if (!arg.empty())
                    call.args.push_back(arg);
                arg.clear();
            } else if (c != '"') {
                arg += c;
            }
        }
        // The last argument has no whitespace after it when the parenthesis closes right behind
        // it, so it is stored here.
        if (!arg.empty())
            call.args.push_back(arg);
        // The loop broke on the closing parenthesis; step over it.
        ++i;
        // CMake command names ignore case, so lower case lets ReadFolder and ReadBuild compare
        // them directly.
        std::transform(call.command.begin(), call.command.end(), call.command.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        calls.push_back(std::move(call));
    }
    return calls;
}

// Variable references and generator expressions get their value from CMake itself, which this
// reader does not run, so callers leave such arguments out of paths.
bool IsVariable(const std::string& arg) {
    return arg.find("${") != std::string::npos || arg.find("$<") != std::string::npos;
}

// Compares paths as text, so both must be normalised the same way. The added slash keeps a/ui from
// containing a/uikit/File.h. A folder does not lie within itself.
bool Within(const fs::path& file, const fs::path& folder) {
    const std::string f = file.generic_string();
    std::string d = folder.generic_string();
    if (!d.empty() && d.back() != '/')
        d += '/';
    return f.starts_with(d);
}

// Collects targets while walking the folders. Links and added sources wait in lists because a
// command may name a target that is declared in a folder read later; ReadBuild joins them once the
// walk is done.
struct Reader {
    BuildGraph& graph;
    std::vector<std::pair<std::string, std::vector<std::string>>> links;
    std::vector<std::pair<std::string, std::vector<fs::path>>> addedSources;
    int order = 0;

    // Folders reached through add_subdirectory keep the module they were entered from. A folder
    // without a CMakeLists.txt adds nothing.
    void ReadFolder(const fs::path& folder, const std::string& module) {
        const fs::path file = folder / "CMakeLists.txt";
        if (!fs::is_regular_file(file))
            return;
        static const std::set<std::string> libraryWords = {"STATIC", "SHARED",       "MODULE",
                                                           "OBJECT", "INTERFACE",    "EXCLUDE_FROM_ALL",
                                                           "WIN32",  "MACOSX_BUNDLE"};
        for (const Call& call : CallsOf(file)) {
            if (call.args.empty())
                continue;
            if (call.command == "tumblix_module") {
                Target& target = Declare(call.args[0], folder, module, true);
                // The call names no source files, so OwnerOf gives such a target the files of its
                // folder that no other rule claims.
                target.globbed = true;
                for (size_t i = 1; i < call.args.size(); ++i)
                    if (call.args[i] != "DEPS" && call.args[i] != "PRIVATE_DEPS")
                        target.deps.push_back(call.args[i]);
            } else if (call.command == "add_library" || call.command == "add_executable") {
                const auto& args = call.args;
                // Neither form builds files of this folder, so neither becomes a target that could
                // own them.
                if (std::find(args.begin(), args.end(), "ALIAS") != args.end() ||
                    std::find(args.begin(), args.end(), "IMPORTED") != args.end())
                    continue;
                Target& target = Declare(args[0], folder, module, call.command == "add_library");
                // Sources are stored as normalised full paths, the form OwnerOf looks up. Keywords
                // and unresolved variables are not files.
                for (size_t i = 1; i < args.size(); ++i)
                    if (!libraryWords.contains(args[i]) && !IsVariable(args[i]))
                        target.sources.insert((folder / args[i]).lexically_normal());
            } else if (call.command == "target_sources") {
                std::vector<fs::path> sources;
                for (size_t i = 1; i < call.args.size(); ++i) {
                    const std::string& arg = call.args[i];
                    if (arg != "PUBLIC" && arg != "PRIVATE" && arg != "INTERFACE" && !IsVariable(arg))
                        sources.push_back((folder / arg).lexically_normal());
                }
                addedSources.emplace_back(call.args[0], sources);
            } else if (call.command == "target_link_libraries") {
                // Names of system libraries or flags may end up here too. They do no harm, as
                // Reachable and DepsAgainstTheOrder pass over names that are not targets.
                std::vector<std::string> deps;
                for (size_t i = 1; i < call.args.size(); ++i) {
                    const std::string& arg = call.args[i];
                    if (arg != "PUBLIC" && arg != "PRIVATE" && arg != "INTERFACE" &&
                        !arg.starts_with("LINK_"))
                        deps.push_back(arg);
                }
                links.emplace_back(call.args[0], deps);
            } else if (call.command == "add_subdirectory" && !IsVariable(call.args[0])) {
                // The subfolder is read at the point of the call, so its targets get their order
                // numbers before those declared further down in this file.
                ReadFolder((folder / call.args[0]).lexically_normal(), module);
            }
        }
    }

    // A name declared twice shares one entry: module, folder, kind and order come from the later
    // declaration, while sources and deps add up.
    Target& Declare(const std::string& name, const fs::path& folder, const std::string& module,
                    bool library) {
        Target& target = graph.targets[name];
        target.name = name;
        target.module = module;
        target.folder = folder;
        target.library = library;
        target.order = order++;
        return target;
    }
};

std::string Relative(const BuildGraph& graph, const fs::path& file) {
    return file.lexically_relative(graph.root).generic_string();
}

// Turns _Z3foov into foo(), and returns a name that cannot be demangled as it came. The demangler
// allocates the text with malloc, hence the free; freeing null after a failure is allowed.
std::string Demangled(const std::string& symbol) {
    int status = 0;
    char* text = abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status);
    std::string result = status == 0 && text ? text : symbol;
    std::free(text);
    return result;
}

} // namespace

// The order of TUMBLIX_MODULES is kept, because DepsAgainstTheOrder reads it as bottom to top.
BuildGraph ReadBuild(const fs::path& root) {
    BuildGraph graph;
    graph.root = root.lexically_normal();
    for (const Call& call : CallsOf(root / "CMakeLists.txt"))
        if (call.command == "set" && !call.args.empty() && call.args[0] == "TUMBLIX_MODULES")
            graph.modules.assign(call.args.begin() + 1, call.args.end());
    // Added after the list is read, since assign would replace it; this puts app at the top of the
    // order.
    graph.modules.push_back("app");
    Reader reader{graph, {}, {}, 0};
    for (const std::string& module : graph.modules)
        reader.ReadFolder((graph.root / module).lexically_normal(), module);
    // All targets are known by now. Entries that name something else are dropped.
    for (const auto& [name, deps] : reader.links) {
        auto found = graph.targets.find(name);
        if (found != graph.targets.end())
            found->second.deps.insert(found->second.deps.end(), deps.begin(), deps.end());
    }
    for (const auto& [name, sources] : reader.addedSources) {
        auto found = graph.targets.find(name);
        if (found != graph.targets.end())
            found->second.sources.insert(sources.begin(), sources.end());
    }
    return graph;
}

bool IsCppFile(const fs::path& file) {
    static const std::set<std::string> extensions = {".h",   ".hh",  ".hpp", ".hxx", ".h++", ".inl", ".ipp",
                                                     ".tpp", ".txx", ".cpp", ".cc",  ".cxx", ".c++", ".c"};
    return extensions.contains(file.extension().string());
}

// The files compiled on their own. Other extensions that IsCppFile accepts, .inl and .tpp among
// them, are treated as headers.
bool IsSourceFile(const fs::path& file) {
    static const std::set<std::string> extensions = {".cpp", ".cc", ".cxx", ".c++", ".c"};
    return extensions.contains(file.extension().string());
}

// Finds the target a file belongs to, or an empty string when no target's folder contains it.
// Among the targets of the nearest folder the choice goes from firm to loose: a target that lists
// the file, for a header one that lists a source of the same stem, then a globbed target, then a
// library, then the first declared.
std::string BuildGraph::OwnerOf(const fs::path& file) const {
    const fs::path path = file.lexically_normal();
    size_t deepest = 0;
    // Folders that contain the same file are prefixes of one another, so the longest path is the
    // nearest folder. For a/b/c/File.h, a target in a/b wins over one in a.
    for (const auto& [name, target] : targets)
        if (Within(path, target.folder))
            deepest = std::max(deepest, target.folder.generic_string().size());
    if (deepest == 0)
        return {};
    std::vector<const Target*> candidates;
    for (const auto& [name, target] : targets)
        if (Within(path, target.folder) && target.folder.generic_string().size() == deepest)
            candidates.push_back(&target);
    // Several targets can share a folder. Declaration order settles ties the same way on each run,
    // whatever their names.
    std::sort(candidates.begin(), candidates.end(),
              [](const Target* a, const Target* b) { return a->order < b->order; });
    for (const Target* target : candidates)
        if (target->sources.contains(path))
            return target->name;
    // A header goes with the source of its name: beside it first, then anywhere the folder's targets list
    // one.
    if (!IsSourceFile(path)) {
        for (const Target* target : candidates)
            for (const fs::path& source : target->sources)
                if (source.parent_path() == path.parent_path() && source.stem() == path.stem())
                    return target->name;
        for (const Target* target : candidates)
            for (const fs::path& source : target->sources)
                if (source.stem() == path.stem())
                    return target->name;
    }
    for (const Target* target : candidates)
        if (target->globbed)
            return target->name;
    for (const Target* target : candidates)
        if (target->library)
            return target->name;
    // The list cannot be empty here, since the deepest folder came from one of these targets.
    return candidates.front()->name;
}

// Follows dependencies through any number of steps. The result includes the starting target
// itself, so a target may use its own files without a special case. A name enters the open list
// when first seen, which ends the walk even if dependencies form a loop.
std::set<std::string> BuildGraph::Reachable(const std::string& target) const {
    std::set<std::string> seen{target};
    std::vector<std::string> open{target};
    while (!open.empty()) {
        // A copy, as pop_back destroys the element.
        const std::string next = open.back();
        open.pop_back();
        auto found = targets.find(next);
        if (found == targets.end())
            continue;
        for (const std::string& dep : found->second.deps)
            if (targets.contains(dep) && seen.insert(dep).second)
                open.push_back(dep);
    }
    return seen;
}

std::string BuildGraph::ModuleOf(const std::string& target) const {
    auto found = targets.find(target);
    return found == targets.end() ? std::string{} : found->second.module;
}

std::vector<Include> IncludesOf(const fs::path& file) {
    std::vector<Include> includes;
    std::ifstream in(file);
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // A cheap test that spares most lines the slower regular expression.
        if (line.find("include") == std::string::npos)
            continue;
        std::smatch m;
        // Group 1 is the opening mark and group 2 the path. The directive must start its line,
        // apart from spaces, and it counts whatever #if surrounds it.
        if (std::regex_search(line, m, directive))
            includes.push_back({m[2].str(), m[1].str() == "<", number});
    }
    return includes;
}

std::vector<fs::path> ModuleFiles(const BuildGraph& graph) {
    // The set lists a file once even if one module's folder lies inside another's, and its sorting
    // gives the findings a stable order.
    std::set<fs::path> files;
    for (const std::string& module : graph.modules) {
        const fs::path folder = graph.root / module;
        // Iterating a folder that does not exist would throw.
        if (!fs::is_directory(folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && IsCppFile(entry.path()))
                files.insert(entry.path().lexically_normal());
    }
    return {files.begin(), files.end()};
}

// Returns the file an include leads to, trying the including file's folder first for a quoted one
// and then the root. The result is empty for headers outside the targets, such as <vector>, which
// names root/vector, a path no target's folder holds.
fs::path Resolve(const BuildGraph& graph, const fs::path& from, const Include& include) {
    std::vector<fs::path> candidates;
    if (!include.angled)
        candidates.push_back((from.parent_path() / include.target).lexically_normal());
    candidates.push_back((graph.root / include.target).lexically_normal());
    for (const fs::path& candidate : candidates)
        if (fs::is_regular_file(candidate))
            return candidate;
    // A file that is not there yet still names its target by its path.
    const bool relative = include.target.starts_with("./") || include.target.starts_with("../");
    // In a/x/File.cpp a missing "../y/New.h" stands for a/y/New.h, while a missing "a/y/New.h" is
    // taken from the root. An angled include has the root candidate alone, so front and back
    // agree.
    const fs::path named = relative && !include.angled ? candidates.front() : candidates.back();
    return graph.OwnerOf(named).empty() ? fs::path{} : named;
}

// Reports each include whose target cannot be reached from the target of the including file. The
// pointer may be null; otherwise it receives the number of includes compared, which lets a caller
// tell an empty result from a run that had nothing to compare.
Findings UndeclaredIncludes(const BuildGraph& graph, size_t* checked) {
    Findings findings;
    size_t count = 0;
    std::map<std::string, std::set<std::string>> reachable;
    for (const fs::path& file : ModuleFiles(graph)) {
        const std::string owner = graph.OwnerOf(file);
        if (owner.empty())
            continue;
        // Files share owners, so the walk through the graph is done once per owner.
        if (!reachable.contains(owner))
            reachable[owner] = graph.Reachable(owner);
        for (const Include& include : IncludesOf(file)) {
            const fs::path resolved = Resolve(graph, file, include);
            if (resolved.empty())
                continue;
            const std::string target = graph.OwnerOf(resolved);
            if (target.empty())
                continue;
            // Includes within one target count too; they pass the test below because Reachable
            // contains its start.
            ++count;
            if (!reachable[owner].contains(target))
                findings.push_back(Relative(graph, file) + ":" + std::to_string(include.line) + " (" + owner +
                                   ") includes " + include.target + " (" + target + "), which " + owner +
                                   " does not depend on");
        }
    }
    if (checked)
        *checked = count;
    return findings;
}

// Looking at direct dependencies is enough: a chain that ends in a later module must have one step
// that goes up, and that step is reported. Targets of the same module may depend on each other.
Findings DepsAgainstTheOrder(const BuildGraph& graph) {
    Findings findings;
    // The position in the list. With modules A, B and app, a target of A that depends on one of B
    // gives 1 > 0 and is reported.
    auto index = [&](const std::string& module) {
        return std::find(graph.modules.begin(), graph.modules.end(), module) - graph.modules.begin();
    };
    for (const auto& [name, target] : graph.targets)
        for (const std::string& dep : target.deps) {
            auto found = graph.targets.find(dep);
            if (found != graph.targets.end() && index(found->second.module) > index(target.module))
                findings.push_back(name + " (" + target.module + ") depends on " + dep + " (" +
                                   found->second.module + "), listed after it in TUMBLIX_MODULES");
        }
    return findings;
}

// Pairs a source with the header of the same stem that it includes, and reports the pair when the
// two have different owners.
Findings SplitImplementations(const BuildGraph& graph) {
    Findings findings;
    for (const fs::path& file : ModuleFiles(graph)) {
        if (!IsSourceFile(file))
            continue;
        const std::string owner = graph.OwnerOf(file);
        for (const Include& include : IncludesOf(file)) {
            const fs::path header = Resolve(graph, file, include);
            if (header.empty() || IsSourceFile(header) || header.stem() != file.stem())
                continue;
            const std::string declaredIn = graph.OwnerOf(header);
            if (!declaredIn.empty() && declaredIn != owner)
                findings.push_back(Relative(graph, header) + " is declared in " + declaredIn +
                                   " and implemented in " + Relative(graph, file) + " (" + owner + ")");
        }
    }
    return findings;
}

// Checks the order inside one folder, where each entry of the list is a sub-layer and later
// entries stand higher. Units of the same entry may include each other, since they share a rank.
Findings SubLayerViolations(const BuildGraph& graph, const fs::path& folder, const SubLayers& order) {
    const fs::path base = (graph.root / folder).lexically_normal();
    std::map<std::string, size_t> rank;
    for (size_t i = 0; i < order.size(); ++i)
        for (const std::string& unit : order[i])
            rank[unit] = i;
    // A file directly in the folder is a unit named by its stem, so Foo.h and Foo.cpp count as
    // one. A deeper file belongs to the first folder on its way: net/detail/Http.h is in net.
    auto unitOf = [&](const fs::path& file) {
        const fs::path relative = file.lexically_relative(base);
        auto first = relative.begin();
        return std::next(first) == relative.end() ? relative.stem().string() : first->string();
    };
    Findings findings;
    // Gathered in a set so that a unit missing from the list is reported once, not for each of its
    // files.
    std::set<std::string> unplaced;
    for (const fs::path& file : ModuleFiles(graph)) {
        if (!Within(file, base))
            continue;
        const std::string unit = unitOf(file);
        if (!rank.contains(unit)) {
            unplaced.insert(unit);
            continue;
        }
        for (const Include& include : IncludesOf(file)) {
            const fs::path resolved = Resolve(graph, file, include);
            // Includes that leave the folder are left to UndeclaredIncludes.
            if (resolved.empty() || !Within(resolved, base))
                continue;
            const std::string target = unitOf(resolved);
            if (!rank.contains(target))
                unplaced.insert(target);
            else if (rank[target] > rank[unit])
                findings.push_back(Relative(graph, file) + ":" + std::to_string(include.line) + " (" + unit +
                                   ") includes " + include.target + " (" + target + "), a sub-layer above");
        }
    }
    for (const std::string& unit : unplaced)
        findings.push_back(folder.generic_string() + "/" + unit + " is in no sub-layer of the list");
    return findings;
}

// Expects the name first and the one-letter type second, as the portable format of nm prints them:
// _Z3foov T 0 1a is a definition and _Z3barv U a need. Headings and blank lines lack a one-letter
// second word and are skipped.
Symbols ParseNm(const std::string& output) {
    Symbols symbols;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string name, type;
        if (!(words >> name >> type) || type.size() != 1)
            continue;
        if (type == "U")
            symbols.undefined.insert(name);
        else if (type != "w" && type != "v")
            symbols.defined.insert(name);
    }
    // One object of a library may define what another needs. Such a symbol is met inside the
    // library.
    for (const std::string& name : symbols.defined)
        symbols.undefined.erase(name);
    return symbols;
}

// Checks what the built libraries need from one another, which also covers uses that no include
// shows. The map's keys must be target names, because Reachable looks them up in the graph.
Findings LinkViolations(const BuildGraph& graph, const std::map<std::string, Symbols>& libraries) {
    // A set per symbol, since the same inline function can be defined in several libraries.
    std::map<std::string, std::set<std::string>> definers;
    for (const auto& [library, symbols] : libraries)
        for (const std::string& name : symbols.defined)
            definers[name].insert(library);
    Findings findings;
    for (const auto& [library, symbols] : libraries) {
        const std::set<std::string> allowed = graph.Reachable(library);
        // Grouped by the library that has the symbols, with the first few named.
        std::map<std::string, std::vector<std::string>> needed;
        for (const std::string& name : symbols.undefined) {
            auto found = definers.find(name);
            // Symbols that none of the given libraries defines, such as those of the system, are
            // not judged.
            if (found == definers.end())
                continue;
            // One definer within reach is enough. If there is none, the symbol is filed under the
            // first definer by name, so it shows up once.
            if (std::none_of(found->second.begin(), found->second.end(),
                             [&](const std::string& definer) { return allowed.contains(definer); }))
                needed[*found->second.begin()].push_back(name);
        }
        for (const auto& [definer, names] : needed) {
            std::string line = library + " needs " + std::to_string(names.size()) + " symbol(s) that only " +
                               definer + " defines, which " + library + " does not depend on:";
            // With five missing symbols the line states 5 and names the first three.
            for (size_t i = 0; i < names.size() && i < 3; ++i)
                line += " " + Demangled(names[i]) + ";";
            findings.push_back(line);
        }
    }
    return findings;
}

// Each line starts with its own newline, so the text can follow a message directly, and no
// findings give an empty string.
std::string Listed(const Findings& findings) {
    std::ostringstream list;
    for (const std::string& line : findings)
        list << "\n  " << line;
    return list.str();
}

} // namespace Layers
