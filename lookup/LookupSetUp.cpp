#include "LookupSetUp.h"

#include "Exception.h"
#include "FileUtils.h"
#include "StandardFolders.h"

#include <cstdlib>

namespace lookup {

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

// <prefix>/bin/Kelvane reads <prefix>/share/kelvane/rdap, in the build tree as where it is
// installed.
TRdapBootstrapStore BootstrapStoreFor(const std::string& exeName) {
    if (std::string own = Environment("KELVANE_RDAP_BOOTSTRAP_DIR"); !own.empty())
        return TRdapBootstrapStore(std::move(own), {});
    std::string cache = UserCacheFolder();
    if (!cache.empty()) cache += "/rdap";
    return TRdapBootstrapStore(ExtractFilePath(exeName) + "../share/kelvane/rdap",
                               std::move(cache));
}

TLookupData LookupDataFor(const std::string& exeName) {
    return LoadLookupData(ExtractFilePath(exeName) + "../share/kelvane/lookup");
}

std::string ExtraTrustedCertificates() {
    const std::string file = Environment("KELVANE_TEST_CA_FILE");
    if (file.empty() || !FileExists(file)) return {};
    try {
        return ReadFileShared(file);
    } catch (const Exception&) {
        return {};
    }
}

} // namespace lookup
