#pragma once
// The RDAP servers an RDAP answer refers its query to: the object's "links" entries with "rel"
// "related" and "type" "application/rdap+json" whose "href" is an https:// address the lookup
// would follow (IsHttpsServerUrl). A registry publishes "related" links of type text/html too:
// those are web pages, not RDAP. Fetching the links, and never the same server twice, is the
// lookup's.

#include "Json.h"

#include <string>
#include <vector>

namespace lookup {

// The hrefs in the order the answer gives them, each once. "rel" and "type" are read in any
// letter case, and a type's parameters ("; charset=...") are allowed; links nested in the
// object's entities, events or notices are not the object's and are not read.
std::vector<std::string> RdapRelatedLinks(const rdap::TJsonValue& object);

} // namespace lookup
