#pragma once
// HttpUrl: the parts of an http:// or https:// address, and the rule for where the game may
// send data: HTTPS to any host, plain HTTP only to this machine (127.0.0.1, ::1,
// "localhost"), so nothing the game logs or fetches crosses a network in the clear.
//
// Parsing is deliberately narrow: a host of letters, digits, "." and "-" (or a bracketed IPv6
// literal), an optional port, and a target. Addresses with user information ("a@b"), spaces,
// control characters or backslashes are refused rather than guessed at, and so is an address
// longer than kMaxLength or a host name longer than a DNS name may be.
#include <optional>
#include <string>
#include <string_view>

namespace ef {

struct HttpUrl {
    // Characters; what servers and proxies commonly accept, far above any address we configure.
    static constexpr size_t kMaxLength = 2048;
    // Characters of a host name (the DNS limit).
    static constexpr size_t kMaxHostLength = 253;

    std::string scheme;  // "http" or "https"
    std::string host;    // lowercase; IPv6 without brackets
    int port = 0;        // the scheme's port when none is written
    std::string target;  // path and query, at least "/"

    static std::optional<HttpUrl> Parse(std::string_view url);

    bool IsLoopback() const;
    // HTTPS, or HTTP to a loopback host.
    bool IsSafeEndpoint() const;
    // "https://host:port" as the HTTP client wants it.
    std::string Origin() const;

    // Percent-encodes a query value (everything but letters, digits and "-._~").
    static std::string EncodeQueryValue(std::string_view value);
};

}  // namespace ef
