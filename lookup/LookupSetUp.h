#pragma once
// What the lookup starts with in a program: IANA's bootstrap files, as installed beside the
// program's data and as cached for the user, the lookup's tables installed beside them, and the
// certificate authorities trusted beside the system's store. In a build with KELVANE_TEST_SEAMS
// (the tests' and the benchmarks' trees, never one for users) two variables of the environment
// serve tests and checks against servers of one's own: KELVANE_RDAP_BOOTSTRAP_DIR puts files of
// one's own in the place of IANA's (and nothing is fetched), KELVANE_TEST_CA_FILE names a PEM file
// to trust. Any other build reads neither.

#include "LookupData.h"
#include "RdapBootstrapStore.h"

#include <string>

namespace lookup {

// For the program whose executable file is `exeName`.
TRdapBootstrapStore BootstrapStoreFor(const std::string& exeName);

// The tables installed for the program whose executable file is `exeName`.
TLookupData LookupDataFor(const std::string& exeName);

// The PEM text to trust beside the system's store; empty for none (and for a file that does not
// read).
std::string ExtraTrustedCertificates();

} // namespace lookup
