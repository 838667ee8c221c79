/*
 * Picks from an RDAP object's "links" the hrefs of related RDAP servers the lookup would follow,
 * in their order.
 */
#include "RdapRelatedLinks.h"

#include "DataLines.h"
#include "HostName.h"

#include <algorithm>

namespace lookup {

namespace {

bool IsRdapType(std::string_view type) {
    // Parameters after ';' and blanks are dropped, so "application/rdap+json; charset=utf-8"
    // matches.
    type = TrimBlanks(type.substr(0, type.find(';')));
    return Lower(type) == "application/rdap+json";
}

} // namespace

std::vector<std::string> RdapRelatedLinks(const rdap::TJsonValue& object) {
    std::vector<std::string> hrefs;
    for (const rdap::TJsonValue& link : object.Items("links")) {
        const rdap::TJsonValue* href = link.Find("href");
        const rdap::TJsonValue* rel = link.Find("rel");
        const rdap::TJsonValue* type = link.Find("type");
        // A link lacking href, rel or type, or with any of them not a string, is skipped.
        if (!href || !rel || !type || !href->IsString() || !rel->IsString() || !type->IsString())
            continue;
        if (Lower(rel->Text()) != "related" || !IsRdapType(type->Text()) ||
            !IsHttpsServerUrl(href->Text()))
            continue;
        // A repeated href is dropped, keeping the first one's place.
        if (std::find(hrefs.begin(), hrefs.end(), href->Text()) == hrefs.end())
            hrefs.emplace_back(href->Text());
    }
    return hrefs;
}

} // namespace lookup
