#pragma once
// Each TLD's whois server and its registry's web address, as IANA's root zone database gives
// them (the file tld-whois.txt). Its RDAP servers are the bootstrap files' and TRdapExtraTable's;
// choosing among them is the lookup's.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lookup {

struct TTldEntry {
    std::string whois; // the port-43 server's host name; empty when IANA names none
    std::string web;   // the registry's web address; empty when IANA names none
};

class TTldTable {
  public:
    // Lines "TLD WHOIS WEB" ("-" for none). A line with another number of fields, a TLD that is no
    // DNS label, a whois server that is no host name or a web address that is no http(s) address
    // is left out; of two lines for a TLD the first counts.
    static TTldTable Parse(std::string_view text);

    // The entry of a TLD ("com", "xn--q9jyb4c"; any letter case); null when the table has none.
    const TTldEntry* Find(std::string_view tld) const;
    // The entry of a domain name's last label ("example.co.jp" -> "jp"; a trailing dot is allowed).
    const TTldEntry* ForDomain(std::string_view name) const;
    std::size_t Size() const { return entries_.size(); }

  private:
    std::unordered_map<std::string, TTldEntry> entries_;
};

} // namespace lookup
