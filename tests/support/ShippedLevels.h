#pragma once

// The enabled shipped levels of every mode as the game numbers them (by `order`, equal orders in file-name
// order), read from a content folder's header files without the game's repository, so tests that check the
// repository's numbering and the benchmarks that play every level share one independent reading.
#include "engine/json/Json.h"
#include "game/level/Levels/GameMode.h"
#include "game/level/LevelsRepository/LevelHeader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

struct ShippedLevel {
    Tumblix::GameMode mode = Tumblix::GameMode::Classic;
    std::string modeName;                          // as --level spells it
    int index = 0;                                 // in the enabled list of the mode
    Tumblix::LevelsRepository::LevelHeader header; // its name is the file's stem
};

inline const char* ShippedModeName(Tumblix::GameMode mode) {
    switch (mode) {
    case Tumblix::GameMode::Classic:
        return "Classic";
    case Tumblix::GameMode::MultiCannon:
        return "MultiCannon";
    case Tumblix::GameMode::Ricochet:
        return "Ricochet";
    case Tumblix::GameMode::BonusBig:
        return "BonusBig";
    case Tumblix::GameMode::BonusMedium:
        return "BonusMedium";
    default:
        return nullptr;
    }
}

inline std::vector<ShippedLevel> ShippedLevels(const std::filesystem::path& content) {
    namespace fs = std::filesystem;
    using Tumblix::LevelsRepository::LevelHeader;
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(content / "LevelsRepository" / "Headers", error))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::map<Tumblix::GameMode, std::vector<LevelHeader>> perMode;
    for (const fs::path& file : files) {
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        try {
            LevelHeader header = Orvo::FromJsonText<LevelHeader>(text.str());
            header.name = file.stem().string();
            if (!header.isDisabled)
                perMode[header.mode].push_back(header);
        } catch (const Orvo::JsonError&) {
            // A broken header is the authoring tests' to report.
        }
    }
    std::vector<ShippedLevel> levels;
    for (auto& [mode, headers] : perMode) {
        std::stable_sort(headers.begin(), headers.end(),
                         [](const LevelHeader& a, const LevelHeader& b) { return a.order < b.order; });
        if (const char* name = ShippedModeName(mode))
            for (std::size_t i = 0; i < headers.size(); ++i)
                levels.push_back({mode, name, static_cast<int>(i), headers[i]});
    }
    return levels;
}

// How a test names a level when it fails.
inline void PrintTo(const ShippedLevel& level, std::ostream* os) {
    *os << level.modeName << ":" << level.index << " (" << level.header.name << ")";
}
