/*
 * Fills a static GUID-to-path map from a JSON file and answers lookups from it. Each lookup goes
 * through Parse, which does its work once and then returns at the flag, so start-up may warm the
 * map but need not. A process-state reset empties the map and lowers the flag, after which the
 * next call reads the file again.
 */
#include "framework/core/AssetLinks/GUIDMapper.h"

#include "engine/base/ProcessState.h"
#include "engine/json/Json.h"
#include "framework/core/AssetLinks/PathUtils.h"
#include "framework/core/AssetLinks/WebFileRequest.h"
#include "framework/core/Debug/CustomDebug.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Modules::General {

std::map<std::string, std::string, std::less<>> GUIDMapper::guidMap;
// Means that an attempt was made, not that it succeeded: failure sets it too, so a missing file is
// logged once instead of at each lookup.
bool GUIDMapper::isParse = false;

namespace {

std::string ElapsedMilliseconds(std::chrono::steady_clock::time_point start) {
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    char text[64];
    std::snprintf(text, sizeof text, "%.10f", ms);
    return text;
}

} // namespace

void GUIDMapper::Parse() {
    // The function-local static registers the reset handler once, on the first call, however often
    // Parse runs.
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        guidMap.clear();
        isParse = false;
    });
    if (isParse)
        return;
    const std::string path = PathUtils::AppendPathComponent(PathUtils::GetDataRoot(), GUIDS_FILE);
    const auto start = std::chrono::steady_clock::now();
    std::string text;
    // A root given as a file URL cannot be opened by ifstream, so it goes through a web request.
    if (path.find(PathUtils::WWW_FILE_PREFIX) != std::string::npos) {
        WebFileRequest request(path, nullptr); // waited for at once
        request.Wait();
        if (!request.error().empty()) {
            CustomDebug::LogError("GUIDMapper.Error can't find file : " + path);
            isParse = true;
            return;
        }
        text = request.text();
    } else {
        std::ifstream in(path, std::ios::binary);
        if (!std::filesystem::is_regular_file(path) || !in) {
            CustomDebug::LogError("GUIDMapper.Error can't find file : " + path);
            isParse = true;
            return;
        }
        std::ostringstream content;
        content << in.rdbuf();
        text = std::move(content).str();
    }
    // Entries whose value is not a string are skipped. JSON that is not an object leaves the map
    // empty, and so does a parse error, as nothing is inserted before parsing ends.
    try {
        Orvo::Json map = Orvo::ParseJsonLenient(text);
        if (map.is_object())
            for (auto& [guid, assetPath] : map.items())
                if (assetPath.is_string())
                    guidMap[guid] = assetPath.get<std::string>();
    } catch (const std::exception& error) {
        // A broken map is as good as none.
        CustomDebug::LogError("GUIDMapper.Error can't read file : " + path + " (" + error.what() + ")");
    }
    CustomDebug::Log("GUIDMapper.Parse by : " + ElapsedMilliseconds(start) + " milliseconds for " +
                     std::to_string(guidMap.size()));
    isParse = true;
}

void GUIDMapper::RuntimeInitialize() {
    if (!isParse)
        Parse();
}

std::string GUIDMapper::GUIDToAssetPath(const std::string& guid) {
    Parse();
    auto found = guidMap.find(guid);
    if (found == guidMap.end()) {
        CustomDebug::Log("GUIDMapper.Log can't find path for Guid : " + guid);
        return {};
    }
    return found->second;
}

} // namespace Modules::General
