/*
 * Maps query kinds to and from the lowercase names the data files use, and derives a kind from an
 * RDAP query that has already been classified.
 */
#include "QueryKind.h"

#include "DataLines.h"

namespace lookup {

namespace {

// The order ParseQueryKind tries the names in; the names differ from each other, so this order
// never changes its result.
constexpr TQueryKind Kinds[] = {TQueryKind::Domain, TQueryKind::Address, TQueryKind::Prefix,
                                TQueryKind::Autnum, TQueryKind::Entity};

} // namespace

const char* QueryKindName(TQueryKind kind) {
    switch (kind) {
    case TQueryKind::Domain:
        return "domain";
    case TQueryKind::Address:
        return "address";
    case TQueryKind::Prefix:
        return "prefix";
    case TQueryKind::Autnum:
        return "autnum";
    case TQueryKind::Entity:
        return "entity";
    }
    // Reached only for a value that is none of the enumerators.
    return "";
}

std::optional<TQueryKind> ParseQueryKind(std::string_view name) {
    // Lowering the text once lets "Domain" or "AUTNUM" match the lowercase names.
    const std::string lower = Lower(name);
    for (const TQueryKind kind : Kinds)
        if (lower == QueryKindName(kind)) return kind;
    return std::nullopt;
}

std::optional<TQueryKind> QueryKindOf(const rdap::TRdapQuery& query) {
    if (query.nameserver) return std::nullopt; // port 43 gets the name as it is
    switch (query.object) {
    case rdap::TRdapObject::Domain:
        return TQueryKind::Domain;
    case rdap::TRdapObject::Ip:
        // The same Ip object yields two kinds, so a whois server's wording can differ for one
        // address and for a prefix.
        return query.address.hasLength ? TQueryKind::Prefix : TQueryKind::Address;
    case rdap::TRdapObject::Autnum:
        return TQueryKind::Autnum;
    case rdap::TRdapObject::Entity:
        return TQueryKind::Entity;
    case rdap::TRdapObject::None:
        break;
    }
    return std::nullopt;
}

} // namespace lookup
