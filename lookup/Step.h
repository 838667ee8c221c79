#pragma once
// What the lookup tells the window to do next, and the lines it asks the window to put into the
// view between answers. How each reads to the user (status texts, messages, the lines' words) is
// the window's.

#include "HttpClient.h"

#include <optional>
#include <string>
#include <vector>

namespace lookup {

// Why a lookup cannot start, or go on.
struct TFailure {
    enum class TKind {
        None,
        NoQuery,         // nothing to ask an RDAP server
        NothingToFind,   // nothing to find the servers for
        BadAddress,      // `subject` is no IP address
        BadName,         // IDNA refuses the name `subject`; `detail` says why
        NoBootstrapFile, // no file of IANA's covers this kind of query (a handle without a tag)
        NotInRegistry,   // IANA's file has no entry for `subject`; `detail` is why no newer copy
                         // came, when one was asked for and did not
        NoServer,        // no server is known for `subject`, a handle
    };
    TKind kind = TKind::None;
    std::string subject; // Text: the query as typed, or the key IANA's file was asked for
    std::string detail;  // Text

    bool operator==(const TFailure&) const = default;
};

// A line the lookup puts into the view, before the answer of the hop it starts.
struct TNote {
    enum class TKind {
        Server,      // the answer that follows is `subject`'s: a whois server's name, an RDAP URL
        Failed,      // asking `subject` failed; `detail` says how (Text)
        Instead,     // `subject` (the query's server by the other protocol) is asked instead
        NotFollowed, // `subject` (an rwhois:// address) is named by the answer and not asked
        NoService,   // the registry of `subject` (".tld") runs neither whois nor RDAP; `detail` is
                     // its web address, when known
    };
    TKind kind = TKind::Server;
    std::string subject;
    std::string detail;

    bool operator==(const TNote&) const = default;
};

// An HTTPS request for the window's clients.
struct TRequest {
    std::string url; // UTF-8
    THttpHeaders headers;

    bool operator==(const TRequest&) const = default;
};

struct TStep {
    enum class TKind {
        None,  // nothing to do: the lookup waits for what it is waiting for
        Whois, // activate the client socket for `target`, a whois server's name, on `port`
        Rdap,  // get `request` with the RDAP client
        Wait,  // the lookup waits for IANA's file (the status says it is searching)
        End,   // the lookup has ended (the status says so)
        Fail,  // the lookup ends: the status ends it if it was under way (`wasRunning`), and
               // `failure` goes to the error box
    };
    TKind kind = TKind::None;
    std::string target;
    int port = 43;
    TRequest request;
    TFailure failure;
    bool wasRunning = false;
    std::vector<TNote> notes;        // to show first
    std::optional<TRequest> refresh; // ask IANA for a file with the bootstrap client, after the rest
    std::string unsaved; // a file error that cost the cache a new copy (Text), for the error box

    bool operator==(const TStep&) const = default;
};

} // namespace lookup
