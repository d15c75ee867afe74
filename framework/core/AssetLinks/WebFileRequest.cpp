#include "framework/core/AssetLinks/WebFileRequest.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace Modules::General {

struct WebFileRequest::State {
    std::atomic<bool> done{false};
    std::string error; // written before `done`
    std::string bytes;
};

WebFileRequest::WebFileRequest(std::string url) : state(std::make_shared<State>()), address(std::move(url)) {
    std::thread([state = state, path = LocalPath(address), url = address] {
        if (path.empty()) {
            state->error = "Unsupported URL: " + url;
        } else {
            std::ifstream in(path, std::ios::binary);
            if (!in) {
                state->error = "Cannot read file: " + path;
            } else {
                std::ostringstream content;
                content << in.rdbuf();
                state->bytes = std::move(content).str();
            }
        }
        state->done.store(true, std::memory_order_release);
    }).detach();
}

bool WebFileRequest::isDone() const {
    return state->done.load(std::memory_order_acquire);
}

const std::string& WebFileRequest::error() const {
    return state->error;
}

const std::string& WebFileRequest::bytes() const {
    return state->bytes;
}

void WebFileRequest::Wait() const {
    while (!isDone())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string WebFileRequest::LocalPath(const std::string& url) {
    std::string rest = url;
    if (rest.rfind("jar:", 0) == 0)
        rest = rest.substr(4);
    if (rest.rfind("file://", 0) != 0)
        return {};
    rest = rest.substr(7);
    // Inside a package the file follows "!/"; on the desktop the package is a folder.
    if (size_t inside = rest.find("!/"); inside != std::string::npos)
        rest = rest.substr(0, inside) + rest.substr(inside + 1);
    return rest;
}

} // namespace Modules::General
