#include "engine/base/WriteFileReplacing.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orvo {

namespace {

int WriteAll(int fd, std::string_view text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        written += static_cast<size_t>(n);
    }
    return 0;
}

} // namespace

FileWriteResult WriteFileReplacing(const std::filesystem::path& file, std::string_view text,
                                   FileAccess access) {
    std::error_code ignored;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ignored); // a failure shows in the open below
    std::filesystem::path temporary = file;
    temporary += ".tmp";

    const mode_t mode = access == FileAccess::Private ? 0600 : 0666;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return {FileWriteStatus::WriteFailed, std::error_code(errno, std::generic_category())};
    int failure = 0;
    // A temporary left by an earlier run keeps its old rights through O_CREAT.
    if (access == FileAccess::Private && ::fchmod(fd, 0600) != 0)
        failure = errno;
    if (failure == 0)
        failure = WriteAll(fd, text);
    if (failure == 0 && ::fsync(fd) != 0)
        failure = errno;
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure != 0) {
        std::filesystem::remove(temporary, ignored);
        return {FileWriteStatus::WriteFailed, std::error_code(failure, std::generic_category())};
    }

    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, ignored);
        return {FileWriteStatus::ReplaceFailed, error};
    }
    return {};
}

} // namespace Orvo
