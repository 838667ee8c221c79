/*
 * Parse maps each TLD to its whois host and web address, keeping only lines whose three fields all
 * pass; lookups end in one hash search on the lowered TLD.
 */
#include "TldTable.h"

#include "DataLines.h"
#include "HostName.h"

namespace lookup {

namespace {

bool IsWebAddress(std::string_view text) {
    return (StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://")) &&
           text.find("://") + 3 < text.size() && IsVisibleAscii(text);
}

} // namespace

TTldTable TTldTable::Parse(std::string_view text) {
    TTldTable table;
    ForEachDataLine(text, [&table](std::string_view line) {
        const std::string_view label = NextField(line);
        const std::string_view whois = NextField(line);
        const std::string_view web = NextField(line);
        const auto tld = NormalDnsName(label);
        // An empty `web` means fewer than three fields and a non-empty rest means more than three;
        // a dot in the TLD means more than one label.
        if (web.empty() || !line.empty() || !tld || tld->find('.') != std::string::npos ||
            label.back() == '.')
            return;
        TTldEntry entry;
        if (whois != "-") {
            auto host = NormalHostName(whois);
            if (!host) return;
            entry.whois = std::move(*host);
        }
        if (web != "-") {
            if (!IsWebAddress(web)) return;
            entry.web = std::string(web);
        }
        // emplace leaves an entry already there, so the first line for a TLD is the one kept.
        table.entries_.emplace(*tld, std::move(entry));
    });
    return table;
}

const TTldEntry* TTldTable::Find(std::string_view tld) const {
    const auto found = entries_.find(Lower(tld));
    return found != entries_.end() ? &found->second : nullptr;
}

const TTldEntry* TTldTable::ForDomain(std::string_view name) const {
    // "example.co.jp." loses its dot and the last dot leaves "jp"; a dotless name is its own TLD,
    // and "." leaves nothing and finds null.
    if (!name.empty() && name.back() == '.') name.remove_suffix(1);
    const std::size_t dot = name.rfind('.');
    const std::string_view tld = dot == std::string_view::npos ? name : name.substr(dot + 1);
    return tld.empty() ? nullptr : Find(tld);
}

} // namespace lookup
