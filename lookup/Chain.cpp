/*
 * Drives an automatic lookup one hop at a time. Start picks the first server from the bootstrap
 * store and the lookup tables. After that, each window callback (whois request, lines, error and
 * close; RDAP status and prepared answer) returns the next TStep. Every move between hops goes
 * through Begin, Failed or Answered, which share current_, the held-back other-protocol server in
 * instead_, the keys in asked_ and the hop count. A whois hop's referral comes from a scanner fed
 * its lines, and an RDAP hop's from the first related link not yet asked. WhoisRequest must come
 * before the close and error callbacks mean anything, since it sets connected_.
 */
#include "Chain.h"

#include "BootstrapRegistry.h"
#include "Strings.h"

using namespace rdap;

namespace lookup {

namespace {

// "https://Host:443/path" -> "host".
std::string UrlHost(std::string_view url) {
    // Drops a scheme when there is one, so a bare whois name such as "Whois.Example.net" only
    // loses its case.
    const std::size_t scheme = url.find("://");
    if (scheme != std::string_view::npos) url.remove_prefix(scheme + 3);
    // Cuts at a port colon, path, query or fragment; when none is found, find_first_of gives npos
    // and the whole rest stays.
    url = url.substr(0, url.find_first_of(":/?#"));
    std::string host(url);
    for (char& c : host)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return host;
}

TNote Note(TNote::TKind kind, std::string subject, std::string detail = {}) {
    return {kind, std::move(subject), std::move(detail)};
}

// "example.com" -> ".com". Appended rather than joined with "+": GCC 12 takes the join for an
// overlapping copy at -O3 and stops the Release build (its bug 105651).
std::string DottedTld(const std::string& domain) {
    std::string tld = ".";
    // For "example.com", rfind gives 7 and the copy starts at 8, giving ".com"; with no dot,
    // rfind's npos plus one wraps to 0, so "localhost" gives ".localhost".
    tld.append(domain, domain.rfind('.') + 1);
    return tld;
}

} // namespace

// data_ and bootstrap_ are references, so the tables and the store must outlive the chain.
TChain::TChain(TRdapQuery query, std::string typed, const TLookupData& data,
               TRdapBootstrapStore& bootstrap)
    : query_(std::move(query)), typed_(std::move(typed)), data_(data), bootstrap_(bootstrap) {}

TStep TChain::Start() {
    const std::string rdapBase = RdapBase();
    const std::string whois = WhoisServer();
    if (!rdapBase.empty()) {
        // The whois server is only a fallback for a failing RDAP hop; Answered drops it once RDAP
        // answers.
        if (!whois.empty()) instead_ = THop{false, whois};
        return Begin({true, RdapUrl(rdapBase, query_)}, {});
    }
    if (!whois.empty()) return Begin({false, whois}, {});
    // Reached only when the tables name no whois server.
    if (UnknownToTables()) return Begin({false, std::string(IanaWhoisServer)}, {});
    if (query_.object == TRdapObject::Domain) {
        const TTldEntry* tld = data_.tlds.ForDomain(query_.domain);
        // Reached only for a TLD the table lists without RDAP or whois. The lookup ends with no
        // hop, and the note carries the TLD and the entry's web field.
        return End({Note(TNote::TKind::NoService, DottedTld(query_.domain), tld ? tld->web : "")});
    }
    // Objects other than domains, addresses and AS numbers, with no RDAP base, fail as NoServer
    // and name the query as typed.
    TStep step;
    step.kind = TStep::TKind::Fail;
    step.failure = {TFailure::TKind::NoServer, typed_, {}};
    return step;
}

std::string TChain::WhoisRequest() {
    // From here a socket error is held until the close instead of failing the hop at once.
    connected_ = true;
    const auto kind = QueryKindOf(query_);
    const std::string text = QueryText();
    // A query kind the wording table knows is worded for this server; otherwise the plain text
    // goes out.
    return (kind ? data_.wording.QueryLine(current_.server, *kind, text) : text) + "\r\n";
}

void TChain::WhoisLine(std::string_view line) {
    // Only whois hops have a scanner, so lines during an RDAP hop feed nothing.
    if (scanner_) scanner_->Feed(line);
}

TAnswerEncoding TChain::Encoding() const {
    return current_.rdap ? TAnswerEncoding::Default : data_.encodings.For(current_.server);
}

TStep TChain::WhoisError(const std::string& detail) {
    // Before connecting the hop fails now, which may start the held-back server.
    if (!connected_) return Failed(detail);
    // The first error is kept, and an empty step makes the window wait for the close.
    if (failure_.empty()) failure_ = detail;
    return {};
}

TStep TChain::WhoisEnded() {
    // Not connected: WhoisFailed reports the failure next.
    if (!connected_) return {};
    if (!failure_.empty()) return Failed(failure_);
    // Only a connected whois hop gets here, and Begin made its scanner.
    const TWhoisReferral& referral = scanner_->Referral();
    if (referral.kind == TReferralKind::Whois)
        return Answered(THop{false, referral.host, referral.port}, {});
    if (referral.kind == TReferralKind::Rwhois)
        return Answered(std::nullopt,
                        {Note(TNote::TKind::NotFollowed,
                              "rwhois://" + referral.host + ":" + std::to_string(referral.port))});
    return Answered(std::nullopt, {});
}

TStep TChain::WhoisFailed(const std::string& detail) {
    return Failed(detail);
}

bool TChain::IsAnswer(int status) {
    // A 302 or a 500 counts as a failure; a 404 answer is shown.
    return (status >= 200 && status <= 299) || status == 404;
}

TStep TChain::RdapRefused(const THttpResponse& response) {
    // Status 503 with reason "Service Unavailable" gives "HTTP 503 Service Unavailable"; an empty
    // reason leaves "HTTP 503".
    std::string status = "HTTP " + std::to_string(response.Status);
    if (!response.Reason.empty()) status += " " + response.Reason;
    return Failed(status);
}

TStep TChain::RdapPrepared(const TRdapPrepared& prepared) {
    std::optional<THop> referral;
    // Keys compare by host, so a related link on any host already asked is skipped for the next
    // one.
    for (const std::string& link : prepared.related)
        if (!asked_.contains(Key({true, link}))) {
            referral = THop{true, link};
            break;
        }
    return Answered(referral, {});
}

TStep TChain::RdapFailed(const std::string& detail) {
    return Failed(detail);
}

TStep TChain::Begin(THop hop, std::vector<TNote> notes) {
    // With the limit reached nothing is inserted. A repeated key or the fifth hop ends the lookup,
    // and the incoming notes, such as a failure line, are kept.
    if (hops_ >= MaxHops || !asked_.insert(Key(hop)).second) return End(std::move(notes));
    ++hops_;
    // The server line goes after the incoming notes, so a failure and its "instead" line come
    // before it.
    notes.push_back(Note(TNote::TKind::Server, hop.server));
    current_ = hop;
    // Clears the per-hop state so the last hop's connection, error or scanner cannot leak into
    // this one.
    connected_ = false;
    failure_.clear();
    scanner_.reset();
    TStep step;
    if (hop.rdap) {
        step.kind = TStep::TKind::Rdap;
        step.request.url = hop.server;
    } else {
        step.kind = TStep::TKind::Whois;
        step.target = hop.server;
        step.port = hop.port;
        scanner_.emplace(hop.server);
    }
    step.notes = std::move(notes);
    return step;
}

TStep TChain::End(std::vector<TNote> notes) const {
    TStep step;
    step.kind = TStep::TKind::End;
    step.notes = std::move(notes);
    return step;
}

TStep TChain::Failed(const std::string& detail) {
    // The line names the server that failed, current_ at this point.
    std::vector<TNote> notes{Note(TNote::TKind::Failed, current_.server, detail)};
    if (!instead_) return End(std::move(notes));
    THop instead = *instead_;
    // Cleared before Begin so that a failure of the fallback itself ends the lookup.
    instead_.reset();
    notes.push_back(Note(TNote::TKind::Instead, instead.server));
    // Begin may still end here if the fallback's key was asked already or the hops are used up.
    return Begin(std::move(instead), std::move(notes));
}

// Once a server has answered, the query's server by the other protocol is no longer needed.
TStep TChain::Answered(std::optional<THop> referral, std::vector<TNote> notes) {
    instead_.reset();
    if (!referral) return End(std::move(notes));
    return Begin(std::move(*referral), std::move(notes));
}

std::string TChain::RdapBase() const {
    const auto kind = BootstrapKindFor(query_);
    std::string base = kind ? bootstrap_.BaseUrl(*kind, query_) : std::string();
    // A domain the bootstrap files leave out, or a query with no bootstrap kind, tries the extra
    // RDAP table and takes its first URL.
    if (base.empty() && query_.object == TRdapObject::Domain) {
        const auto extra = data_.rdapExtra.UrlsFor(query_.domain);
        if (!extra.empty()) base = extra.front();
    }
    return base;
}

std::string TChain::WhoisServer() const {
    switch (query_.object) {
    case TRdapObject::Domain: {
        const TTldEntry* tld = data_.tlds.ForDomain(query_.domain);
        return tld ? tld->whois : std::string();
    }
    case TRdapObject::Ip:
        return data_.numbers.ForAddress(query_.address);
    case TRdapObject::Autnum:
        return data_.numbers.ForAsn(query_.asn);
    default:
        // Other objects never get a whois server from the tables.
        return {};
    }
}

bool TChain::UnknownToTables() const {
    switch (query_.object) {
    case TRdapObject::Domain:
        // A listed TLD whose whois is empty returns false, so Start ends with NoService instead of
        // asking IANA.
        return data_.tlds.ForDomain(query_.domain) == nullptr;
    case TRdapObject::Ip:
    case TRdapObject::Autnum:
        return true; // IANA's answer names the registry of any block or number
    default:
        return false;
    }
}

// What goes out on port 43: a name in A-labels, an address as written back, "AS" and the number.
std::string TChain::QueryText() const {
    switch (query_.object) {
    case TRdapObject::Domain:
        return query_.domain;
    case TRdapObject::Ip:
        return query_.address.ToString();
    case TRdapObject::Autnum:
        return "AS" + std::to_string(query_.asn);
    default:
        return query_.handle;
    }
}

std::string TChain::Key(const THop& hop) {
    // The protocol prefix keeps the same host by RDAP and by whois apart. Port and path are
    // ignored, so whois.example.net on ports 43 and 4321 share one key.
    return (hop.rdap ? "rdap " : "whois ") + UrlHost(hop.server);
}

} // namespace lookup
