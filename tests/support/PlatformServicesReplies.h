#pragma once

#include "tests/support/TestHttpServer.h"

#include <string>

namespace TestSupport {

// What the server-time and geo lookups answer, as scripts for TestHttpServer.
namespace PlatformServicesReplies {

constexpr const char* TimePath = "/v1/info/time";
constexpr const char* GeoPath = "/api/geo";

// The time server's answer: one JSON string "yyyy-MM-ddTHH:mm:ss.fffZ".
inline TestHttpServer::Reply Time(const std::string& utcText, int delayMs = 0) {
    return {200, "\"" + utcText + "\"", "application/json", {}, delayMs};
}

// The geo lookup's answer for a place in that country, with the lookup's status (1 found, 0 not found,
// 2 failed).
inline TestHttpServer::Reply Place(const std::string& countryCode, int status = 1, int delayMs = 0) {
    return {200,
            R"({"place":{"address":{"city":"Berlin","country":"Germany","country_code":")" + countryCode +
                R"(","postcode":"10115","state":"Berlin"},"latitude":52.52,"longitude":13.405},"status":)" +
                std::to_string(status) + "}",
            "application/json",
            {},
            delayMs};
}

// Answers of the wrong shape and faults.
inline TestHttpServer::Reply Status(int status, std::string body = "") {
    return {status, std::move(body), "text/plain", {}, 0};
}
inline TestHttpServer::Reply Json(std::string body) {
    return {200, std::move(body), "application/json", {}, 0};
}

// The Basic credential the lookup expects.
inline std::string BasicAuthorization(const std::string& authKey) {
    return "Basic " + authKey;
}

} // namespace PlatformServicesReplies

} // namespace TestSupport
