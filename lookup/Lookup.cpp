/*
 * Runs one lookup for the window. Run sorts the server box into a whois server, an https RDAP
 * base, the RDAP bootstrap or auto, and returns the first step. The window then reports each event
 * back through the Whois, Rdap and Bootstrap methods. For auto, a TChain holds the hop state and
 * most events pass to it; without one, a whois or RDAP answer just ends. Refreshes of IANA's files
 * run beside the lookup in refreshing_, and a query the file lacked waits in pending_ until
 * Resume.
 */
#include "Lookup.h"

#include "SjisText.h"
#include "Strings.h"
#include "Utf8Text.h"

#include <chrono>

using namespace rdap;

namespace lookup {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view head) {
    return text.size() >= head.size() && SameText(text.substr(0, head.size()), head);
}

TStep Failing(TFailure::TKind kind, std::string subject, std::string detail = {}) {
    TStep step;
    step.kind = TStep::TKind::Fail;
    step.failure = {kind, std::move(subject), std::move(detail)};
    return step;
}

TStep Fetching(std::string url) {
    TStep step;
    step.kind = TStep::TKind::Rdap;
    step.request.url = std::move(url);
    return step;
}

TStep Ending() {
    TStep step;
    step.kind = TStep::TKind::End;
    return step;
}

// What IANA's file was asked for, as a message names it.
std::string Key(const TRdapQuery& query) {
    switch (query.object) {
    case TRdapObject::Domain:
        // "example.com" gives ".com".
        return std::string(".").append(query.domain, query.domain.rfind('.') + 1);
    case TRdapObject::Ip:
        return query.address.ToString();
    case TRdapObject::Autnum:
        return "AS" + std::to_string(query.asn);
    default:
        return SjisText(query.handle);
    }
}

std::int64_t SecondsSince1970() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

TServerKind KindOfServer(std::string_view server) {
    if (StartsWithNoCase(server, "https://")) return TServerKind::RdapBase;
    if (SameText(server, "rdap")) return TServerKind::RdapBootstrap;
    if (SameText(server, "auto")) return TServerKind::Auto;
    return TServerKind::Whois;
}

TLookup::TLookup(TRdapBootstrapStore bootstrap, TLookupData data)
    : Clock(SecondsSince1970), bootstrap_(std::move(bootstrap)), data_(std::move(data)) {}

TLookup::TLookup(TRdapBootstrapStore bootstrap, std::function<TLookupData()> readData)
    : Clock(SecondsSince1970), bootstrap_(std::move(bootstrap)), readData_(std::move(readData)) {}

TLookupData& TLookup::Data() {
    // Reads the data on first use only; when constructed with data, readData_ is never called.
    if (!data_) data_ = readData_();
    return *data_;
}

TStep TLookup::Run(const std::string& server, const std::string& query) {
    // Clears the last lookup's chain, waiting query, json flag and encoding; refreshing_ stays, so
    // a refresh under way still matches its answer.
    pending_.reset();
    chain_.reset();
    json_ = false;
    named_ = TAnswerEncoding::Default;
    const TServerKind kind = KindOfServer(server);
    if (kind != TServerKind::Whois) return RdapStep(kind, server, query);
    named_ = Data().encodings.For(server);
    TStep step;
    step.kind = TStep::TKind::Whois;
    step.target = server;
    return step;
}

void TLookup::Stop() {
    pending_.reset();
    chain_.reset();
}

// A query for a server the user named goes out as typed: the server decides what it means.
std::string TLookup::WhoisRequest(const std::string& query) {
    if (chain_) return chain_->WhoisRequest();
    // When SjisText sets lacking, the query's own bytes go out instead of the converted text.
    bool lacking = false;
    const std::string text = SjisText(query, &lacking);
    return (lacking ? query : text) + "\r\n";
}

void TLookup::WhoisLine(std::string_view line) {
    if (chain_) chain_->WhoisLine(line);
}

TAnswerEncoding TLookup::AnswerEncoding() const {
    return chain_ ? chain_->Encoding() : named_;
}

TStep TLookup::WhoisError(const std::string& detail) {
    // With no chain, an error needs no step; the end comes through WhoisEnded or WhoisFailed.
    return chain_ ? chain_->WhoisError(detail) : TStep();
}

TStep TLookup::WhoisEnded() {
    return chain_ ? chain_->WhoisEnded() : Ending();
}

TStep TLookup::WhoisFailed(const std::string& detail) {
    return chain_ ? chain_->WhoisFailed(detail) : Ending();
}

TRdapResult TLookup::RdapAnswered(const THttpResponse& response) {
    std::optional<TRdapAnswer> answer = RdapToPrepare(response, response.Body);
    // A null answer only comes from RdapToPrepare when a chain exists, so chain_ is set here.
    if (!answer) return {{}, chain_->RdapRefused(response)};
    TRdapPrepared prepared = PrepareRdapAnswer(std::move(*answer));
    TStep next = RdapPrepared(prepared);
    return {std::move(prepared.lines), std::move(next)};
}

std::optional<TRdapAnswer> TLookup::RdapToPrepare(const THttpResponse& response,
                                                  std::string body) const {
    // With no chain every status is shown, such as the body of a 500 from a named RDAP base.
    if (chain_ && !TChain::IsAnswer(response.Status)) return std::nullopt;
    return TRdapAnswer{response.Status, response.Reason, response.Header("Retry-After"),
                       std::move(body), json_};
}

TStep TLookup::RdapPrepared(const TRdapPrepared& prepared) {
    return chain_ ? chain_->RdapPrepared(prepared) : Ending();
}

TStep TLookup::RdapFailed(const std::string& detail) {
    return chain_ ? chain_->RdapFailed(detail) : Ending();
}

TStep TLookup::RdapStep(TServerKind kind, const std::string& server, const std::string& utf8) {
    const TRdapQuery query = ClassifyRdapQuery(utf8);
    const std::string typed = SjisText(utf8);
    switch (query.problem) {
    case TQueryProblem::Empty:
        // The same empty query is NothingToFind for auto and NoQuery for the other RDAP kinds.
        return Failing(kind == TServerKind::Auto ? TFailure::TKind::NothingToFind
                                                 : TFailure::TKind::NoQuery,
                       {});
    case TQueryProblem::BadAddress:
        return Failing(TFailure::TKind::BadAddress, typed);
    case TQueryProblem::BadName:
        return Failing(TFailure::TKind::BadName, typed, query.reason);
    case TQueryProblem::None:
        break;
    }
    json_ = query.json;
    // The server text is converted from CP932 to UTF-8 before the URL is built.
    if (kind == TServerKind::RdapBase) return Fetching(RdapUrl(Cp932ToUtf8(server), query));
    if (kind == TServerKind::RdapBootstrap) return FromBootstrap(query, typed);
    // The copy of IANA's file at hand serves; a newer one is fetched for the next lookups.
    chain_.emplace(query, typed, Data(), bootstrap_);
    TStep step = chain_->Start();
    // A failed start leaves no chain, so later callbacks take the no-chain paths.
    if (step.kind == TStep::TKind::Fail) chain_.reset();
    const auto file = BootstrapKindFor(query);
    // A refresh rides along only on a step that did not fail, and only when the file is due for a
    // check.
    if (file && step.kind != TStep::TKind::Fail && bootstrap_.NeedsCheck(*file, Clock()))
        step.refresh = Refresh(*file);
    return step;
}

// The copy of IANA's file at hand serves while the day's copy is fetched; a query it has no
// entry for waits for the day's copy, which may be newer than the registry it lacks.
TStep TLookup::FromBootstrap(const TRdapQuery& query, const std::string& typed) {
    const auto kind = BootstrapKindFor(query);
    if (!kind) return Failing(TFailure::TKind::NoBootstrapFile, typed);
    const std::string base = bootstrap_.BaseUrl(*kind, query);
    const bool due = bootstrap_.NeedsCheck(*kind, Clock());
    if (!base.empty()) {
        TStep step = Fetching(RdapUrl(base, query));
        if (due) step.refresh = Refresh(*kind);
        return step;
    }
    // The copy is current, so a missing entry is final.
    if (!due) return Failing(TFailure::TKind::NotInRegistry, Key(query));
    // Resume picks this query up when the refresh answers or fails.
    pending_ = query;
    TStep step;
    step.kind = TStep::TKind::Wait;
    step.refresh = Refresh(*kind);
    return step;
}

// A refresh of the same file under way serves; one of another file gives way.
std::optional<TRequest> TLookup::Refresh(TBootstrapKind kind) {
    if (refreshing_ == kind) return std::nullopt;
    refreshing_ = kind;
    return TRequest{bootstrap_.FetchUrl(kind), bootstrap_.FetchHeaders(kind)};
}

TStep TLookup::BootstrapAnswered(const THttpResponse& response) {
    // With no refresh on record, the answer changes nothing.
    if (!refreshing_) return {};
    const TBootstrapKind kind = *refreshing_;
    refreshing_.reset();
    std::string unsaved = bootstrap_.Answered(kind, response, Clock());
    // A 200 or 304 gives no reason; a 503 gives "HTTP 503" as the reason a waiting query fails.
    const bool fresh = response.Status == 200 || response.Status == 304;
    return Resume(fresh ? std::string() : "HTTP " + std::to_string(response.Status),
                  std::move(unsaved));
}

TStep TLookup::BootstrapFailed(const std::string& why) {
    if (!refreshing_) return {};
    const TBootstrapKind kind = *refreshing_;
    refreshing_.reset();
    return Resume(why, bootstrap_.Failed(kind, Clock()));
}

// The lookup that waited for IANA's file goes on with whatever copy is now at hand. `why` says
// why IANA gave none, when it did not.
TStep TLookup::Resume(const std::string& why, std::string unsaved) {
    TStep step;
    if (pending_) {
        const TRdapQuery query = *pending_;
        pending_.reset();
        // pending_ is set only after FromBootstrap found a kind, so the dereference holds.
        const std::string base = bootstrap_.BaseUrl(*BootstrapKindFor(query), query);
        if (!base.empty()) {
            step = Fetching(RdapUrl(base, query));
        } else {
            step = Failing(TFailure::TKind::NotInRegistry, Key(query), why);
            // Marks this failure with wasRunning, which failures returned straight from Run do not
            // set.
            step.wasRunning = true;
        }
    }
    // unsaved is attached even when no query waited; then it is all the step carries.
    step.unsaved = std::move(unsaved);
    return step;
}

} // namespace lookup
