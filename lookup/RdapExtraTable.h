#pragma once
// RDAP servers that registries run but IANA's bootstrap file lacks, each with where it was read
// (the file rdap-extra.txt). IANA's own servers are rdap::TBootstrapRegistry's; which server a
// lookup tries first is the lookup's choice.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lookup {

struct TRdapExtra {
    std::string url;    // the base URL, https://
    std::string source; // where the entry was read
};

class TRdapExtraTable {
  public:
    // Lines "NAME URL SOURCE...": a TLD or a name under it, an https:// base URL, and the rest of
    // the line saying where it was read. A line without a source, with a name that is no DNS
    // name or with a URL the lookup would not follow (IsHttpsServerUrl) is left out. A name may
    // have several lines; their order is kept.
    static TRdapExtraTable Parse(std::string_view text);

    // The entries of the longest name that ends the domain ("a.example.co.gl" is looked up as
    // itself, "example.co.gl", "co.gl", then "gl"); none when no name does.
    const std::vector<TRdapExtra>& ForDomain(std::string_view domain) const;
    // Their base URLs alone.
    std::vector<std::string> UrlsFor(std::string_view domain) const;
    std::size_t Size() const { return names_.size(); }

  private:
    std::unordered_map<std::string, std::vector<TRdapExtra>> names_;
};

} // namespace lookup
