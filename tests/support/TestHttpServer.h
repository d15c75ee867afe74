/*
 * Runs a real HTTP server inside the test process and answers GET and POST requests from tables
 * the test fills in. The constructor returns once the server is running on its own thread, so Url
 * can be used at once. Handle runs on the server's threads: it records the request and picks the
 * answer under the mutex that Script, ServeManifest and the readers share, then waits and replies
 * without it.
 */
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

// An HTTP server on 127.0.0.1 with a free port, for the tests of the HTTP layer and the A/B client. Each
// path answers from its script (replies in order, the last one repeating) or serves a manifest with an
// entity tag (200 with "ETag", 304 when "If-None-Match" names it). Every request is recorded.
class TestHttpServer {
public:
    struct Reply {
        Reply(int status = 200, std::string body = "", std::string contentType = "application/json",
              std::vector<std::pair<std::string, std::string>> headers = {}, int delayMs = 0)
            : status(status), body(std::move(body)), contentType(std::move(contentType)),
              headers(std::move(headers)), delayMs(delayMs) {}
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        std::vector<std::pair<std::string, std::string>> headers;
        // Waits this long before answering (a slow server).
        int delayMs = 0;
    };
    struct Seen {
        std::string method;
        std::string path;
        std::multimap<std::string, std::string> params;
        httplib::Headers headers;
        std::string body;

        // Gives the first value of that name; a missing header and an empty one both come back as
        // "".
        std::string Header(const std::string& name) const {
            auto it = headers.find(name);
            return it == headers.end() ? std::string() : it->second;
        }
    };

    TestHttpServer() {
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            Handle(request, response);
        };
        // The pattern matches every path, so a request for an unknown one is recorded too before
        // it gets its 404.
        server.Get(".*", handler);
        server.Post(".*", handler);
        port = server.bind_to_any_port("127.0.0.1");
        if (port <= 0)
            throw std::runtime_error("the test server cannot bind to 127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // A stop() that came before the server runs could be missed, and the destructor's join
        // would then not return.
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TestHttpServer() {
        // Set before stop() so that handlers still in a delay leave within about one 10 ms step,
        // instead of holding up the join for the whole delay.
        stopping = true;
        server.stop();
        if (thread.joinable())
            thread.join();
    }

    int Port() const { return port; }
    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    void Script(const std::string& path, std::vector<Reply> replies) {
        std::lock_guard lock(mutex);
        scripts[path] = std::move(replies);
        // Handle looks at manifests first, so one left here would hide the new script. An empty
        // script answers 404.
        manifests.erase(path);
    }
    void ServeManifest(const std::string& path, std::string body, std::string eTag) {
        std::lock_guard lock(mutex);
        manifests[path] = {std::move(body), std::move(eTag)};
        scripts.erase(path);
    }
    std::vector<Seen> Requests() const {
        std::lock_guard lock(mutex);
        return seen;
    }
    int Count(const std::string& path) const {
        std::lock_guard lock(mutex);
        int n = 0;
        // Compares the path without its query string; requests answered with 404 or 304 count as
        // well.
        for (const auto& s : seen)
            n += s.path == path;
        return n;
    }

private:
    void Handle(const httplib::Request& request, httplib::Response& response) {
        Reply reply;
        {
            // The lock ends with this block, before the delay, so a slow reply blocks neither
            // other requests nor the test's own calls.
            std::lock_guard lock(mutex);
            seen.push_back({request.method,
                            request.path,
                            {request.params.begin(), request.params.end()},
                            request.headers,
                            request.body});
            if (auto m = manifests.find(request.path); m != manifests.end()) {
                std::string quoted = "\"" + m->second.second + "\"";
                reply.headers.emplace_back("ETag", quoted);
                // The tag must match exactly, quotes included: for the tag v1 only "v1" in quotes
                // gets the 304, and any other value gets the full body with status 200.
                if (request.get_header_value("If-None-Match") == quoted) {
                    reply.status = 304;
                } else {
                    reply.body = m->second.first;
                }
            } else if (auto s = scripts.find(request.path); s != scripts.end() && !s->second.empty()) {
                reply = s->second.front();
                // The last reply stays in the list: a script of 500 then 200 answers 500, 200, 200
                // and so on.
                if (s->second.size() > 1)
                    s->second.erase(s->second.begin());
            } else {
                reply.status = 404;
                reply.body = "no such path";
                reply.contentType = "text/plain";
            }
        }
        // Sleeps in 10 ms steps to notice `stopping`; a delay of 25 takes three steps, about 30
        // ms.
        for (int waited = 0; waited < reply.delayMs && !stopping; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        response.status = reply.status;
        for (const auto& [name, value] : reply.headers)
            response.set_header(name, value);
        // A 304 carries no body; its ETag header is already set above.
        if (reply.status != 304)
            response.set_content(reply.body, reply.contentType.c_str());
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Written by the destroying thread while handlers read it without the mutex, hence atomic.
    std::atomic<bool> stopping{false};
    mutable std::mutex mutex;
    std::map<std::string, std::vector<Reply>> scripts;
    std::map<std::string, std::pair<std::string, std::string>> manifests;
    std::vector<Seen> seen;
};

} // namespace TestSupport
