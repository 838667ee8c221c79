/*
 * Parse reads one bootstrap file into urls_, one slot per readable service, and a table of entries
 * that point at those slots; which table is filled depends on the kind. BaseUrlFor sends a query
 * to its lookup only when the registry's kind fits it, and every lookup ends by indexing urls_, so
 * an entry whose service has no HTTPS URL yields the empty string.
 */
#include "BootstrapRegistry.h"

#include "Json.h"

#include <algorithm>

namespace rdap {

namespace {

// Only ASCII letters are folded; bytes from 0x80 up are left as they are.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return text;
}

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return text;
}

bool StartsWithNoCase(std::string_view text, std::string_view head) {
    // `head` must be given in lower case, since only the text side is lowered.
    return text.size() >= head.size() && Lower(std::string(text.substr(0, head.size()))) == head;
}

std::string FirstHttpsUrl(const TJsonValue& urls) {
    // Items that are not strings are skipped; the scheme matches in any case, and the URL is kept
    // as written.
    for (const TJsonValue& url : urls.Items())
        if (url.IsString() && StartsWithNoCase(url.Text(), "https://"))
            return std::string(url.Text());
    return {};
}

std::optional<std::uint32_t> Number(std::string_view text) {
    // Ten digits bound the value by 9999999999, which fits in 64 bits, so the sum cannot overflow
    // before the check against 2^32 - 1.
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > 0xFFFFFFFFu) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

} // namespace

std::optional<std::pair<std::uint32_t, std::uint32_t>> ParseAsnRange(std::string_view text) {
    // "64496-64511" gives (64496, 64511); for "2043" the dash is npos, substr takes the whole text
    // and last equals first; "64511-64496" runs backwards and is refused.
    const std::size_t dash = text.find('-');
    const auto first = Number(text.substr(0, dash));
    const auto last = dash == std::string_view::npos ? first : Number(text.substr(dash + 1));
    if (!first || !last || *last < *first) return std::nullopt;
    return std::make_pair(*first, *last);
}

const char* BootstrapFileName(TBootstrapKind kind) {
    switch (kind) {
    case TBootstrapKind::Dns:
        return "dns.json";
    case TBootstrapKind::Ipv4:
        return "ipv4.json";
    case TBootstrapKind::Ipv6:
        return "ipv6.json";
    case TBootstrapKind::Asn:
        return "asn.json";
    case TBootstrapKind::ObjectTags:
        return "object-tags.json";
    }
    return "";
}

std::optional<TBootstrapKind> BootstrapKindFor(const TRdapQuery& query) {
    switch (query.object) {
    case TRdapObject::Domain:
        return TBootstrapKind::Dns;
    case TRdapObject::Ip:
        return query.address.version == 4 ? TBootstrapKind::Ipv4 : TBootstrapKind::Ipv6;
    case TRdapObject::Autnum:
        return TBootstrapKind::Asn;
    case TRdapObject::Entity: {
        // "ABC123-ARIN" has the tag "ARIN"; no dash, or a dash at the end, leaves no tag and so no
        // file.
        const std::size_t dash = query.handle.rfind('-');
        if (dash == std::string::npos || dash + 1 == query.handle.size()) return std::nullopt;
        return TBootstrapKind::ObjectTags;
    }
    case TRdapObject::None:
        break;
    }
    return std::nullopt;
}

// A service is [entries, urls]; an object tag's is [contacts, tags, urls]. Entries that cannot
// be read are left out, so one odd entry does not cost the rest of the file.
std::optional<TBootstrapRegistry> TBootstrapRegistry::Parse(TBootstrapKind kind,
                                                            std::string_view json) {
    const auto document = ParseJson(json);
    if (!document || !document->IsObject()) return std::nullopt;
    const TJsonValue* services = document->Find("services");
    if (!services || !services->IsArray()) return std::nullopt;
    TBootstrapRegistry registry;
    registry.kind_ = kind;
    // With two parts the entries and URLs are items 0 and 1; object tags put contacts first, so
    // theirs are items 1 and 2. Further items are ignored.
    const std::size_t parts = kind == TBootstrapKind::ObjectTags ? 3 : 2;
    for (const TJsonValue& service : services->Items()) {
        const TJsonItems items = service.Items();
        if (!service.IsArray() || items.size() < parts) continue;
        const TJsonValue& entries = items[parts - 2];
        const TJsonValue& urls = items[parts - 1];
        if (!entries.IsArray() || !urls.IsArray()) continue;
        // The slot index is taken before the push, so this service's entries point at its URL;
        // services skipped above take no slot.
        const std::size_t index = registry.urls_.size();
        registry.urls_.push_back(FirstHttpsUrl(urls));
        for (const TJsonValue& entry : entries.Items()) {
            if (!entry.IsString()) continue;
            const std::string text(entry.Text());
            if (kind == TBootstrapKind::Dns) {
                // emplace keeps the first service that lists a name; names are stored in the case
                // DomainUrl and TagUrl fold queries into.
                registry.names_.emplace(Lower(text), index);
            } else if (kind == TBootstrapKind::ObjectTags) {
                registry.names_.emplace(Upper(text), index);
            } else if (kind == TBootstrapKind::Asn) {
                if (const auto range = ParseAsnRange(text))
                    registry.ranges_.push_back({range->first, range->second, index});
            } else if (const auto prefix = ParseIpPrefix(text)) {
                // A prefix of the other IP version is dropped, so only prefixes of the file's own
                // version are kept.
                if (prefix->version == (kind == TBootstrapKind::Ipv4 ? 4 : 6))
                    registry.prefixes_.push_back({*prefix, index});
            }
        }
    }
    return registry;
}

std::string TBootstrapRegistry::BaseUrlFor(const TRdapQuery& query) const {
    switch (query.object) {
    case TRdapObject::Domain:
        return kind_ == TBootstrapKind::Dns ? DomainUrl(query.domain) : std::string();
    case TRdapObject::Ip:
        return kind_ == TBootstrapKind::Ipv4 || kind_ == TBootstrapKind::Ipv6
                   ? AddressUrl(query.address)
                   : std::string();
    case TRdapObject::Autnum:
        return kind_ == TBootstrapKind::Asn ? AsnUrl(query.asn) : std::string();
    case TRdapObject::Entity:
        return kind_ == TBootstrapKind::ObjectTags ? TagUrl(query.handle) : std::string();
    case TRdapObject::None:
        break;
    }
    return {};
}

// "a.example.co.uk" is looked up as itself, then "example.co.uk", "co.uk" and "uk".
std::string TBootstrapRegistry::DomainUrl(const std::string& name) const {
    const std::string lower = Lower(name);
    // The first hit is the longest matching suffix; it is returned even when its service's URL is
    // empty, which ends the search.
    for (std::size_t from = 0; from != std::string::npos;) {
        const auto found = names_.find(lower.substr(from));
        if (found != names_.end()) return urls_[found->second];
        const std::size_t dot = lower.find('.', from);
        from = dot == std::string::npos ? dot : dot + 1;
    }
    return {};
}

std::string TBootstrapRegistry::AddressUrl(const TIpPrefix& address) const {
    const TPrefixEntry* best = nullptr;
    for (const TPrefixEntry& entry : prefixes_)
        if (entry.prefix.Contains(address) && (!best || entry.prefix.length > best->prefix.length))
            best = &entry;
    return best ? urls_[best->service] : std::string();
}

std::string TBootstrapRegistry::AsnUrl(std::uint32_t asn) const {
    // Ranges are neither sorted nor merged: the first one in file order that holds the number
    // decides.
    const auto found = std::find_if(ranges_.begin(), ranges_.end(), [asn](const TRange& range) {
        return range.first <= asn && asn <= range.last;
    });
    return found != ranges_.end() ? urls_[found->service] : std::string();
}

std::string TBootstrapRegistry::TagUrl(const std::string& handle) const {
    const std::size_t dash = handle.rfind('-');
    if (dash == std::string::npos) return {};
    // The tag is upper-cased, so "x-arin" finds the entry "ARIN".
    const auto found = names_.find(Upper(handle.substr(dash + 1)));
    return found != names_.end() ? urls_[found->second] : std::string();
}

} // namespace rdap
