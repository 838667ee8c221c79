/*
 * Keeps one slot per bootstrap kind holding a lazily read registry and a lazily parsed record of
 * the last check. BaseUrl and FetchHeaders force the read; Answered and Failed update the record
 * and write it, and a new file, into the cache folder. With no cache folder, NeedsCheck is false
 * and Answered and Failed change nothing and return empty.
 */
#include "RdapBootstrapStore.h"

#include "Exception.h"
#include "FileUtils.h"

using namespace rdap;

namespace {

// An empty folder gives an empty path, which ReadIfThere treats as missing; a folder ending in '/'
// gets no second slash.
std::string InFolder(const std::string& folder, const std::string& name) {
    if (folder.empty()) return {};
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The file's bytes; empty when it is missing or cannot be read.
std::string ReadIfThere(const std::string& path) {
    if (path.empty() || !FileExists(path)) return {};
    try {
        return ReadFileShared(path);
    } catch (const Exception&) {
        return {};
    }
}

} // namespace

TRdapBootstrapStore::TRdapBootstrapStore(std::string installed, std::string cache)
    : installed_(std::move(installed)), cache_(std::move(cache)) {}

std::string TRdapBootstrapStore::BaseUrl(TBootstrapKind kind, const TRdapQuery& query) {
    const TBootstrapRegistry* registry = Registry(kind);
    return registry ? registry->BaseUrlFor(query) : std::string();
}

bool TRdapBootstrapStore::NeedsCheck(TBootstrapKind kind, std::int64_t now) {
    return !cache_.empty() && State(kind).NeedsCheck(now);
}

std::string TRdapBootstrapStore::FetchUrl(TBootstrapKind kind) const {
    return IanaBase + BootstrapFileName(kind);
}

// Validators go only with a fetched copy that reads: IANA's "304" must not keep a broken one.
THttpHeaders TRdapBootstrapStore::FetchHeaders(TBootstrapKind kind) {
    // Forces the read so that fromCache is settled before it is tested.
    Registry(kind);
    if (!File(kind).fromCache) return {};
    return State(kind).ConditionalHeaders();
}

std::string TRdapBootstrapStore::Answered(TBootstrapKind kind, const THttpResponse& response,
                                          std::int64_t now) {
    if (cache_.empty()) return {};
    std::string unsaved;
    TBootstrapState& state = State(kind);
    if (response.Status == 200) {
        auto registry = TBootstrapRegistry::Parse(kind, response.Body);
        // A 200 whose body does not parse counts as a failed attempt and leaves the copy at hand
        // as it was.
        if (!registry) return Failed(kind, now);
        unsaved = Write(CachedFile(kind), response.Body);
        TFile& file = File(kind);
        file.read = true;
        file.registry = std::move(registry);
        // If the write failed, the new registry serves anyway but is not counted as cached and
        // keeps no validators, so the next fetch asks unconditionally.
        file.fromCache = unsaved.empty();
        state.etag = unsaved.empty() ? response.Header("ETag") : std::string();
        state.lastModified = unsaved.empty() ? response.Header("Last-Modified") : std::string();
    } else if (response.Status != 304) {
        return Failed(kind, now);
    }
    // A parsed 200 and a 304 both reach here: the check is done and an earlier failure is cleared.
    state.checkedAt = now;
    state.failedAt = 0;
    const std::string stateUnsaved = Write(CachedFile(kind) + ".state", state.Serialize());
    // The file's write error, if any, is reported instead of the state file's.
    return unsaved.empty() ? stateUnsaved : unsaved;
}

std::string TRdapBootstrapStore::Failed(TBootstrapKind kind, std::int64_t now) {
    if (cache_.empty()) return {};
    TBootstrapState& state = State(kind);
    state.failedAt = now;
    return Write(CachedFile(kind) + ".state", state.Serialize());
}

TRdapBootstrapStore::TFile& TRdapBootstrapStore::File(TBootstrapKind kind) {
    return files_[static_cast<std::size_t>(kind)];
}

std::string TRdapBootstrapStore::CachedFile(TBootstrapKind kind) const {
    return InFolder(cache_, BootstrapFileName(kind));
}

TBootstrapState& TRdapBootstrapStore::State(TBootstrapKind kind) {
    std::optional<TBootstrapState>& state = File(kind).state;
    // Parsed once and kept; with no cache folder the state starts empty.
    if (!state) {
        const std::string file = CachedFile(kind);
        state = file.empty() ? TBootstrapState()
                             : TBootstrapState::Parse(ReadIfThere(file + ".state"));
    }
    return *state;
}

const TBootstrapRegistry* TRdapBootstrapStore::Registry(TBootstrapKind kind) {
    TFile& file = File(kind);
    // Marked before parsing, so a kind whose copies read nowhere is not read again on each call.
    if (!file.read) {
        file.read = true;
        file.registry = TBootstrapRegistry::Parse(kind, ReadIfThere(CachedFile(kind)));
        // Decided before the fallback, so the installed copy never counts as fetched.
        file.fromCache = file.registry.has_value();
        if (!file.registry)
            file.registry = TBootstrapRegistry::Parse(
                kind, ReadIfThere(InFolder(installed_, BootstrapFileName(kind))));
    }
    return file.registry ? &*file.registry : nullptr;
}

std::string TRdapBootstrapStore::Write(const std::string& path, const std::string& bytes) const {
    // The folder is made before each write, so the first write into a fresh cache folder finds it.
    ForceDirectories(cache_);
    try {
        WriteFileReplacing(path, bytes);
        return {};
    } catch (const Exception& e) {
        return e.Message();
    }
}
