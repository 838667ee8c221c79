/*
 * Checks that RdapRelatedLinks takes, from the links array at the top of an RDAP answer, only
 * links with rel "related", the RDAP media type and an absolute https href, giving each href once
 * in the order found. Rel and type match in any case and a type's parameters after the semicolon
 * are ignored. Links of nested entities, web pages and malformed members give nothing.
 */
#include "RdapRelatedLinks.h"

#include <gtest/gtest.h>

using namespace lookup;

namespace {

// A text that fails rdap::ParseJson is flagged here and returns no links, so a case never
// dereferences an empty result.
std::vector<std::string> Links(const char* json) {
    const auto object = rdap::ParseJson(json);
    EXPECT_TRUE(object) << json;
    return object ? RdapRelatedLinks(*object) : std::vector<std::string>();
}

// A registry's answer as Verisign gives it: the object itself, the registrar's RDAP server and a
// web page of the registrar.
const char* const VerisignDomain = R"({
  "objectClassName": "domain",
  "ldhName": "EXAMPLE.COM",
  "links": [
    {"value": "https://rdap.verisign.com/com/v1/domain/EXAMPLE.COM", "rel": "self",
     "href": "https://rdap.verisign.com/com/v1/domain/EXAMPLE.COM", "type": "application/rdap+json"},
    {"value": "https://rdap.verisign.com/com/v1/domain/EXAMPLE.COM", "rel": "related",
     "href": "https://rdap.registrar.example/rdap/domain/EXAMPLE.COM", "type": "application/rdap+json"},
    {"value": "https://rdap.verisign.com/com/v1/domain/EXAMPLE.COM", "rel": "related",
     "href": "https://www.registrar.example/whois?domain=EXAMPLE.COM", "type": "text/html"}
  ],
  "entities": [{"objectClassName": "entity", "links": [
    {"rel": "related", "href": "https://rdap.nested.example/", "type": "application/rdap+json"}]}]
})";

// Every case wants a list of hrefs; an empty list means the answer yields nothing, not an error.
TEST(RdapRelatedLinks, OnlyRdapLinksOverHttps) {
    using Urls = std::vector<std::string>;
    // For the registry example only one link passes: the self link fails on rel, the web page
    // fails on type, and the entity's link is not in the top-level array.
    const struct {
        const char *name, *json;
        Urls want;
    } cases[] = {
        {"registry to registrar, not the web page nor an entity's link",
         VerisignDomain,
         {"https://rdap.registrar.example/rdap/domain/EXAMPLE.COM"}},
        {"no links", R"({"objectClassName":"domain"})", {}},
        {"links that are no array", R"({"links":{"rel":"related"}})", {}},
        {"order as given, each once",
         R"({"links":[
            {"rel":"related","type":"application/rdap+json","href":"https://b.example/x"},
            {"rel":"related","type":"application/rdap+json","href":"https://a.example/y"},
            {"rel":"related","type":"application/rdap+json","href":"https://b.example/x"}]})",
         {"https://b.example/x", "https://a.example/y"}},
        {"rel and type in any case, a type's parameters",
         R"({"links":[{"rel":"Related","type":"Application/RDAP+JSON; charset=utf-8",
                       "href":"https://rdap.example.net/"}]})",
         {"https://rdap.example.net/"}},
        {"text/html is a web page",
         R"({"links":[{"rel":"related","type":"text/html","href":"https://www.example.net/"}]})",
         {}},
        {"application/json is not RDAP's type",
         R"({"links":[{"rel":"related","type":"application/json","href":"https://rdap.example.net/"}]})",
         {}},
        {"no type", R"({"links":[{"rel":"related","href":"https://rdap.example.net/"}]})", {}},
        {"another rel",
         R"({"links":[{"rel":"alternate","type":"application/rdap+json","href":"https://rdap.example.net/"}]})",
         {}},
        {"plain http",
         R"({"links":[{"rel":"related","type":"application/rdap+json","href":"http://rdap.example.net/"}]})",
         {}},
        {"a user part",
         R"({"links":[{"rel":"related","type":"application/rdap+json","href":"https://user@rdap.example.net/"}]})",
         {}},
        {"a relative href",
         R"({"links":[{"rel":"related","type":"application/rdap+json","href":"/domain/example.net"}]})",
         {}},
        {"an href with a blank",
         R"({"links":[{"rel":"related","type":"application/rdap+json","href":"https://rdap.example.net/a b"}]})",
         {}},
        {"an href that is no string",
         R"({"links":[{"rel":"related","type":"application/rdap+json","href":42}]})",
         {}},
        {"a link that is no object", R"({"links":["https://rdap.example.net/", null]})", {}},
        {"an answer that is no object", R"(["links"])", {}},
    };
    // A failing case prints its name, which says which rule its JSON exercises.
    for (const auto& c : cases)
        EXPECT_EQ(Links(c.json), c.want) << c.name;
}

} // namespace
