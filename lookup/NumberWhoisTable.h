#pragma once
// Which regional registry's whois server holds an address or an AS number (the file
// number-whois.txt, made from the ranges of IANA's bootstrap files). A registry that has passed a
// block on to a national registry says so in its answer; following that is
// TWhoisReferralScanner's.

#include "IpPrefix.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lookup {

class TNumberWhoisTable {
  public:
    // Lines "RANGE HOST": an IPv4 or IPv6 prefix ("133.0.0.0/8", "2001:200::/23"), or "AS" and
    // a number or a range of numbers ("AS2043", "AS1-1876", the "AS" in any case), then the whois
    // server. A line with another number of fields, a range that cannot be read (or runs
    // backwards) or a server that is no host name is left out.
    static TNumberWhoisTable Parse(std::string_view text);

    // The server of the longest prefix that holds the address or the whole prefix asked; empty
    // when none does.
    std::string ForAddress(const rdap::TIpPrefix& address) const;
    // The server of the first range that holds the number; empty when none does.
    std::string ForAsn(std::uint32_t asn) const;
    std::size_t Size() const { return prefixes_.size() + ranges_.size(); }

  private:
    struct TPrefix {
        rdap::TIpPrefix prefix;
        std::string whois;
    };
    struct TRange {
        std::uint32_t first, last;
        std::string whois;
    };

    std::vector<TPrefix> prefixes_;
    std::vector<TRange> ranges_;
};

} // namespace lookup
