/*
 * Points the global content root at a temporary folder for the lifetime of one object, so tests
 * can write the files they load.
 */
#pragma once

#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Orvo::Testing {

// A content root in a fresh temporary folder; restored afterwards.
class TempContent {
public:
    TempContent() : previous(Resources::contentRoot()) {
        // Set in the body because temp is declared after root and does not exist yet when root is
        // initialised.
        root = temp.path() / "content";
        std::filesystem::create_directories(root);
        Resources::SetContentRoot(root);
        Template::ClearCache();
    }
    ~TempContent() {
        // This runs before the members are destroyed, so the root no longer points into temp when
        // that goes.
        Resources::SetContentRoot(previous);
        Template::ClearCache();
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
    TestSupport::TempDir temp{"content"};
    std::filesystem::path previous;
};

} // namespace Orvo::Testing
