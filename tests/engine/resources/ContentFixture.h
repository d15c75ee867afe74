#pragma once

#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace Orvo::Testing {

// A content root in a fresh temporary folder; restored afterwards.
class TempContent {
public:
    TempContent() : previous(Resources::contentRoot()) {
        std::random_device rd;
        root = std::filesystem::temp_directory_path() / ("tumblix-content-" + std::to_string(rd()));
        std::filesystem::create_directories(root / "content");
        root /= "content";
        Resources::SetContentRoot(root);
        Template::ClearCache();
    }
    ~TempContent() {
        Resources::SetContentRoot(previous);
        Template::ClearCache();
        std::error_code ec;
        std::filesystem::remove_all(root.parent_path(), ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    // Writes a file below the root ("Levels/a.json").
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::path file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    std::filesystem::path root;

private:
    std::filesystem::path previous;
};

} // namespace Orvo::Testing
