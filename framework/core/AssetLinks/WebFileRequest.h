#pragma once

#include <memory>
#include <string>

namespace Orvo {
class Engine;
}

namespace Modules::General {

// A request for a file of the application by address: "file://" and "jar:file://" addresses (a streaming
// asset, a file inside the application package) are read from disk; anything else fails. Like a download
// it completes at the end of the engine's frame it was made in (at once without an engine), unless waited
// for. The bytes and the error are read once it is done. Main thread only.
class WebFileRequest {
public:
    WebFileRequest(std::string url, Orvo::Engine* engine);

    const std::string& url() const { return address; }
    bool isDone() const;
    // Empty when the file was read; valid once done.
    const std::string& error() const;
    // The file's bytes as they are; valid once done.
    const std::string& bytes() const;
    const std::string& text() const { return bytes(); }

    // Completes now, on the calling thread.
    void Wait() const;

    // The file an address names, or empty for an address that names no local file.
    static std::string LocalPath(const std::string& url);

private:
    struct State;
    std::shared_ptr<State> state;
    std::string address;
};

} // namespace Modules::General
