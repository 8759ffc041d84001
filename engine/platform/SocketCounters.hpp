#pragma once
// SocketCounters: what the kernel counts for a connected TCP socket. Kept apart from the HTTP
// client because the kernel's full tcp_info record lives in a header that cannot be included
// beside the C library's <netinet/tcp.h>, which the HTTP library uses.
#include <cstdint>

namespace ef::socket_counters {

// Bytes received on the socket so far, headers and TLS framing included; 0 when the system
// does not say (not a TCP socket, an older kernel).
uint64_t ReceivedBytes(int socket);

}  // namespace ef::socket_counters
