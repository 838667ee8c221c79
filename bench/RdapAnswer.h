/*
 * Each answer is built as one std::string of JSON text from raw string literals, so its quotes
 * need no escaping. The entity answer is a fixed head that opens a networks array, one formatted
 * object per network, and a tail that closes the array; each network gets its own /24 derived from
 * its index. The long-string answer puts a run of letters and digits between a fixed head and
 * tail. The two domain answers are fixed texts; the registry's has the given registrar base
 * spliced into its related link, so following that link leads to the registrar's domain path.
 */
#pragma once
// Generated RDAP answers for the benchmarks. An entity holding `networks` networks, as a regional
// registry sends for an organisation's address blocks (about 710 bytes a network: 20,000 make
// 13.6 MB). An entity whose one remark is a single string without a blank, as a hostile server may
// send, the whole answer `bytes` long. A registry's domain answer that refers to a registrar's RDAP
// server, and the registrar's answer, as a chain of "auto" meets them.

#include <cstddef>
#include <cstdio>
#include <string>

inline std::string MakeRdapEntity(std::size_t networks) {
    std::string out;
    // 720 bytes a network plus 2048 for the head and tail, a little over the roughly 710 each
    // network takes, so the string is not grown again and again as networks are added.
    out.reserve(networks * 720 + 2048);
    // The head ends inside the open networks array; the tail appended after the loop closes it.
    out += R"({"rdapConformance":["rdap_level_0","cidr0"],"notices":[{"title":"Terms of Service",)"
           R"("description":["By using the service you agree to the terms."],"links":[{"value":)"
           R"("https://rdap.example.net/entity/EXAMPLE-1","rel":"terms-of-service",)"
           R"("type":"text/html","href":"https://www.example.net/tos"}]}],)"
           R"("objectClassName":"entity","handle":"EXAMPLE-1","vcardArray":["vcard",[)"
           R"(["version",{},"text","4.0"],["fn",{},"text","Example Networks"],)"
           R"(["adr",{"label":"1 Example Street\nExample City\nEX 12345"},"text",)"
           R"(["","","","","","",""]],["kind",{},"text","org"]]],"roles":["registrant"],)"
           R"("events":[{"eventAction":"registration","eventDate":"2001-05-14T00:00:00-04:00"}],)"
           R"("networks":[)";
    // One network's text, about 710 bytes, fits in this buffer with room to spare.
    char network[1024];
    for (std::size_t i = 0; i < networks; ++i) {
        const unsigned a = 10 + static_cast<unsigned>(i >> 16) % 200;
        const unsigned b = static_cast<unsigned>(i >> 8) & 255;
        const unsigned c = static_cast<unsigned>(i) & 255;
        // The first network has no leading comma and each later one starts with one, so the array
        // stays valid JSON. The arguments follow the format's conversions in order, and changing
        // either means changing the other.
        std::snprintf(
            network, sizeof network,
            R"(%s{"objectClassName":"ip network","handle":"NET-%u-%u-%u-0-1",)"
            R"("startAddress":"%u.%u.%u.0","endAddress":"%u.%u.%u.255","ipVersion":"v4",)"
            R"("name":"EXAMPLE-NET-%zu","type":"DIRECT ALLOCATION","parentHandle":"NET-%u-0-0-0-0",)"
            R"("status":["active"],"cidr0_cidrs":[{"v4prefix":"%u.%u.%u.0","length":24}],)"
            R"("events":[{"eventAction":"registration","eventDate":"2001-05-14T00:00:00-04:00"},)"
            R"({"eventAction":"last changed","eventDate":"2021-12-14T13:21:50-05:00"}],)"
            R"("links":[{"value":"https://rdap.example.net/ip/%u.%u.%u.0","rel":"self",)"
            R"("type":"application/rdap+json","href":"https://rdap.example.net/ip/%u.%u.%u.0"},)"
            R"({"rel":"alternate","href":"https://whois.example.net/rest/net/NET-%u-%u-%u-0-1"}],)"
            R"("port43":"whois.example.net"})",
            i ? "," : "", a, b, c, a, b, c, a, b, c, i, a, a, b, c, a, b, c, a, b, c, a, b, c);
        out += network;
    }
    // Closes the networks array, then the entity object.
    out += R"(],"port43":"whois.example.net","status":["active"]})";
    return out;
}

inline std::string MakeRdapLongString(std::size_t bytes) {
    const std::string head = R"({"objectClassName":"entity","handle":"LONG-1","remarks":[)"
                             R"({"description":[")";
    const std::string tail = R"("]}]})";
    std::string out = head;
    // Chosen so that head, letters and tail together are exactly `bytes` long. When `bytes` is no
    // more than head plus tail, letters is 0 and the result is just head plus tail, longer than
    // asked.
    const std::size_t letters =
        bytes > head.size() + tail.size() ? bytes - head.size() - tail.size() : 0;
    out.reserve(bytes);
    for (std::size_t i = 0; i < letters; ++i)
        out += "abcdefghijklmnopqrstuvwxyz0123456789"[(i * 7 + i / 36) % 36];
    return out + tail;
}

// A registry's answer for EXAMPLE.COM whose related link names `registrar` (a base URL ending in
// "/") for the same domain.
inline std::string MakeRegistryDomain(const std::string& registrar) {
    return R"({"objectClassName":"domain","handle":"2336799_DOMAIN_COM-VRSN","ldhName":"EXAMPLE.COM",)"
           R"("links":[{"value":"https://rdap.verisign.com/com/v1/domain/EXAMPLE.COM","rel":"self",)"
           R"("href":"https://rdap.verisign.com/com/v1/domain/EXAMPLE.COM",)"
           R"("type":"application/rdap+json"},{"value":"https://rdap.verisign.com/com/v1/domain/)"
           R"(EXAMPLE.COM","rel":"related","href":")" +
           registrar +
           R"(domain/example.com","type":"application/rdap+json"}],)"
           R"("status":["client delete prohibited","client transfer prohibited"],)"
           R"("entities":[{"objectClassName":"entity","handle":"376","roles":["registrar"],)"
           R"("publicIds":[{"type":"IANA Registrar ID","identifier":"376"}],)"
           R"("vcardArray":["vcard",[["version",{},"text","4.0"],["fn",{},"text","Registrar"]]]}],)"
           R"("events":[{"eventAction":"registration","eventDate":"1995-08-14T04:00:00Z"},)"
           R"({"eventAction":"expiration","eventDate":"2027-08-13T04:00:00Z"}],)"
           R"("nameservers":[{"objectClassName":"nameserver","ldhName":"A.IANA-SERVERS.NET"},)"
           R"({"objectClassName":"nameserver","ldhName":"B.IANA-SERVERS.NET"}],)"
           R"("notices":[{"title":"Terms of Use","description":["Service subject to terms."]}]})";
}

inline std::string MakeRegistrarDomain() {
    // A fixed answer with a registrant entity carrying a full contact vCard, and the registrar
    // entity.
    return R"({"objectClassName":"domain","handle":"D1-EXAMPLE","ldhName":"example.com",)"
           R"("entities":[{"objectClassName":"entity","handle":"C-1","roles":["registrant"],)"
           R"("vcardArray":["vcard",[["version",{},"text","4.0"],["fn",{},"text","Taro Yamada"],)"
           R"(["org",{},"text","Example Inc."],["adr",{},"text",["","","1-2-3 Kanda",)"
           R"("Chiyoda-ku","Tokyo","101-0047","JP"]],["email",{},"text","taro@example.com"],)"
           R"(["tel",{"type":["voice"]},"uri","tel:+81.312345678"]]]},)"
           R"({"objectClassName":"entity","handle":"376","roles":["registrar"],)"
           R"("vcardArray":["vcard",[["version",{},"text","4.0"],["fn",{},"text","Registrar"]]]}],)"
           R"("events":[{"eventAction":"registration","eventDate":"1995-08-14T04:00:00Z"}],)"
           R"("status":["client transfer prohibited"],)"
           R"("notices":[{"title":"Terms of Use","description":["Registrar's terms."]}]})";
}
