/*
 * Reads rdap-extra.txt into a map from a normalised name to its entries, and finds a domain's
 * entries by trying the domain and then each shorter ending.
 */
#include "RdapExtraTable.h"

#include "DataLines.h"
#include "HostName.h"

namespace lookup {

TRdapExtraTable TRdapExtraTable::Parse(std::string_view text) {
    TRdapExtraTable table;
    ForEachDataLine(text, [&table](std::string_view line) {
        const auto name = NormalDnsName(NextField(line));
        const std::string_view url = NextField(line);
        // After the two fields `line` holds the rest, the source; an empty rest drops the line.
        if (!name || line.empty() || !IsHttpsServerUrl(url)) return;
        table.names_[*name].push_back({std::string(url), std::string(line)});
    });
    return table;
}

const std::vector<TRdapExtra>& TRdapExtraTable::ForDomain(std::string_view domain) const {
    static const std::vector<TRdapExtra> none;
    std::string name = Lower(domain);
    // A trailing dot is dropped, so "example.gl." is looked up as "example.gl".
    if (!name.empty() && name.back() == '.') name.pop_back();
    for (std::size_t from = 0; from < name.size();) {
        const auto found = names_.find(name.substr(from));
        if (found != names_.end()) return found->second;
        const std::size_t dot = name.find('.', from);
        if (dot == std::string::npos) break;
        // Each pass drops the leftmost label; after the last label with no match the empty list is
        // returned.
        from = dot + 1;
    }
    return none;
}

std::vector<std::string> TRdapExtraTable::UrlsFor(std::string_view domain) const {
    std::vector<std::string> urls;
    for (const TRdapExtra& extra : ForDomain(domain))
        urls.push_back(extra.url);
    return urls;
}

} // namespace lookup
