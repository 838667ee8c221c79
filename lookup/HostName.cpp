/*
 * Checks server names and https addresses by form alone. Label checks build up to DNS names, then
 * host names, then ports and then full https URLs, all on lowered ASCII.
 */
#include "HostName.h"

#include "DataLines.h"

namespace lookup {

namespace {

bool IsLabelChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

bool IsLabel(std::string_view label) {
    // 63 is the longest label accepted; a hyphen may not start or end one.
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
        return false;
    for (const char c : label)
        if (!IsLabelChar(c)) return false;
    return true;
}

} // namespace

std::optional<std::string> NormalDnsName(std::string_view text) {
    // Only one dot is dropped: "example.com.." keeps a dot and fails on its empty last label.
    if (!text.empty() && text.back() == '.') text.remove_suffix(1);
    if (text.empty() || text.size() > 253) return std::nullopt;
    // Lowered before the label check, so "Example.COM" passes as "example.com".
    std::string name = Lower(text);
    for (std::size_t from = 0;;) {
        const std::size_t dot = name.find('.', from);
        // On the last label dot is npos, so dot - from wraps to a huge count and substr clamps it
        // to the end; two dots in a row give an empty label and fail.
        if (!IsLabel(std::string_view(name).substr(from, dot - from))) return std::nullopt;
        if (dot == std::string::npos) break;
        from = dot + 1;
    }
    return name;
}

std::optional<std::string> NormalHostName(std::string_view text) {
    auto name = NormalDnsName(text);
    // "localhost" fails for lack of a dot; "whois.example.net" passes.
    if (!name || name->find('.') == std::string::npos) return std::nullopt;
    return name;
}

std::optional<int> PortNumber(std::string_view text) {
    // Capping at 5 digits keeps the sum within int; a leading '0' rejects "0" and "043".
    if (text.empty() || text.size() > 5 || text.front() == '0') return std::nullopt;
    int port = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + (c - '0');
    }
    // "65536" fits in five digits but is rejected here.
    if (port > 65535) return std::nullopt;
    return port;
}

bool IsHttpsServerUrl(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (!StartsWithNoCase(url, scheme) || !IsVisibleAscii(url)) return false;
    url.remove_prefix(scheme.size());
    const std::string_view authority = url.substr(0, url.find_first_of("/?#"));
    // Any "@" in the authority rejects the URL, with or without a password.
    if (authority.find('@') != std::string_view::npos) return false;
    const std::size_t colon = authority.find(':');
    if (colon != std::string_view::npos && !PortNumber(authority.substr(colon + 1))) return false;
    // With no colon, substr(0, npos) takes the whole authority as the host.
    return NormalHostName(authority.substr(0, colon)).has_value();
}

} // namespace lookup
