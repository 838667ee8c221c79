#pragma once
// The tables the lookup reads at start from its data folder (lookup/data in the sources,
// share/kelvane/lookup where the program is installed): one file per table, each parsed by its
// table. Finding the folder, and IANA's bootstrap files beside it, is the program's.

#include "EncodingTable.h"
#include "NumberWhoisTable.h"
#include "RdapExtraTable.h"
#include "TldTable.h"
#include "WordingTable.h"

#include <string>

namespace lookup {

inline constexpr const char* TldWhoisFile = "tld-whois.txt";
inline constexpr const char* RdapExtraFile = "rdap-extra.txt";
inline constexpr const char* NumberWhoisFile = "number-whois.txt";
inline constexpr const char* WhoisWordingFile = "whois-wording.txt";
inline constexpr const char* WhoisEncodingFile = "whois-encoding.txt";

struct TLookupData {
    TTldTable tlds;
    TRdapExtraTable rdapExtra;
    TNumberWhoisTable numbers;
    TWordingTable wording;
    TEncodingTable encodings;
};

// Reads every table's file from the folder. A file that is missing or cannot be read gives an
// empty table, and its damaged lines are left out: the lookup then knows less, and asks
// whois.iana.org where it knows nothing.
TLookupData LoadLookupData(const std::string& folder);

} // namespace lookup
