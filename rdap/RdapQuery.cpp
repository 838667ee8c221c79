/*
 * Turns the text typed into the query box into one RDAP query. It trims blanks, strips a trailing
 * "/json" flag and then "/ns", and then tries in turn an AS number, an IPv4 or IPv6 address or
 * prefix, and a domain name through DomainToAscii; anything else becomes an entity handle. Each
 * branch that succeeds fills the object kind, its key field and the relative path. A failing
 * branch sets problem and returns with object left None. RdapUrl then joins that path to a
 * server's base URL.
 */
#include "RdapQuery.h"

#include "DomainName.h"

#include <algorithm>

namespace rdap {

namespace {

bool IsAsciiBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Drops ASCII blanks and the ideographic space (U+3000) at both ends.
std::string_view Trim(std::string_view text) {
    static constexpr std::string_view wideSpace = "\xE3\x80\x80";
    for (bool changed = true; changed;) {
        changed = false;
        if (!text.empty() && IsAsciiBlank(text.front())) text.remove_prefix(1), changed = true;
        if (!text.empty() && IsAsciiBlank(text.back())) text.remove_suffix(1), changed = true;
        // substr clamps a short text, so no size check is needed here; the suffix test below needs
        // one because size() - 3 would wrap.
        if (text.substr(0, 3) == wideSpace) text.remove_prefix(3), changed = true;
        if (text.size() >= 3 && text.substr(text.size() - 3) == wideSpace)
            text.remove_suffix(3), changed = true;
    }
    return text;
}

bool EndsWithNoCase(std::string_view text, std::string_view tail) {
    if (text.size() < tail.size()) return false;
    // The lambda folds the text's A to Z to lowercase and compares it with tail as given, so tail
    // must be passed in lowercase.
    return std::equal(tail.begin(), tail.end(), text.end() - static_cast<long>(tail.size()),
                      [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b + 32 : b); });
}

bool AllOf(std::string_view text, std::string_view allowed) {
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

// "AS" and 1 to 10 digits that fit 32 bits.
bool ParseAsn(std::string_view text, std::uint32_t& asn) {
    // A length of 3 to 12 allows "AS" plus 1 to 10 digits. Ten digits can still exceed 32 bits
    // (AS9999999999), which the check below refuses; the 64-bit sum cannot overflow for ten
    // digits.
    if (text.size() < 3 || text.size() > 12 || (text[0] != 'A' && text[0] != 'a') ||
        (text[1] != 'S' && text[1] != 's') || !AllOf(text.substr(2), "0123456789"))
        return false;
    std::uint64_t value = 0;
    for (const char c : text.substr(2))
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > 0xFFFFFFFFu) return false;
    asn = static_cast<std::uint32_t>(value);
    return true;
}

// RFC 3986's unreserved characters stay; every other byte is written as %XX.
std::string PercentEncode(std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            // High nibble first, then low: a space (0x20) becomes "%20".
            out += hex[u >> 4];
            out += hex[u & 0xF];
        }
    }
    return out;
}

// A full stop of ASCII, the ideographic one or the full-width one.
bool HasFullStop(std::string_view text) {
    return text.find('.') != std::string_view::npos ||
           text.find("\xE3\x80\x82") != std::string_view::npos ||
           text.find("\xEF\xBC\x8E") != std::string_view::npos;
}

// Letters, digits, "-", "." and characters beyond ASCII only: a text meant as a domain name, so
// that a refusal is worth a word. A text with other ASCII in it ("J. Doe", "user@example.com")
// is a handle.
bool MadeOfNameCharacters(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x80 || (c >= 'a' && c <= 'z') ||
               (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    });
}

void AsAddress(std::string_view text, TRdapQuery& query) {
    const auto address = ParseIpPrefix(text);
    // On failure only problem is set, and object stays None.
    if (!address) {
        query.problem = TQueryProblem::BadAddress;
        return;
    }
    query.object = TRdapObject::Ip;
    query.address = *address;
    query.path = "ip/" + address->ToString();
}

} // namespace

TRdapQuery ClassifyRdapQuery(std::string_view utf8) {
    TRdapQuery query;
    std::string_view text = Trim(utf8);
    // "/json" is stripped before "/ns", so "example.com/ns/json" sets both flags, while
    // "example.com/json/ns" leaves "/json" inside the name.
    if (EndsWithNoCase(text, "/json")) {
        query.json = true;
        text = Trim(text.substr(0, text.size() - 5));
    }
    if (EndsWithNoCase(text, "/ns")) {
        query.nameserver = true;
        text = Trim(text.substr(0, text.size() - 3));
    }
    // A text that is empty after stripping, such as "/ns" alone, is reported as Empty.
    if (text.empty()) {
        query.problem = TQueryProblem::Empty;
        return query;
    }
    if (query.nameserver) {
        const TDomainName name = DomainToAscii(text);
        // In name-server mode every outcome but Name is BadName. The IDNA reason is used only for
        // Refused; any other outcome gets a fixed reason.
        if (name.outcome != TDomainName::TOutcome::Name) {
            query.problem = TQueryProblem::BadName;
            query.reason = name.outcome == TDomainName::TOutcome::Refused ? name.reason
                                                                          : "not a host name";
            return query;
        }
        query.object = TRdapObject::Domain;
        query.domain = name.ascii;
        query.path = "nameserver/" + name.ascii;
        return query;
    }
    // The AS number is tried first, so "AS15169" never reaches the address or handle branches.
    if (ParseAsn(text, query.asn)) {
        query.object = TRdapObject::Autnum;
        query.path = "autnum/" + std::to_string(query.asn);
        return query;
    }
    const bool colons = text.find(':') != std::string_view::npos;
    // A colon text made only of hex digits, dots and slashes is taken as IPv6, such as
    // "fe80::1/64". A parse failure here is BadAddress, not a handle; other colon texts fall
    // through.
    if (colons && AllOf(text, "0123456789abcdefABCDEF:./")) {
        AsAddress(text, query);
        return query;
    }
    // IPv4 needs at least one dot, so a bare number like "12345" goes on to become a handle.
    if (!colons && text.find('.') != std::string_view::npos && AllOf(text, "0123456789./")) {
        AsAddress(text, query);
        return query;
    }
    if (HasFullStop(text)) {
        const TDomainName name = DomainToAscii(text);
        if (name.outcome == TDomainName::TOutcome::Name) {
            query.object = TRdapObject::Domain;
            query.domain = name.ascii;
            query.path = "domain/" + name.ascii;
            return query;
        }
        // A refused name becomes BadName only when it holds nothing but name characters. Other
        // outcomes, and refusals of texts with other ASCII, fall through to the handle branch.
        if (name.outcome == TDomainName::TOutcome::Refused && MadeOfNameCharacters(text)) {
            query.problem = TQueryProblem::BadName;
            query.reason = name.reason;
            return query;
        }
    }
    query.object = TRdapObject::Entity;
    query.handle = std::string(text);
    // The handle keeps the trimmed text as typed; only the path is percent-encoded.
    query.path = "entity/" + PercentEncode(text);
    return query;
}

std::string RdapUrl(std::string_view base, const TRdapQuery& query) {
    std::string url(base);
    // Adds a slash only when base lacks one, so the join never doubles it; an empty base yields
    // "/" plus the path.
    if (url.empty() || url.back() != '/') url += '/';
    return url + query.path;
}

} // namespace rdap
