#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Orvo {

namespace fs = std::filesystem;

namespace {

fs::path& Root() {
    static fs::path root;
    return root;
}

fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
}

// The relative path of a request, or nothing when it could step outside the root.
std::optional<fs::path> SafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return std::nullopt;
    fs::path relative(path);
    for (const fs::path& part : relative)
        if (part == ".." || part == ".")
            return std::nullopt;
    return relative;
}

// True when `file` (resolved through links) lies inside the root (resolved likewise).
bool InsideRoot(const fs::path& file) {
    std::error_code ec;
    fs::path root = fs::canonical(Resources::contentRoot(), ec);
    if (ec)
        return false;
    fs::path real = fs::canonical(file, ec);
    if (ec)
        return false;
    auto [r, f] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    return r == root.end();
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int ExtensionRank(const fs::path& file) {
    std::string ext = file.extension().string();
    return ext == ".json" ? 0 : ext == ".txt" ? 1 : 2;
}

std::string AssetPath(std::string_view folder, const std::string& name) {
    std::string p(folder);
    while (!p.empty() && p.back() == '/')
        p.pop_back();
    return p.empty() ? name : p + "/" + name;
}

} // namespace

void Resources::SetContentRoot(fs::path root) {
    Root() = std::move(root);
}

const fs::path& Resources::contentRoot() {
    if (Root().empty())
        Root() = ExecutableDir() / "content";
    return Root();
}

std::optional<fs::path> Resources::Resolve(std::string_view path) {
    std::optional<fs::path> relative = SafeRelative(path);
    if (!relative)
        return std::nullopt;
    fs::path wanted = contentRoot() / *relative;
    std::error_code ec;
    fs::path folder = wanted.parent_path();
    std::string stem = wanted.filename().string();
    std::optional<fs::path> best;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        if (file.stem() != stem || !it->is_regular_file(ec))
            continue;
        if (!best || ExtensionRank(file) < ExtensionRank(*best) ||
            (ExtensionRank(file) == ExtensionRank(*best) && file.filename() < best->filename()))
            best = file;
    }
    if (!best || !InsideRoot(*best))
        return std::nullopt;
    return best;
}

std::optional<TextResource> Resources::LoadText(std::string_view path) {
    std::optional<fs::path> file = Resolve(path);
    if (!file)
        return std::nullopt;
    std::optional<std::string> text = ReadFile(*file);
    if (!text)
        return std::nullopt;
    return TextResource{file->stem().string(), std::string(path), std::move(*text)};
}

std::vector<TextResource> Resources::LoadAllText(std::string_view folder) {
    std::vector<TextResource> result;
    fs::path dir = contentRoot();
    if (!folder.empty()) {
        std::string trimmed(folder);
        while (!trimmed.empty() && trimmed.back() == '/')
            trimmed.pop_back();
        std::optional<fs::path> relative = SafeRelative(trimmed);
        if (!relative)
            return result;
        dir /= *relative;
    }
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && InsideRoot(it->path()))
            files.push_back(it->path());
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    for (const fs::path& file : files)
        if (std::optional<std::string> text = ReadFile(file)) {
            std::string name = file.stem().string();
            result.push_back({name, AssetPath(folder, name), std::move(*text)});
        }
    return result;
}

std::shared_ptr<ResourceLoad<TextResource>> Resources::LoadTextAsync(std::string_view path, Engine* engine) {
    auto request = std::make_shared<ResourceLoad<TextResource>>();
    Defer(engine, [request, p = std::string(path)] {
        request->result = LoadText(p);
        request->done = true;
    });
    return request;
}

void Resources::Defer(Engine* engine, std::function<void()> action) {
    if (engine)
        engine->DeferToEndOfFrame(std::move(action));
    else
        action();
}

} // namespace Orvo
