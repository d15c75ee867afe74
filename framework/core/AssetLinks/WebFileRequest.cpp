/*
 * Turns a local address into a path and reads that file whole into a state block shared by the
 * request and its deferred task. The constructor resolves the path at once but leaves the read to
 * the end of the frame when there is an engine. Wait and the deferred task go through the same
 * Read, and whichever comes first does the work.
 */
#include "framework/core/AssetLinks/WebFileRequest.h"

#include "engine/scene/Engine.h"

#include <fstream>
#include <sstream>

namespace Modules::General {

struct WebFileRequest::State {
    std::string path;
    std::string url;
    bool done = false;
    std::string error;
    std::string bytes;

    void Read() {
        if (done)
            return;
        if (path.empty()) {
            error = "Unsupported URL: " + url;
        } else {
            std::ifstream in(path, std::ios::binary);
            if (!in) {
                error = "Cannot read file: " + path;
            } else {
                std::ostringstream content;
                content << in.rdbuf();
                bytes = std::move(content).str();
            }
        }
        // Set after a failure too, so a failed read is not tried again.
        done = true;
    }
};

// The task captures the state pointer by value, so the state outlives a request destroyed before
// the frame ends.
WebFileRequest::WebFileRequest(std::string url, Orvo::Engine* engine)
    : state(std::make_shared<State>()), address(std::move(url)) {
    state->path = LocalPath(address);
    state->url = address;
    if (engine)
        engine->DeferToEndOfFrame([state = state] { state->Read(); });
    else
        state->Read();
}

bool WebFileRequest::isDone() const {
    return state->done;
}

const std::string& WebFileRequest::error() const {
    return state->error;
}

const std::string& WebFileRequest::bytes() const {
    return state->bytes;
}

void WebFileRequest::Wait() const {
    state->Read();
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
