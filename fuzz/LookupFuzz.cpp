// The lookup's readers of untrusted text on any input: the port-43 referral scanner, the data
// files' tables and the RDAP answer's related links. None may crash, and what they give must
// hold, checked here by plain rules of their own:
//   - a referral names a plausible host name (lower-case letters, digits, hyphens and dots, two
//     labels or more) that the answer holds (JPNIC's server: the answer holds JPNIC's maintainer),
//     on a port from 1 to 65535, and not the server asked on port 43; a later line never changes
//     it;
//   - a table entry names plausible hosts and http(s) addresses, and a query line made for a query
//     without CR or LF holds neither;
//   - a lookup on what loaded holds the tables' rules: a TLD's entry is that of every domain under
//     it; a name with RDAP servers gives them to every name under it too, each with its source;
//     the registry found for an address range is that of a line whose range holds it;
//   - the same text, loaded from a folder as the program loads its data, gives the same tables;
//   - a related link is an https:// address of visible ASCII without a user part.
//
// Input: one byte that picks the server whose answer the rest is (its lowest two bits) and
// whether the text is loaded from files too (its highest two, both set: a quarter of the inputs,
// as writing the files costs as much as the rest), then the text.

#include "LookupData.h"
#include "RdapRelatedLinks.h"
#include "WhoisReferralScanner.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

using namespace lookup;

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool PlausibleHost(std::string_view host) {
    if (host.empty() || host.size() > 253 || host.find('.') == std::string_view::npos) return false;
    std::size_t label = 0;
    for (std::size_t i = 0; i <= host.size(); ++i) {
        if (i == host.size() || host[i] == '.') {
            if (label == 0 || label > 63 || host[i - 1] == '-' || host[i - label] == '-')
                return false;
            label = 0;
            continue;
        }
        const char c = host[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
        ++label;
    }
    return true;
}

bool PlainHttps(std::string_view url, bool httpToo) {
    const std::string lower = LowerAscii(url.substr(0, 8));
    const std::size_t skip = lower.rfind("https://", 0) == 0             ? 8
                             : httpToo && lower.rfind("http://", 0) == 0 ? 7
                                                                         : 0;
    if (skip == 0) return false;
    for (const char c : url)
        if (c <= ' ' || c > '~') return false;
    const std::string_view authority = url.substr(skip, url.find_first_of("/?#", skip) - skip);
    return httpToo || (!authority.empty() && authority.find('@') == std::string_view::npos);
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

void CheckReferral(std::string_view host, std::string_view text) {
    const std::vector<std::string_view> lines = Lines(text);
    TWhoisReferralScanner scanner(host);
    for (const std::string_view line : lines)
        scanner.Feed(line);
    const TWhoisReferral found = scanner.Referral();
    if (found.kind == TReferralKind::None) return;
    Check(PlausibleHost(found.host) && found.port >= 1 && found.port <= 65535);
    Check(found.kind == TReferralKind::Rwhois || found.port != 43 || found.host != host);
    const std::string lowerText = LowerAscii(text);
    const bool named = lowerText.find(found.host) != std::string::npos;
    const bool keptByJpnic = host == "whois.apnic.net" && found.host == "whois.nic.ad.jp" &&
                             lowerText.find("maint-jpnic") != std::string::npos;
    Check(named || keptByJpnic);
    scanner.Feed("refer: whois.later.example");
    Check(scanner.Referral() == found);
}

// A name of DNS labels (letters, digits and hyphens between single dots).
bool DottedLabels(std::string_view name) {
    if (name.empty() || name.front() == '.' || name.back() == '.' ||
        name.find("..") != std::string_view::npos)
        return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '.'))
            return false;
    return true;
}

std::string_view FirstField(std::string_view& line) {
    const std::size_t start = std::min(line.find_first_not_of(" \t\r"), line.size());
    line.remove_prefix(start);
    const std::string_view field = line.substr(0, line.find_first_of(" \t\r"));
    line.remove_prefix(field.size());
    return field;
}

// The registry found for a range is that of a line whose range holds the range.
void CheckNumbers(const TNumberWhoisTable& numbers, const std::vector<std::string_view>& lines) {
    struct TLine {
        rdap::TIpPrefix prefix;
        std::string host;
    };
    std::vector<TLine> read;
    for (std::string_view line : lines) {
        const auto prefix = rdap::ParseIpPrefix(FirstField(line));
        std::string host = LowerAscii(FirstField(line));
        if (host.ends_with('.')) host.pop_back();
        if (prefix) read.push_back({*prefix, std::move(host)});
    }
    for (const TLine& line : read) {
        const std::string found = numbers.ForAddress(line.prefix);
        if (found.empty()) continue;
        bool held = false;
        for (const TLine& other : read)
            held = held || (other.host == found && other.prefix.Contains(line.prefix));
        Check(held);
    }
}

// The text written to every table's file in a folder of this process's own, loaded from there.
void CheckLoaded(std::string_view text, const TTldTable& tlds, const TRdapExtraTable& extras,
                 const TNumberWhoisTable& numbers, const TWordingTable& wording,
                 const TEncodingTable& encodings) {
    static std::string folder;
    if (folder.empty()) {
        char name[] = "/tmp/kelvane-lookup-fuzz-XXXXXX";
        Check(mkdtemp(name) != nullptr);
        folder = name;
        std::atexit([] { std::filesystem::remove_all(folder); });
    }
    for (const char* file :
         {TldWhoisFile, RdapExtraFile, NumberWhoisFile, WhoisWordingFile, WhoisEncodingFile}) {
        std::ofstream out(folder + "/" + file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        Check(static_cast<bool>(out));
    }
    const TLookupData data = LoadLookupData(folder);
    Check(data.tlds.Size() == tlds.Size() && data.rdapExtra.Size() == extras.Size() &&
          data.numbers.Size() == numbers.Size() && data.wording.Size() == wording.Size() &&
          data.encodings.Size() == encodings.Size());
    const TLookupData none = LoadLookupData(folder + "/missing");
    Check(none.tlds.Size() == 0 && none.rdapExtra.Size() == 0 && none.numbers.Size() == 0 &&
          none.wording.Size() == 0 && none.encodings.Size() == 0);
}

void CheckTables(std::string_view text, bool fromFiles) {
    const TTldTable tlds = TTldTable::Parse(text);
    const TRdapExtraTable extras = TRdapExtraTable::Parse(text);
    const TNumberWhoisTable numbers = TNumberWhoisTable::Parse(text);
    const TWordingTable wording = TWordingTable::Parse(text);
    const TEncodingTable encodings = TEncodingTable::Parse(text);
    for (std::string_view line : Lines(text)) {
        const std::string_view word = line.substr(0, line.find_first_of(" \t\r"));
        const TTldEntry* entry = tlds.Find(word);
        if (entry) {
            Check(entry->whois.empty() || PlausibleHost(entry->whois));
            Check(entry->web.empty() || PlainHttps(entry->web, true));
        }
        const std::string name(word);
        if (DottedLabels(word) && word.find('.') == std::string_view::npos) {
            Check(tlds.ForDomain("example." + name) == entry);
            Check(tlds.ForDomain("a.example." + name + ".") == entry);
        }
        const std::vector<std::string> urls = extras.UrlsFor(word);
        for (const std::string& url : urls)
            Check(PlainHttps(url, false));
        if (DottedLabels(word) && !urls.empty()) {
            const std::vector<TRdapExtra>& under = extras.ForDomain("zz-under." + name);
            Check(!under.empty());
            for (const TRdapExtra& extra : under)
                Check(PlainHttps(extra.url, false) && !extra.source.empty());
        }
        (void)encodings.For(word);
        for (const TQueryKind kind : {TQueryKind::Domain, TQueryKind::Address, TQueryKind::Prefix,
                                      TQueryKind::Autnum, TQueryKind::Entity}) {
            const std::string queryLine = wording.QueryLine(word, kind, "AS64496");
            Check(queryLine.find_first_of("\r\n") == std::string::npos);
        }
    }
    for (const char* address : {"192.0.2.1", "2001:db8::1", "0.0.0.0/0", "::/0"}) {
        const std::string whois = numbers.ForAddress(*rdap::ParseIpPrefix(address));
        Check(whois.empty() || PlausibleHost(whois));
    }
    for (const std::uint32_t asn : {0u, 1u, 64496u, 4294967295u}) {
        const std::string whois = numbers.ForAsn(asn);
        Check(whois.empty() || PlausibleHost(whois));
    }
    CheckNumbers(numbers, Lines(text));
    if (fromFiles) CheckLoaded(text, tlds, extras, numbers, wording, encodings);
}

void CheckRelatedLinks(std::string_view text) {
    const auto json = rdap::ParseJson(text, 10'000);
    if (!json) return;
    for (const std::string& href : RdapRelatedLinks(*json))
        Check(PlainHttps(href, false));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char* const hosts[] = {"whois.iana.org", "whois.verisign-grs.com",
                                        "whois.arin.net", "whois.apnic.net"};
    const std::string_view host = hosts[data[0] % 4];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    CheckReferral(host, text);
    CheckTables(text, (data[0] & 0xC0) == 0xC0);
    CheckRelatedLinks(text);
    return 0;
}
