/*
 * Feed splits each line into a key and the value's first word and hands them to the watchers,
 * which pass candidate servers to Take; Take reads them with ReadTarget and stores the first
 * acceptable one. Once a referral is stored, Feed reads no more lines, so the counters stop too.
 * The APNIC watch runs only for whois.apnic.net, and its flags follow RPSL objects across calls,
 * so lines must be fed in order.
 */
#include "WhoisReferralScanner.h"

#include "DataLines.h"
#include "HostName.h"

#include <optional>

namespace lookup {

namespace {

constexpr std::string_view JpnicServer = "whois.nic.ad.jp";
constexpr std::string_view JpnicMaintainer = "MAINT-JPNIC";

// "whois://HOST[:PORT][/]", "rwhois://HOST[:PORT][/]" or "HOST[:PORT]".
std::optional<TWhoisReferral> ReadTarget(std::string_view value) {
    TWhoisReferral target;
    target.kind = TReferralKind::Whois;
    if (StartsWithNoCase(value, "rwhois://")) {
        target.kind = TReferralKind::Rwhois;
        target.port = 4321;
        value.remove_prefix(9);
    } else if (StartsWithNoCase(value, "whois://")) {
        value.remove_prefix(8);
    } else if (value.find("://") != std::string_view::npos) {
        return std::nullopt;
    }
    if (!value.empty() && value.back() == '/') value.remove_suffix(1);
    // "whois.example.net:4321" takes port 4321; a port that PortNumber does not accept drops the
    // whole referral rather than leaving the default port.
    const std::size_t colon = value.find(':');
    if (colon != std::string_view::npos) {
        const auto port = PortNumber(value.substr(colon + 1));
        if (!port) return std::nullopt;
        target.port = *port;
    }
    auto host = NormalHostName(value.substr(0, colon));
    if (!host) return std::nullopt;
    target.host = std::move(*host);
    return target;
}

bool IsResourceObjectKey(std::string_view key) {
    for (const std::string_view name : {"inetnum", "inet6num", "aut-num", "as-block"})
        if (key.size() == name.size() && StartsWithNoCase(key, name)) return true;
    return false;
}

bool SameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

} // namespace

TWhoisReferralScanner::TWhoisReferralScanner(std::string_view host) {
    // Lowered and stripped of a final dot so that Take can spot a referral back to this server
    // however its name was written.
    host_ = Lower(host);
    if (!host_.empty() && host_.back() == '.') host_.pop_back();
    apnic_ = host_ == "whois.apnic.net";
}

void TWhoisReferralScanner::Feed(std::string_view line) {
    if (referral_.kind != TReferralKind::None) return;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view trimmed = TrimBlanks(line);
    const std::size_t colon = trimmed.find(':');
    const std::string_view key =
        colon == std::string_view::npos ? std::string_view() : TrimBlanks(trimmed.substr(0, colon));
    std::string_view value =
        colon == std::string_view::npos ? std::string_view() : trimmed.substr(colon + 1);
    value = NextField(value); // the first word: what follows it is a remark

    if (apnic_) WatchApnicObject(trimmed, key, value);
    WatchRegistrarRecord(key, value);
    if (SameNoCase(key, "refer") || SameNoCase(key, "ReferralServer")) Take(value);
}

void TWhoisReferralScanner::WatchRegistrarRecord(std::string_view key, std::string_view value) {
    if (SameNoCase(key, "Domain Name")) ++domainRecords_;
    // The count is 1 only inside the first record: a registrar line before any "Domain Name:"
    // line, or after a second one, is ignored.
    if (domainRecords_ == 1 && SameNoCase(key, "Registrar WHOIS Server")) Take(value);
}

// RPSL objects are runs of "key: value" lines between blank lines; lines that begin with "%" or
// "#" are remarks between them.
void TWhoisReferralScanner::WatchApnicObject(std::string_view line, std::string_view key,
                                             std::string_view value) {
    if (line.empty()) {
        inObject_ = inResourceObject_ = false;
        return;
    }
    if (line.front() == '%' || line.front() == '#') return;
    if (!inObject_) {
        inObject_ = true;
        // Only the key of an object's first line decides, and resourceObjectSeen_ lets only the
        // answer's first resource object be watched.
        if (!resourceObjectSeen_ && IsResourceObjectKey(key))
            resourceObjectSeen_ = inResourceObject_ = true;
    }
    if (inResourceObject_ && (SameNoCase(key, "mnt-by") || SameNoCase(key, "mnt-lower")) &&
        SameNoCase(value, JpnicMaintainer))
        Take(JpnicServer);
}

void TWhoisReferralScanner::Take(std::string_view value) {
    auto target = ReadTarget(value);
    if (!target) return;
    // A referral to the server itself is skipped and scanning goes on; an rwhois referral, or
    // another port on the same host, still counts.
    if (target->kind == TReferralKind::Whois && target->port == 43 && target->host == host_) return;
    referral_ = std::move(*target);
}

} // namespace lookup
