#include "framework/host/Storage/FileSystemStorage.h"

#include "framework/host/AppHost.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Modules::Vrex::Storage {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path, std::error_code error) {
    throw fs::filesystem_error(what, fs::path(path), error);
}

[[noreturn]] void Fail(const std::string& what, const std::string& path, std::errc error) {
    Fail(what, path, std::make_error_code(error));
}

} // namespace

bool CommonFileSystemStorage::DirectoryExists(const std::string& path) {
    return fs::is_directory(path);
}

void CommonFileSystemStorage::CreateDirectory(const std::string& path) {
    fs::create_directories(path);
}

void CommonFileSystemStorage::DeleteDirectory(const std::string& path) {
    if (!fs::is_directory(path))
        Fail("Could not find a part of the path", path, std::errc::no_such_file_or_directory);
    fs::remove_all(path);
}

std::string CommonFileSystemStorage::GetRootPath(StorageScope scope) {
    IAppHost* host = AppHost::Instance();
    if (!host)
        throw InvalidOperationException("There is no attached application host.");
    return host->StorageService().GetScopeLocation(scope);
}

bool CommonFileSystemStorage::FileExists(const std::string& path) {
    return fs::is_regular_file(path);
}

std::unique_ptr<std::ostream> CommonFileSystemStorage::CreateFile(const std::string& path) {
    // Made private before anything is written to it, also when an old file had wider rights.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0)
        Fail("Could not create the file", path, std::error_code(errno, std::generic_category()));
    ::fchmod(descriptor, S_IRUSR | S_IWUSR);
    ::close(descriptor);
    auto stream = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*stream)
        Fail("Could not open the file for writing", path, std::errc::io_error);
    stream->exceptions(std::ios::badbit | std::ios::failbit);
    return stream;
}

std::unique_ptr<std::istream> CommonFileSystemStorage::OpenFile(const std::string& path) {
    auto stream = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*stream)
        Fail("Could not open the file", path, std::errc::no_such_file_or_directory);
    stream->exceptions(std::ios::badbit);
    return stream;
}

void CommonFileSystemStorage::DeleteFile(const std::string& path) {
    std::error_code error;
    fs::remove(path, error);
    if (error && error != std::errc::no_such_file_or_directory)
        Fail("Could not delete the file", path, error);
}

void CommonFileSystemStorage::CopyFile(const std::string& source, const std::string& destination) {
    if (fs::exists(destination))
        Fail("The file already exists", destination, std::errc::file_exists);
    fs::copy_file(source, destination);
}

void CommonFileSystemStorage::MoveFile(const std::string& source, const std::string& destination) {
    if (fs::exists(destination))
        Fail("The file already exists", destination, std::errc::file_exists);
    if (!fs::exists(source))
        Fail("Could not find the file", source, std::errc::no_such_file_or_directory);
    fs::rename(source, destination);
}

} // namespace Modules::Vrex::Storage
