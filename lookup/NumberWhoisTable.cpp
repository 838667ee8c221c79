/*
 * Reads number-whois.txt into two lists, address prefixes and AS-number ranges, each with its
 * whois host in file order, and answers each question by scanning the matching list from the
 * start.
 */
#include "NumberWhoisTable.h"

#include "BootstrapRegistry.h"
#include "DataLines.h"
#include "HostName.h"

#include <optional>
#include <utility>

namespace lookup {

TNumberWhoisTable TNumberWhoisTable::Parse(std::string_view text) {
    TNumberWhoisTable table;
    ForEachDataLine(text, [&table](std::string_view line) {
        const std::string_view range = NextField(line);
        auto whois = NormalHostName(NextField(line));
        // A line needs exactly two fields and a host that normalises; a third field leaves `line`
        // non-empty and drops it.
        if (!whois || !line.empty()) return;
        if (StartsWithNoCase(range, "AS")) {
            if (const auto numbers = rdap::ParseAsnRange(range.substr(2)))
                table.ranges_.push_back({numbers->first, numbers->second, std::move(*whois)});
        } else if (const auto prefix = rdap::ParseIpPrefix(range)) {
            table.prefixes_.push_back({*prefix, std::move(*whois)});
        }
    });
    return table;
}

std::string TNumberWhoisTable::ForAddress(const rdap::TIpPrefix& address) const {
    const TPrefix* best = nullptr;
    for (const TPrefix& entry : prefixes_)
        if (entry.prefix.Contains(address) && (!best || entry.prefix.length > best->prefix.length))
            best = &entry;
    return best ? best->whois : std::string();
}

std::string TNumberWhoisTable::ForAsn(std::uint32_t asn) const {
    for (const TRange& range : ranges_)
        if (range.first <= asn && asn <= range.last) return range.whois;
    return {};
}

} // namespace lookup
