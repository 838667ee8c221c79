#pragma once
// One lookup, from the run command to the lines, whichever protocol: which protocol and which
// server the query goes to, what the lookup waits for, whether the JSON itself was asked for, and
// what each answer shows and leads to. It needs no window and no socket: the window hands it the
// boxes' texts and what its clients report, and carries out each step it returns on the client
// socket, the HTTPS clients, the text view and the status bar.
//
// What the server box's text asks for:
//   "auto" (any letter case)         the lookup finds the servers itself (see Chain.h)
//   "https://..." (any letter case)  RDAP, with that address as the server's base URL
//   "rdap" (any letter case)         RDAP, the server taken from IANA's bootstrap files
//   anything else                    whois on port 43, the text being the server's name
// A port-43 lookup of a server the user names is the client socket's from then on: the query box's
// text is read when the connection is made (WhoisRequest), and failures go to the error box.

#include "Chain.h"
#include "LookupData.h"
#include "RdapBootstrapStore.h"
#include "RdapPrepared.h"
#include "Step.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lookup {

enum class TServerKind { Whois, RdapBase, RdapBootstrap, Auto };

// `server` is the server box's text.
TServerKind KindOfServer(std::string_view server);

class TLookup {
  public:
    TLookup(TRdapBootstrapStore bootstrap, TLookupData data);
    // The same with the data read when the lookup first needs them: the window's first paint need
    // not wait for the tables.
    TLookup(TRdapBootstrapStore bootstrap, std::function<TLookupData()> readData);
    // A lookup under way holds on to the lookup's data: it stays where it is.
    TLookup(const TLookup&) = delete;
    TLookup& operator=(const TLookup&) = delete;

    // The run command. `server` is the server box's text (Text), `query` the query box's as typed
    // (UTF-8). It abandons any lookup under way: the window abandons its requests as well.
    TStep Run(const std::string& server, const std::string& query);
    // True while the lookup finds its servers itself: its hops' failures are lines, not boxes.
    bool FindsServers() const { return chain_.has_value(); }
    // True while the lookup waits for IANA's file before it can ask a server.
    bool Waiting() const { return pending_.has_value(); }
    // The user stops the lookup: whatever it waited for or would have done next is forgotten.
    // The window closes its connection and abandons its request.
    void Stop();

    // A port-43 hop. The bytes it sends once connected: for a server the user named, the query
    // box's text then (`query`, UTF-8) as typed, in code page 932 when every character has a
    // code there, in UTF-8 otherwise. Each line of the answer, before it is shown; the set the
    // server answers in (however it was chosen); what the socket reports (`detail` is Text).
    std::string WhoisRequest(const std::string& query);
    void WhoisLine(std::string_view line);
    TAnswerEncoding AnswerEncoding() const;
    TStep WhoisError(const std::string& detail);
    TStep WhoisEnded();
    TStep WhoisFailed(const std::string& detail);

    // The RDAP client's answer, whatever its status, as lines for the view, and what follows; or
    // its failure (`detail`, Text), when the lookup finds its servers itself.
    TRdapResult RdapAnswered(const THttpResponse& response);
    TStep RdapFailed(const std::string& detail);
    // The same answer in steps, for one whose lines are prepared away from the window's thread:
    // the answer to prepare (PrepareRdapAnswer) with `body`, the response's, or nothing when it
    // shows no lines (RdapAnswered then says at once what follows); and what follows once the
    // prepared lines are shown.
    std::optional<rdap::TRdapAnswer> RdapToPrepare(const THttpResponse& response,
                                                   std::string body) const;
    TStep RdapPrepared(const TRdapPrepared& prepared);

    // The bootstrap client's answer, or its failure (`why`, Text): the copy at hand is updated,
    // and a lookup that waited for it goes on.
    TStep BootstrapAnswered(const THttpResponse& response);
    TStep BootstrapFailed(const std::string& why);

    TRdapBootstrapStore& Bootstrap() { return bootstrap_; }
    TLookupData& Data();
    // Seconds since 1970, for the day's check of IANA's files; tests set their own.
    std::function<std::int64_t()> Clock;

  private:
    TStep RdapStep(TServerKind kind, const std::string& server, const std::string& query);
    TStep FromBootstrap(const rdap::TRdapQuery& query, const std::string& typed);
    TStep Resume(const std::string& why, std::string unsaved);
    std::optional<TRequest> Refresh(rdap::TBootstrapKind kind);

    TRdapBootstrapStore bootstrap_;
    std::function<TLookupData()> readData_;
    std::optional<TLookupData> data_;
    std::optional<TChain> chain_;
    TAnswerEncoding named_ = TAnswerEncoding::Default; // the set of a whois server the user named
    bool json_ = false;                       // the answer asked for is the JSON itself
    std::optional<rdap::TRdapQuery> pending_; // waits for IANA's file to choose its server
    std::optional<rdap::TBootstrapKind> refreshing_; // the file the bootstrap client gets
};

} // namespace lookup
