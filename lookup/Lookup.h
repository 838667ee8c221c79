#pragma once
// One lookup, from the run command to the lines, whichever protocol: which protocol and which
// server the query goes to, what the lookup waits for, whether the JSON itself was asked for, and
// what an RDAP answer shows. It needs no window and no socket: the window hands it the boxes'
// texts and what its clients report, and carries out each step it returns on the client socket,
// the HTTPS clients, the text view and the status bar. How a step reads to the user (status texts,
// messages) is the window's.
//
// What the server box's text asks for:
//   "https://..." (any letter case)  RDAP, with that address as the server's base URL
//   "rdap" (any letter case)         RDAP, the server taken from IANA's bootstrap files
//   anything else                    whois on port 43, the text being the server's name
// A port-43 lookup is the client socket's from then on: the query box's text is read when the
// connection is made (WhoisRequest), and the answer's lines are the window's.

#include "HttpClient.h"
#include "RdapBootstrapStore.h"
#include "RdapRender.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lookup {

enum class TServerKind { Whois, RdapBase, RdapBootstrap };

// `server` is the server box's text.
TServerKind KindOfServer(std::string_view server);

// Why a lookup cannot go on.
struct TFailure {
    enum class TKind {
        None,
        NoQuery,         // RDAP with nothing to ask
        BadAddress,      // `subject` is no IP address
        BadName,         // IDNA refuses the name `subject`; `detail` says why
        NoBootstrapFile, // no file of IANA's covers this kind of query (a handle without a tag)
        NotInRegistry,   // IANA's file has no entry for `subject`; `detail` is why no newer copy
                         // came, when one was asked for and did not
    };
    TKind kind = TKind::None;
    std::string subject; // Text: the query as typed, or the key IANA's file was asked for
    std::string detail;  // Text

    bool operator==(const TFailure&) const = default;
};

// An HTTPS request for the window's clients.
struct TRequest {
    std::string url; // UTF-8
    THttpHeaders headers;

    bool operator==(const TRequest&) const = default;
};

// What the window does next.
struct TStep {
    enum class TKind {
        None,  // nothing more
        Whois, // activate the client socket for `target`, a whois server's name, on port 43
        Rdap,  // get `request` with the RDAP client
        Wait,  // the lookup waits for IANA's file (the status says it is searching)
        Fail,  // the lookup ends: the status ends it if it was under way (`wasRunning`), and
               // `failure` goes to the error box
    };
    TKind kind = TKind::None;
    std::string target;
    TRequest request;
    TFailure failure;
    bool wasRunning = false;
    std::optional<TRequest> refresh; // ask IANA for a file with the bootstrap client, after the rest
    std::string unsaved; // a file error that cost the cache a new copy (Text), for the error box

    bool operator==(const TStep&) const = default;
};

class TLookup {
  public:
    explicit TLookup(TRdapBootstrapStore bootstrap);

    // The run command. `server` and `query` are the boxes' texts (Text). It abandons any lookup
    // under way: the window abandons its requests as well.
    TStep Run(const std::string& server, const std::string& query);
    // The bytes a port-43 lookup sends once connected, `query` being the query box's text then.
    std::string WhoisRequest(const std::string& query) const;
    // The RDAP client's answer, whatever its status, as lines for the view.
    std::vector<rdap::TRdapLine> RdapAnswered(const THttpResponse& response) const;

    // The bootstrap client's answer, or its failure (`why`, Text): the copy at hand is updated,
    // and a lookup that waited for it goes on.
    TStep BootstrapAnswered(const THttpResponse& response);
    TStep BootstrapFailed(const std::string& why);

    TRdapBootstrapStore& Bootstrap() { return bootstrap_; }
    // Seconds since 1970, for the day's check of IANA's files; tests set their own.
    std::function<std::int64_t()> Clock;

  private:
    TStep RdapStep(const std::string& server, const std::string& query);
    TStep FromBootstrap(const rdap::TRdapQuery& query, const std::string& typed);
    TStep Resume(const std::string& why, std::string unsaved);
    std::optional<TRequest> Refresh(rdap::TBootstrapKind kind);

    TRdapBootstrapStore bootstrap_;
    bool json_ = false;                       // the answer asked for is the JSON itself
    std::optional<rdap::TRdapQuery> pending_; // waits for IANA's file to choose its server
    std::optional<rdap::TBootstrapKind> refreshing_; // the file the bootstrap client gets
};

} // namespace lookup
