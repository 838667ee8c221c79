#pragma once
// What passes for a server's name where the lookup takes one from data or from an answer: a DNS
// host name of letters, digits and hyphens, and an https:// address that names such a host. Only
// the form is checked; whether the name resolves is the connection's business.

#include <optional>
#include <string>
#include <string_view>

namespace lookup {

// The name in lower case, one trailing dot dropped; nothing unless its labels are 1 to 63
// letters, digits and hyphens (none at either end of a label) and it has 253 bytes at most.
// Blanks, underscores, IPv6 addresses and non-ASCII (a U-label) do not pass.
std::optional<std::string> NormalDnsName(std::string_view text);

// A DNS name of two labels or more: the name of a server (a dotted IPv4 address passes too).
std::optional<std::string> NormalHostName(std::string_view text);

// True for "https://HOST[:PORT][/PATH]" (the scheme in any case) whose host passes
// NormalHostName, whose port is 1 to 65535, with no user part ("user@") and nothing but visible
// ASCII: the only form in which the lookup follows an address to an RDAP server.
bool IsHttpsServerUrl(std::string_view url);

// "1" to "65535" without a sign or a leading zero; nothing otherwise.
std::optional<int> PortNumber(std::string_view text);

} // namespace lookup
