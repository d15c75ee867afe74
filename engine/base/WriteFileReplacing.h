#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace Orvo {

// Who may read a written file: everyone the process's umask lets, or the owner alone.
enum class FileAccess { Shared, Private };

enum class FileWriteStatus {
    Written,       // the file holds the new text
    WriteFailed,   // the text could not be written beside it; the file is as it was
    ReplaceFailed, // the text was written but could not be moved over the file; the file is as it was
};

struct FileWriteResult {
    FileWriteStatus status = FileWriteStatus::Written;
    std::error_code error;

    explicit operator bool() const { return status == FileWriteStatus::Written; }
};

// Writes the text to "<file>.tmp", flushes it to the disk and renames it over the file, so a crash or a full
// disk leaves either the old file or the new one, never half of one. The folder is made when missing; the
// temporary is removed again on failure. A private file is made so before any byte reaches it.
FileWriteResult WriteFileReplacing(const std::filesystem::path& file, std::string_view text,
                                   FileAccess access = FileAccess::Shared);

} // namespace Orvo
