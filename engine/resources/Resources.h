#pragma once

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/time/EndOfFrameQueue.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvo {

// A file of the content folder read as text (or bytes: the string holds them as they are).
struct TextResource {
    std::string name; // file name without extension
    std::string path; // asset path: relative to the content root, no extension
    std::string text;
};

// An asset of type T read from a JSON file, with where it came from.
template <class T>
struct Asset {
    std::string name;
    std::string path;
    T value;
};

// A load that completes on a later frame: the file is read at the end of the frame it was requested in (of
// the next frame when requested between frames), so it reads as done from the following frame on. Without
// a running Engine (or another end-of-frame queue) it completes at once. Main thread only.
template <class T>
class ResourceLoad {
public:
    bool isDone() const { return done; }
    // The loaded asset once done; empty when done but not found.
    const std::optional<T>& asset() const { return result; }

private:
    friend class Resources;
    bool done = false;
    std::optional<T> result;
};

// Read-only access to the content folder by asset path: relative, '/'-separated, without an extension
// ("LevelsRepository/Headers/x" is LevelsRepository/Headers/x.json). A path that would leave the content root
// (absolute, "..", or through a link that points outside) is refused as not found. Main thread only.
class Resources {
public:
    // Default: "content" beside the executable.
    static void SetContentRoot(std::filesystem::path root);
    static const std::filesystem::path& contentRoot();

    // The file behind an asset path, or nothing. With several files of that name, .json wins, then .txt,
    // then the first by name.
    static std::optional<std::filesystem::path> Resolve(std::string_view path);
    // Whether an asset exists.
    static bool Exists(std::string_view path) { return Resolve(path).has_value(); }

    static std::optional<TextResource> LoadText(std::string_view path);
    // Every file directly in the folder (not in subfolders), in file-name order.
    static std::vector<TextResource> LoadAllText(std::string_view folder);

    // A JSON asset read into T with T's field list. Missing: nothing, quietly. Malformed: nothing, and the
    // error logged once with the file's path.
    template <class T>
    static std::optional<T> Load(std::string_view path) {
        std::optional<TextResource> text = LoadText(path);
        if (!text)
            return std::nullopt;
        return Parse<T>(*text);
    }
    // Every JSON asset directly in the folder, in file-name order; broken ones are logged and left out.
    template <class T>
    static std::vector<Asset<T>> LoadAll(std::string_view folder) {
        std::vector<Asset<T>> result;
        for (TextResource& text : LoadAllText(folder))
            if (std::optional<T> value = Parse<T>(text))
                result.push_back({std::move(text.name), std::move(text.path), std::move(*value)});
        return result;
    }
    // The settings asset of a type: a JSON file at the content root named after the type. Nothing when
    // there is none, so the caller can fall back to its defaults.
    template <class T>
    static std::optional<T> LoadSettings(std::string_view typeName) {
        return Load<T>(typeName);
    }

    // Read and parsed at the end of the engine's frame (the Engine is the queue), so done from the next one;
    // at once without one.
    template <class T>
    static std::shared_ptr<ResourceLoad<T>> LoadAsync(std::string_view path, IEndOfFrameQueue* frames) {
        auto request = std::make_shared<ResourceLoad<T>>();
        Defer(frames, [request, p = std::string(path)] {
            request->result = Load<T>(p);
            request->done = true;
        });
        return request;
    }
    static std::shared_ptr<ResourceLoad<TextResource>> LoadTextAsync(std::string_view path,
                                                                     IEndOfFrameQueue* frames);

private:
    template <class T>
    static std::optional<T> Parse(const TextResource& text) {
        try {
            return FromJsonText<T>(text.text);
        } catch (const std::exception& e) {
            Log::Error("Content '" + text.path + "' could not be read: " + e.what());
            return std::nullopt;
        }
    }
    // Runs at the end of the frame (at once without a queue).
    static void Defer(IEndOfFrameQueue* frames, std::function<void()> action);
};

} // namespace Orvo
