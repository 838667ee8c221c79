#include "NumberWhoisTable.h"

#include "DataLines.h"
#include "HostName.h"

#include <optional>
#include <utility>

namespace lookup {

namespace {

std::optional<std::uint32_t> Number(std::string_view text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > 0xFFFFFFFFu) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// "AS64496-64511" or "AS2043".
std::optional<std::pair<std::uint32_t, std::uint32_t>> AsnRange(std::string_view text) {
    text.remove_prefix(2);
    const std::size_t dash = text.find('-');
    const auto first = Number(text.substr(0, dash));
    const auto last = dash == std::string_view::npos ? first : Number(text.substr(dash + 1));
    if (!first || !last || *last < *first) return std::nullopt;
    return std::make_pair(*first, *last);
}

} // namespace

TNumberWhoisTable TNumberWhoisTable::Parse(std::string_view text) {
    TNumberWhoisTable table;
    ForEachDataLine(text, [&table](std::string_view line) {
        const std::string_view range = NextField(line);
        auto whois = NormalHostName(NextField(line));
        if (!whois || !line.empty()) return;
        if (StartsWithNoCase(range, "AS")) {
            if (const auto numbers = AsnRange(range))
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
