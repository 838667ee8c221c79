#pragma once
// The kinds of query a whois server may want worded its own way, named as the data files name
// them, and the kind of a query the RDAP side has classified. Classifying the text is
// rdap::ClassifyRdapQuery's business.

#include "RdapQuery.h"

#include <optional>
#include <string_view>

namespace lookup {

enum class TQueryKind { Domain, Address, Prefix, Autnum, Entity };

// "domain", "address", "prefix", "autnum", "entity".
const char* QueryKindName(TQueryKind kind);

// The kind a name stands for, in any letter case; nothing for any other text.
std::optional<TQueryKind> ParseQueryKind(std::string_view name);

// An address with a length ("192.0.2.0/24") is a prefix; nothing for a query that names no object.
std::optional<TQueryKind> QueryKindOf(const rdap::TRdapQuery& query);

} // namespace lookup
