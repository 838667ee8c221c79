#pragma once
// Where the lookup finds IANA's bootstrap files: a copy fetched from IANA in the user's cache
// folder when there is one that reads, otherwise the copy installed with the program. It keeps
// what it read of each file, and what the program knows of each fetched copy (its validators,
// when IANA was last asked), and takes IANA's answers in. Fetching is the window's; choosing a
// server from a file is the registry's (rdap/BootstrapRegistry.h).

#include "BootstrapRegistry.h"
#include "BootstrapState.h"
#include "HttpClient.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class TRdapBootstrapStore {
  public:
    // `installed` and `cache` are folders; an empty cache folder means none: nothing is fetched
    // or written.
    TRdapBootstrapStore(std::string installed, std::string cache);

    // The base URL for the query from the copy at hand; empty when no entry covers it or no copy
    // reads.
    std::string BaseUrl(rdap::TBootstrapKind kind, const rdap::TRdapQuery& query);
    // True when IANA should be asked for the file now (see TBootstrapState).
    bool NeedsCheck(rdap::TBootstrapKind kind, std::int64_t now);
    // The request that asks IANA for the file: its URL, and the validators of the copy at hand
    // when that copy is one fetched before and it reads.
    std::string FetchUrl(rdap::TBootstrapKind kind) const;
    THttpHeaders FetchHeaders(rdap::TBootstrapKind kind);

    // IANA's answer: a new file that reads replaces the copy at hand, "304 Not Modified" keeps it;
    // either counts as the day's check. Anything else counts as a failed attempt. The result is
    // empty, or the message of the file error that kept the new copy or what is known of it from
    // the cache folder: the new copy then serves all the same until the program ends.
    std::string Answered(rdap::TBootstrapKind kind, const THttpResponse& response,
                         std::int64_t now);
    std::string Failed(rdap::TBootstrapKind kind, std::int64_t now);

    // Where IANA keeps the files; tests point it at a server of their own.
    std::string IanaBase = "https://data.iana.org/rdap/";

  private:
    struct TFile {
        bool read = false; // the copies have been read (once; a new file from IANA replaces it)
        std::optional<rdap::TBootstrapRegistry> registry;
        bool fromCache = false; // the registry is the cached copy's
        std::optional<rdap::TBootstrapState> state;
    };

    TFile& File(rdap::TBootstrapKind kind);
    std::string CachedFile(rdap::TBootstrapKind kind) const;
    rdap::TBootstrapState& State(rdap::TBootstrapKind kind);
    const rdap::TBootstrapRegistry* Registry(rdap::TBootstrapKind kind);
    // Writes into the cache folder, made for the user alone; the file error's message, or empty.
    std::string Write(const std::string& path, const std::string& bytes) const;

    std::string installed_;
    std::string cache_;
    std::array<TFile, 5> files_;
};
