#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvo {

enum class HttpMethod { Get, Post };

// One HTTP exchange as the engine performs it. Only http:// and https:// are spoken; redirects are not
// followed (a 3xx comes back as it is), and TLS peers are always verified.
struct HttpTransferRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    // Sent in this order, each as "name: value".
    std::vector<std::pair<std::string, std::string>> headers;
    // POST only: the raw upload and its content type.
    std::string body;
    std::string contentType;
    // When set, the response body goes into this file (created or truncated) instead of `Body`.
    std::filesystem::path outputPath;
    // Gives up on connecting after this long; the transfer itself has no limit (callers abort it).
    long connectTimeoutMs = 15000;
    // The largest response body kept in memory; a larger answer ends the transfer as a network error
    // saying so. Bodies written to `outputPath` have no limit.
    size_t maxBodyBytes = DefaultMaxBodyBytes;
    static constexpr size_t DefaultMaxBodyBytes = 64u << 20;
};

struct HttpTransferResult {
    // The HTTP status, or -1 when no response arrived (network failure or abort).
    long code = -1;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // A transport failure (no HTTP answer); the text says why.
    bool networkError = false;
    // A network failure that says there is no network to speak of (the host name could not be resolved).
    bool unreachable = false;
    bool aborted = false;
    std::string error;
};

// The engine's blocking HTTP call; run it on a worker thread. Setting `abort` (any thread) ends a running
// transfer soon after with `aborted`. Thread-safe: transfers share nothing.
class HttpTransport {
public:
    static HttpTransferResult Perform(const HttpTransferRequest& request,
                                      const std::shared_ptr<std::atomic<bool>>& abort = nullptr);
    // Percent-encodes every byte outside the unreserved set of URLs (letters, digits, "-", ".", "_", "~").
    static std::string Escape(std::string_view text);
};

} // namespace Orvo
