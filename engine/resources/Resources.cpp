#include "engine/resources/Resources.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>
#include <unordered_map>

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

// The content root resolved through links, worked out once per root.
struct RootCache {
    fs::path root;
    std::optional<fs::path> canonical;
};

RootCache& CanonicalRoot() {
    static RootCache cache;
    return cache;
}

std::optional<fs::path> CanonicalContentRoot() {
    RootCache& cache = CanonicalRoot();
    if (cache.root != Resources::contentRoot() || !cache.canonical) {
        cache.root = Resources::contentRoot();
        std::error_code ec;
        fs::path real = fs::canonical(cache.root, ec);
        cache.canonical = ec ? std::nullopt : std::optional<fs::path>(std::move(real));
    }
    return cache.canonical;
}

// True when `file` (resolved through links) lies inside the root (resolved likewise).
bool InsideRoot(const fs::path& file) {
    std::optional<fs::path> root = CanonicalContentRoot();
    if (!root)
        return false;
    std::error_code ec;
    fs::path real = fs::canonical(file, ec);
    if (ec)
        return false;
    auto [r, f] = std::mismatch(root->begin(), root->end(), real.begin(), real.end());
    return r == root->end();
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

// One content folder as last read: its files by stem (the best of each name, as Resolve picks it) and in
// file-name order. A folder is read again when its modification time moves on, and at every lookup while
// it was last read within a second of its last change (a file added or removed within the file clock's
// tick leaves the time as it was), which only folders being written to are.
struct FolderIndex {
    fs::file_time_type modified;
    fs::file_time_type readAt;
    struct Entry {
        fs::path file;
        std::optional<bool> inside; // whether it resolves inside the root; checked on first use
    };
    std::unordered_map<std::string, Entry> best;
    std::vector<fs::path> filesInNameOrder;
};

std::map<fs::path, FolderIndex>& Folders() {
    static std::map<fs::path, FolderIndex> folders;
    return folders;
}

std::mutex& FoldersMutex() {
    static std::mutex mutex;
    return mutex;
}

FolderIndex ReadFolder(const fs::path& folder, fs::file_time_type modified) {
    FolderIndex index;
    index.modified = modified;
    index.readAt = fs::file_time_type::clock::now();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        const fs::path& file = it->path();
        index.filesInNameOrder.push_back(file);
        auto [entry, added] = index.best.try_emplace(file.stem().string(), FolderIndex::Entry{file, {}});
        const fs::path& held = entry->second.file;
        if (!added && (ExtensionRank(file) < ExtensionRank(held) ||
                       (ExtensionRank(file) == ExtensionRank(held) && file.filename() < held.filename())))
            entry->second = {file, {}};
    }
    std::sort(index.filesInNameOrder.begin(), index.filesInNameOrder.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    return index;
}

// The folder's index, read now when it is new or may have changed. Null when the folder cannot be read.
// `FoldersMutex` held.
FolderIndex* IndexOf(const fs::path& folder) {
    std::error_code ec;
    fs::file_time_type modified = fs::last_write_time(folder, ec);
    auto& folders = Folders();
    if (ec) {
        folders.erase(folder);
        return nullptr;
    }
    auto it = folders.find(folder);
    if (it == folders.end())
        it = folders.emplace(folder, ReadFolder(folder, modified)).first;
    else if (it->second.modified != modified || it->second.readAt - modified <= std::chrono::seconds(1))
        it->second = ReadFolder(folder, modified);
    return &it->second;
}

bool EntryInside(FolderIndex::Entry& entry) {
    if (!entry.inside)
        entry.inside = InsideRoot(entry.file);
    return *entry.inside;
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
    std::lock_guard lock(FoldersMutex());
    Folders().clear();
    CanonicalRoot() = {};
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
    fs::path folder = wanted.parent_path();
    std::string stem = wanted.filename().string();
    std::lock_guard lock(FoldersMutex());
    FolderIndex* index = IndexOf(folder);
    if (!index)
        return std::nullopt;
    auto it = index->best.find(stem);
    if (it == index->best.end() || !EntryInside(it->second))
        return std::nullopt;
    return it->second.file;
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
    std::vector<fs::path> files;
    {
        std::lock_guard lock(FoldersMutex());
        if (FolderIndex* index = IndexOf(dir))
            for (const fs::path& file : index->filesInNameOrder) {
                FolderIndex::Entry& entry = index->best.at(file.stem().string());
                // Entries other than a stem's best are checked as they come.
                if (entry.file == file ? EntryInside(entry) : InsideRoot(file))
                    files.push_back(file);
            }
    }
    for (const fs::path& file : files)
        if (std::optional<std::string> text = ReadFile(file)) {
            std::string name = file.stem().string();
            result.push_back({name, AssetPath(folder, name), std::move(*text)});
        }
    return result;
}

std::shared_ptr<ResourceLoad<TextResource>> Resources::LoadTextAsync(std::string_view path,
                                                                     IEndOfFrameQueue* frames) {
    auto request = std::make_shared<ResourceLoad<TextResource>>();
    Defer(frames, [request, p = std::string(path)] {
        request->result = LoadText(p);
        request->done = true;
    });
    return request;
}

void Resources::Defer(IEndOfFrameQueue* frames, std::function<void()> action) {
    if (frames)
        frames->DeferToEndOfFrame(std::move(action));
    else
        action();
}

} // namespace Orvo
