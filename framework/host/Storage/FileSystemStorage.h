#pragma once

#include "framework/host/Storage/IStorageService.h"

#include <istream>
#include <memory>
#include <ostream>
#include <string>

namespace Modules::Vrex::Storage {

class IFileSystemStorage {
public:
    virtual ~IFileSystemStorage() = default;
    virtual std::string GetRootPath(StorageScope scope) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    // Creates or truncates; the stream throws std::ios_base::failure on a write error.
    virtual std::unique_ptr<std::ostream> CreateFile(const std::string& path) = 0;
    virtual std::unique_ptr<std::istream> OpenFile(const std::string& path) = 0;
    virtual void DeleteFile(const std::string& path) = 0;
    virtual void CopyFile(const std::string& source, const std::string& destination) = 0;
    virtual void MoveFile(const std::string& source, const std::string& destination) = 0;
};

class IHierarchicalFileSystemStorage : public IFileSystemStorage {
public:
    virtual bool DirectoryExists(const std::string& path) = 0;
    virtual void CreateDirectory(const std::string& path) = 0;
    virtual void DeleteDirectory(const std::string& path) = 0;
};

// The platform's file system. Files it creates are private to the user (0600). Errors are
// std::filesystem::filesystem_error or std::ios_base::failure and reach the caller.
class CommonFileSystemStorage : public IHierarchicalFileSystemStorage {
public:
    bool DirectoryExists(const std::string& path) override;
    void CreateDirectory(const std::string& path) override;
    void DeleteDirectory(const std::string& path) override;
    // The scope's root of the attached host's storage service.
    std::string GetRootPath(StorageScope scope) override;
    bool FileExists(const std::string& path) override;
    std::unique_ptr<std::ostream> CreateFile(const std::string& path) override;
    std::unique_ptr<std::istream> OpenFile(const std::string& path) override;
    // A missing file is no error.
    void DeleteFile(const std::string& path) override;
    // Both fail when the destination exists.
    void CopyFile(const std::string& source, const std::string& destination) override;
    void MoveFile(const std::string& source, const std::string& destination) override;
};

} // namespace Modules::Vrex::Storage
