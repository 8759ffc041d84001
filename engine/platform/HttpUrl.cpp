/*
 * Splits an address into scheme, host, port and target, giving up with no value at the first part
 * outside the narrow grammar. IsLoopback, IsSafeEndpoint and Origin compare and print the fields
 * as they stand, so they count on the lowercase scheme and unbracketed host that Parse leaves.
 * EncodeQueryValue stands apart and serves callers who build a target.
 */
#include "engine/platform/HttpUrl.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace ef {
namespace {

bool HostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

std::optional<HttpUrl> HttpUrl::Parse(std::string_view url) {
    if (url.size() > kMaxLength) return std::nullopt;
    // The cast keeps bytes above 0x7f from comparing as negative where char is signed. They pass
    // here; the host checks below refuse them, while a target keeps them as written.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '\\') return std::nullopt;
    const size_t sep = url.find("://");
    if (sep == std::string_view::npos) return std::nullopt;
    HttpUrl u;
    u.scheme = Lower(url.substr(0, sep));
    if (u.scheme != "http" && u.scheme != "https") return std::nullopt;
    std::string_view rest = url.substr(sep + 3);
    const size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    std::string_view target = end == std::string_view::npos ? "" : rest.substr(end);
    // Only the authority is searched, so an "@" in the path or query is still accepted.
    if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;

    std::string_view portText;
    if (authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        u.host = Lower(authority.substr(1, close - 1));
        if (u.host.empty()) return std::nullopt;
        for (char c : u.host)
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == ':' || c == '.'))
                return std::nullopt;
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            portText = after.substr(1);
            if (portText.empty()) return std::nullopt;
        }
    } else {
        // An IPv6 address without brackets fails here: "::1" leaves an empty host, and "fe80::1"
        // leaves the port text ":1", which is not a number.
        const size_t colon = authority.find(':');
        u.host = Lower(authority.substr(0, colon));
        if (colon != std::string_view::npos) {
            portText = authority.substr(colon + 1);
            if (portText.empty()) return std::nullopt;
        }
        if (u.host.empty() || u.host.front() == '.' || u.host.front() == '-') return std::nullopt;
        for (char c : u.host)
            if (!HostChar(c)) return std::nullopt;
    }
    if (u.host.size() > kMaxHostLength) return std::nullopt;
    u.port = u.scheme == "https" ? 443 : 80;
    if (!portText.empty()) {
        int port = 0;
        auto [p, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        // Comparing p with the end refuses trailing characters: "80a" parses as 80 but stops one
        // short.
        if (ec != std::errc() || p != portText.data() + portText.size() || port < 1 || port > 65535)
            return std::nullopt;
        u.port = port;
    }
    // The fragment never reaches the server.
    const size_t hash = target.find('#');
    if (hash != std::string_view::npos) target = target.substr(0, hash);
    if (target.empty())
        u.target = "/";
    else if (target.front() == '?')
        u.target = "/" + std::string(target);
    else
        u.target = std::string(target);
    return u;
}

bool HttpUrl::IsLoopback() const {
    if (host == "localhost" || host == "::1") return true;
    // 127.x.y.z written as a dotted address; a name such as "127.example.com" is not one.
    int parts = 0;
    for (size_t i = 0; i <= host.size();) {
        const size_t dot = std::min(host.find('.', i), host.size());
        const std::string_view part(host.data() + i, dot - i);
        int value = -1;
        auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || ec != std::errc() || p != part.data() + part.size() || value > 255)
            return false;
        if (parts == 0 && value != 127) return false;
        ++parts;
        i = dot + 1;
    }
    return parts == 4;
}

bool HttpUrl::IsSafeEndpoint() const {
    return scheme == "https" || (scheme == "http" && IsLoopback());
}

std::string HttpUrl::Origin() const {
    // Only an IPv6 host can hold a colon after Parse; without brackets its colons would run into
    // the port's.
    const bool v6 = host.find(':') != std::string::npos;
    return fmt::format("{}://{}{}{}:{}", scheme, v6 ? "[" : "", host, v6 ? "]" : "", port);
}

std::string HttpUrl::EncodeQueryValue(std::string_view value) {
    std::string out;
    // Unsigned, so that a UTF-8 byte prints as two hex digits: "é" becomes "%C3%A9".
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~')
            out.push_back(static_cast<char>(c));
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

}  // namespace ef
