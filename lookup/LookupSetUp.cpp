#include "LookupSetUp.h"

#include "Exception.h"
#include "FileUtils.h"
#include "StandardFolders.h"

#include <cstdlib>

namespace lookup {

namespace {

// Only a build for tests has the seams: in any other, nothing in the environment can add trust or
// replace the program's data, and the variables' names are not even in the program.
#ifdef KELVANE_TEST_SEAMS
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
#define KELVANE_SEAM(name) Environment(name)
#else
#define KELVANE_SEAM(name) std::string()
#endif

} // namespace

// <prefix>/bin/Kelvane reads <prefix>/share/kelvane/rdap, in the build tree as where it is
// installed.
TRdapBootstrapStore BootstrapStoreFor(const std::string& exeName) {
    if (std::string own = KELVANE_SEAM("KELVANE_RDAP_BOOTSTRAP_DIR"); !own.empty())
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
    const std::string file = KELVANE_SEAM("KELVANE_TEST_CA_FILE");
    if (file.empty() || !FileExists(file)) return {};
    try {
        return ReadFileShared(file);
    } catch (const Exception&) {
        return {};
    }
}

} // namespace lookup
