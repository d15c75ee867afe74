/*
 * Runs a blocking libcurl transfer and turns its outcome into a result struct. Perform hands curl
 * a Transfer record on its own stack; curl passes it back to the body, header and progress
 * callbacks while curl_easy_perform runs, and they fill the result, write the file or stop the
 * transfer. The curl code and the record's flags then decide between success, abort and network
 * error. The only state shared between calls is the one-time curl setup.
 */
#include "engine/net/HttpTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>

namespace Orvo {

namespace {

// Global curl setup must be done once before handles are used, and concurrent first calls to
// Perform may race for it; call_once makes the others wait until it has finished.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the callbacks share during one Perform. The pointers are borrowed, so their targets must
// outlive curl_easy_perform; the blocking call ensures this.
struct Transfer {
    HttpTransferResult* result = nullptr;
    std::FILE* file = nullptr;
    std::atomic<bool>* abort = nullptr;
    size_t maxBodyBytes = 0;
    bool tooLarge = false;
};

// Curl takes a return value other than the byte count as a write error and ends the transfer. A
// short fwrite, on a full disk for example, therefore surfaces as a network error.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (transfer->file)
        return std::fwrite(data, 1, bytes, transfer->file);
    std::string& body = transfer->result->body;
    // Compares against the room left, so neither side can overflow or wrap below zero. With a
    // limit of 10 and 8 bytes held, 2 more fit exactly, while 3 end the transfer with none of that
    // chunk stored.
    if (bytes > transfer->maxBodyBytes - std::min(body.size(), transfer->maxBodyBytes)) {
        transfer->tooLarge = true;
        return 0; // ends the transfer
    }
    body.append(data, bytes);
    return bytes;
}

std::string Trim(std::string text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return {};
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// Curl calls this once per complete header line, line ending included. Splitting at the first
// colon keeps later ones in the value, as in "Host: a:80". The blank closing line has no colon and
// is skipped; repeated names stay separate entries in arrival order.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    std::string line(data, bytes);
    // A new status line (after a 100 Continue, say) starts the header block again.
    if (line.rfind("HTTP/", 0) == 0) {
        transfer->result->headers.clear();
        return bytes;
    }
    size_t colon = line.find(':');
    if (colon != std::string::npos)
        transfer->result->headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    return bytes;
}

// A nonzero return makes curl stop with CURLE_ABORTED_BY_CALLBACK, which Perform reports as
// aborted.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    return transfer->abort && transfer->abort->load() ? 1 : 0;
}

} // namespace

HttpTransferResult HttpTransport::Perform(const HttpTransferRequest& request,
                                          const std::shared_ptr<std::atomic<bool>>& abort) {
    GlobalInit();
    HttpTransferResult result;
    Transfer transfer{&result, nullptr, abort.get(), request.maxBodyBytes};
    // An abort set before the start returns here, before the output file would be truncated.
    if (abort && abort->load()) {
        result.aborted = true;
        result.error = "aborted";
        return result;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.networkError = true;
        result.error = "could not create a transfer";
        return result;
    }
    if (!request.outputPath.empty()) {
        transfer.file = std::fopen(request.outputPath.c_str(), "wb");
        if (!transfer.file) {
            curl_easy_cleanup(curl);
            result.networkError = true;
            result.error = "cannot open " + request.outputPath.string();
            return result;
        }
    }
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    if (request.method == HttpMethod::Post && !request.contentType.empty())
        headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for timeouts, which is unsuitable when transfers run on
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    // Curl leaves the progress callback uncalled unless this is switched off, and abort would then
    // have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    if (request.method == HttpMethod::Post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // Curl keeps this pointer without copying, so the request must stay unchanged until the
        // transfer ends. The explicit size below lets the body contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }

    CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.code);
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.aborted = true;
        result.error = "aborted";
    } else if (transfer.tooLarge) {
        result.networkError = true;
        result.error = "the answer's body is larger than " + std::to_string(request.maxBodyBytes) +
                       " bytes, the limit for an answer kept in memory";
        // Swapping with an empty string releases the buffer, which clear() need not do.
        std::string().swap(result.body);
    } else {
        result.networkError = true;
        result.unreachable = code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_RESOLVE_PROXY;
        result.error = curl_easy_strerror(code);
    }
    // Curl only borrows the header list, so it is freed after the transfer has finished.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (transfer.file)
        std::fclose(transfer.file);
    return result;
}

// Works byte by byte, so a space becomes "%20" and a UTF-8 "é" becomes "%C3%A9". "/" and "?" are
// escaped too: pass one component, not a whole URL. The unsigned loop variable keeps the digit
// index within 0 to 15 for bytes above 127.
std::string HttpTransport::Escape(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0xF];
        }
    }
    return out;
}

} // namespace Orvo
