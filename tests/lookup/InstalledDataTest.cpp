// The data files committed with the program (lookup/data, made by scripts/update-lookup-data):
// they load, and hold what the lookup relies on for well-known TLDs, registries and servers.

#include "BootstrapRegistry.h"
#include "LookupData.h"
#include "TempDir.h"

#include <gtest/gtest.h>

using namespace lookup;

namespace {

// Built with append: gcc 12 warns, wrongly, about operator+ on a string literal here.
std::string FileIn(const char* folder, const char* name) {
    std::string path = folder;
    path.append("/").append(name);
    return path;
}

const TLookupData& Installed() {
    static const TLookupData data = LoadLookupData(KELVANE_LOOKUP_DATA_DIR);
    return data;
}

TEST(InstalledData, EveryTableLoads) {
    const TLookupData& data = Installed();
    EXPECT_GT(data.tlds.Size(), 1400u);
    EXPECT_GT(data.numbers.Size(), 350u);
    EXPECT_GE(data.rdapExtra.Size(), 10u);
    EXPECT_GE(data.wording.Size(), 6u);
    EXPECT_GE(data.encodings.Size(), 5u);
}

// Every line that is not a comment is read: a damaged line would be skipped without a word.
TEST(InstalledData, NoLineIsSkipped) {
    const struct {
        const char* file;
        std::size_t read;
    } files[] = {
        {TldWhoisFile, Installed().tlds.Size()},
        {RdapExtraFile, Installed().rdapExtra.Size()},
        {NumberWhoisFile, Installed().numbers.Size()},
        {WhoisWordingFile, Installed().wording.Size()},
        {WhoisEncodingFile, Installed().encodings.Size()},
    };
    for (const auto& f : files) {
        const std::string text = ReadBytes(FileIn(KELVANE_LOOKUP_DATA_DIR, f.file));
        std::size_t lines = 0;
        for (std::size_t from = 0; from < text.size();) {
            const std::size_t end = text.find('\n', from);
            if (text[from] != '#' && text[from] != '\n') ++lines;
            from = end == std::string::npos ? text.size() : end + 1;
        }
        EXPECT_EQ(f.read, lines) << f.file;
    }
}

TEST(InstalledData, WellKnownTlds) {
    const struct {
        const char *tld, *whois, *web; // web: a part of the address
    } cases[] = {
        {"com", "whois.verisign-grs.com", "verisign"},
        {"net", "whois.verisign-grs.com", "verisign"},
        {"org", "whois.publicinterestregistry.org", "publicinterestregistry"},
        {"jp", "whois.jprs.jp", "jprs.jp"},
        {"de", "whois.denic.de", "denic.de"},
        {"br", "whois.registro.br", "registro.br"},
        {"xn--q9jyb4c", "whois.nic.google", "registry.google"}, // .みんな
        {"xn--p1ai", "whois.tcinet.ru", "cctld.ru"},            // .рф
    };
    for (const auto& c : cases) {
        const TTldEntry* entry = Installed().tlds.Find(c.tld);
        ASSERT_NE(entry, nullptr) << c.tld;
        EXPECT_EQ(entry->whois, c.whois) << c.tld;
        EXPECT_NE(entry->web.find(c.web), std::string::npos) << c.tld << " " << entry->web;
    }
    EXPECT_EQ(Installed().tlds.Find("example"), nullptr);
    EXPECT_EQ(Installed().tlds.Find("invalid"), nullptr);
    EXPECT_EQ(Installed().tlds.ForDomain("example.co.jp")->whois, "whois.jprs.jp");
}

TEST(InstalledData, RegistriesOfAddressesAndAsNumbers) {
    const struct {
        const char *query, *whois;
    } cases[] = {
        {"8.8.8.8", "whois.arin.net"},
        {"133.1.2.3", "whois.apnic.net"},
        {"193.0.6.139", "whois.ripe.net"},
        {"200.160.2.3", "whois.lacnic.net"},
        {"196.216.2.1", "whois.afrinic.net"},
        {"2001:200::1", "whois.apnic.net"},
        {"2a00:1450::1", "whois.ripe.net"},
        {"2600::1", "whois.arin.net"},
        {"2800::/12", "whois.lacnic.net"},
        {"2c00::1", "whois.afrinic.net"},
        {"10.0.0.1", ""},
        {"::1", ""},
    };
    for (const auto& c : cases) {
        const auto address = rdap::ParseIpPrefix(c.query);
        ASSERT_TRUE(address) << c.query;
        EXPECT_EQ(Installed().numbers.ForAddress(*address), c.whois) << c.query;
    }
    EXPECT_EQ(Installed().numbers.ForAsn(3333), "whois.ripe.net");
    EXPECT_EQ(Installed().numbers.ForAsn(4608), "whois.apnic.net");
    EXPECT_EQ(Installed().numbers.ForAsn(701), "whois.arin.net");
    EXPECT_EQ(Installed().numbers.ForAsn(28000), "whois.lacnic.net");
    EXPECT_EQ(Installed().numbers.ForAsn(36864), "whois.afrinic.net");
    EXPECT_EQ(Installed().numbers.ForAsn(64512), ""); // private use
}

TEST(InstalledData, WordingAndEncodings) {
    const TLookupData& data = Installed();
    EXPECT_EQ(data.wording.QueryLine("whois.verisign-grs.com", TQueryKind::Domain, "example.com"),
              "domain example.com");
    EXPECT_EQ(data.wording.QueryLine("whois.denic.de", TQueryKind::Domain, "denic.de"),
              "-T dn,ace denic.de");
    EXPECT_EQ(data.wording.QueryLine("whois.arin.net", TQueryKind::Address, "192.0.2.1"),
              "n + 192.0.2.1");
    EXPECT_EQ(data.wording.QueryLine("whois.arin.net", TQueryKind::Autnum, "AS701"), "a 701");
    EXPECT_EQ(data.wording.QueryLine("whois.nic.ad.jp", TQueryKind::Autnum, "AS2515"), "AS 2515");
    EXPECT_EQ(data.wording.QueryLine("whois.jprs.jp", TQueryKind::Domain, "jprs.jp"), "jprs.jp");
    EXPECT_EQ(data.encodings.For("whois.registro.br"), TAnswerEncoding::Iso8859_1);
    EXPECT_EQ(data.encodings.For("whois.jprs.jp"), TAnswerEncoding::Default);
    EXPECT_EQ(data.encodings.For("whois.nic.ad.jp"), TAnswerEncoding::Default);
}

// The extra RDAP servers are for TLDs that IANA's bootstrap copy installed beside them lacks:
// .de, .io and .co among them.
TEST(InstalledData, ExtraRdapServersFillWhatTheBootstrapLacks) {
    const std::string dns = ReadBytes(FileIn(KELVANE_BOOTSTRAP_DIR, "dns.json"));
    const auto bootstrap = rdap::TBootstrapRegistry::Parse(rdap::TBootstrapKind::Dns, dns);
    ASSERT_TRUE(bootstrap);
    for (const char* domain : {"example.de", "example.io", "example.co", "example.ch"}) {
        EXPECT_EQ(bootstrap->BaseUrlFor(rdap::ClassifyRdapQuery(domain)), "") << domain;
        EXPECT_FALSE(Installed().rdapExtra.UrlsFor(domain).empty()) << domain;
    }
    EXPECT_EQ(Installed().rdapExtra.UrlsFor("example.de"),
              std::vector<std::string>{"https://rdap.denic.de/"});
    EXPECT_TRUE(Installed().rdapExtra.UrlsFor("example.com").empty());
    EXPECT_EQ(bootstrap->BaseUrlFor(rdap::ClassifyRdapQuery("example.com")),
              "https://rdap.verisign.com/com/v1/");
    EXPECT_EQ(bootstrap->BaseUrlFor(rdap::ClassifyRdapQuery("example.nl")),
              "https://rdap.sidn.nl/");
}

} // namespace
