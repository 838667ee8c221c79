#pragma once
// A lookup that finds its servers itself ("auto" in the server box). The first server is the
// query's RDAP server when one is known (IANA's bootstrap files, then the servers they lack), with
// its whois server behind it; otherwise its whois server on port 43 (each TLD's, the regional
// registry's for an address or an AS number); a TLD or a number that no table knows is asked of
// whois.iana.org. Then the referrals each answer names are followed, registry before registrar,
// and when the first server fails, the other protocol's server is asked instead. Each hop's answer
// follows a line that names its server; a hop that fails leaves one line that says what failed,
// and every line before it stays. No server is asked twice, and no more than MaxHops in all.
//
// It decides only: the window connects, fetches and shows, and tells it how each hop went.

#include "LookupData.h"
#include "RdapBootstrapStore.h"
#include "RdapPrepared.h"
#include "Step.h"
#include "WhoisReferralScanner.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lookup {

inline constexpr int MaxHops = 4;
inline constexpr std::string_view IanaWhoisServer = "whois.iana.org";

// The lines of an RDAP answer, and what comes after it.
struct TRdapResult {
    std::vector<rdap::TRdapLine> lines;
    TStep next;
};

class TChain {
  public:
    // `query` is classified and has no problem; `typed` is how it was typed (Text, for messages).
    TChain(rdap::TRdapQuery query, std::string typed, const TLookupData& data,
           TRdapBootstrapStore& bootstrap);

    // The first hop, or the lookup's end or failure when no server is known.
    TStep Start();

    // A whois hop: the query line it sends once connected, each line of its answer (before it is
    // shown), the set its server answers in.
    std::string WhoisRequest();
    void WhoisLine(std::string_view line);
    TAnswerEncoding Encoding() const;
    // An error the socket reported: before the connection was made the hop has failed; after, the
    // disconnection that follows ends it as failed. `detail` says how (Text).
    TStep WhoisError(const std::string& detail);
    // The connection closed: the hop's answer is complete, unless an error ended it. Before the
    // connection was made it says nothing: the failure is reported next.
    TStep WhoisEnded();
    // A failure that ends the hop: no address for the name, a connect call that failed.
    TStep WhoisFailed(const std::string& detail);

    // 404 is an answer ("no such object"); any other error status is a failure of the server,
    // and its answer is not shown.
    static bool IsAnswer(int status);
    // An RDAP hop whose status is a failure; or the hop's answer, once its lines are prepared:
    // the referral it names is asked next.
    TStep RdapRefused(const THttpResponse& response);
    TStep RdapPrepared(const TRdapPrepared& prepared);
    TStep RdapFailed(const std::string& detail);

  private:
    struct THop {
        bool rdap = false;
        std::string server; // a whois server's name, or the URL of the object asked
        int port = 43;
    };

    // The hop as the next step, with `notes` first; the end when the server was asked before or
    // the hops are used up.
    TStep Begin(THop hop, std::vector<TNote> notes);
    TStep End(std::vector<TNote> notes) const;
    // The hop failed: a line says how, and the other protocol's server is asked, once.
    TStep Failed(const std::string& detail);
    // The hop's answer is complete: the referral it names is asked next.
    TStep Answered(std::optional<THop> referral, std::vector<TNote> notes);

    std::string RdapBase() const;
    std::string WhoisServer() const;
    // Whether no table knows the query's TLD or number, so that IANA is asked.
    bool UnknownToTables() const;
    std::string QueryText() const;
    static std::string Key(const THop& hop);

    rdap::TRdapQuery query_;
    std::string typed_;
    const TLookupData& data_;
    TRdapBootstrapStore& bootstrap_;

    THop current_;
    std::optional<THop> instead_; // the first server by the other protocol, until it is needed
    std::set<std::string> asked_;
    int hops_ = 0;
    bool connected_ = false;
    std::string failure_; // how a connected whois hop failed
    std::optional<TWhoisReferralScanner> scanner_;
};

} // namespace lookup
