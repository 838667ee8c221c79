/*
 * Parse stores each server's wording under a (host, kind) key, and QueryLine finds it by the
 * lowered host and fills in its marks in one left-to-right scan.
 */
#include "WordingTable.h"

#include "DataLines.h"
#include "HostName.h"

namespace lookup {

namespace {

constexpr std::string_view QueryMark = "{query}";
constexpr std::string_view NumberMark = "{number}";

bool HasControl(std::string_view text) {
    // Bytes from 0x80 up pass, so UTF-8 in a wording is kept; only C0 controls and DEL are
    // refused.
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

} // namespace

TWordingTable TWordingTable::Parse(std::string_view text) {
    TWordingTable table;
    ForEachDataLine(text, [&table](std::string_view line) {
        const auto host = NormalHostName(NextField(line));
        const auto kind = ParseQueryKind(NextField(line));
        if (!host || !kind || HasControl(line)) return;
        // A wording with neither mark would send the same line whatever was asked.
        if (line.find(QueryMark) == std::string_view::npos &&
            line.find(NumberMark) == std::string_view::npos)
            return;
        // emplace leaves a key already there, so the first line for a server and kind counts.
        table.lines_.emplace(std::make_pair(*host, *kind), std::string(line));
    });
    return table;
}

std::string TWordingTable::QueryLine(std::string_view host, TQueryKind kind,
                                     std::string_view query) const {
    std::string key = Lower(host);
    if (!key.empty() && key.back() == '.') key.pop_back();
    const auto found = lines_.find(std::make_pair(key, kind));
    if (found == lines_.end()) return std::string(query);
    // "AS64496" or "as64496" gives "64496"; a query without that prefix is used whole.
    const std::string_view number = StartsWithNoCase(query, "AS") ? query.substr(2) : query;
    // The marks are replaced in one pass over the wording, so a query that itself holds "{query}"
    // is not expanded again.
    const std::string& wording = found->second;
    std::string out;
    // Wording "a {number}" with query "AS64496" yields "a 64496"; a brace that starts no mark is
    // copied as it is.
    for (std::size_t i = 0; i < wording.size();) {
        const std::string_view rest = std::string_view(wording).substr(i);
        if (rest.substr(0, QueryMark.size()) == QueryMark) {
            out += query;
            i += QueryMark.size();
        } else if (rest.substr(0, NumberMark.size()) == NumberMark) {
            out += number;
            i += NumberMark.size();
        } else {
            out += wording[i++];
        }
    }
    return out;
}

} // namespace lookup
