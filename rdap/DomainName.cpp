#include "DomainName.h"

#include <cstdlib>
#include <dlfcn.h>
#include <idn2.h>
#include <memory>

namespace rdap {

namespace {

bool IsLdh(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

bool IsHostName(std::string_view name) {
    if (name.empty() || name.size() > 253) return false;
    for (std::size_t start = 0;;) {
        std::size_t end = name.find('.', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view label = name.substr(start, end - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        for (const char c : label)
            if (!IsLdh(c)) return false;
        if (end == name.size()) return true;
        start = end + 1;
    }
}

// libidn2 is loaded at the first conversion rather than with the program: a start that converts
// no name then maps neither it nor libunistring, which it pulls in. Loaded once, and kept.
struct TIdn2 {
    decltype(&idn2_to_ascii_8z) toAscii = nullptr;
    decltype(&idn2_strerror) strerror = nullptr;
    std::string error; // the system's words when it could not be loaded
};

const TIdn2& Idn2() {
    static const TIdn2 idn2 = [] {
        TIdn2 loaded;
        if (void* library = dlopen("libidn2.so.0", RTLD_NOW | RTLD_LOCAL)) {
            loaded.toAscii =
                reinterpret_cast<decltype(loaded.toAscii)>(dlsym(library, "idn2_to_ascii_8z"));
            loaded.strerror =
                reinterpret_cast<decltype(loaded.strerror)>(dlsym(library, "idn2_strerror"));
        }
        if (!loaded.toAscii || !loaded.strerror) {
            const char* error = dlerror();
            loaded.toAscii = nullptr;
            loaded.error = error ? error : "libidn2.so.0";
        }
        return loaded;
    }();
    return idn2;
}

} // namespace

TDomainName DomainToAscii(std::string_view utf8) {
    TDomainName name;
    // libidn2 reads a C string: a zero byte would end the name early.
    if (utf8.find('\0') != std::string_view::npos) return name;
    const TIdn2& idn2 = Idn2();
    if (!idn2.toAscii) {
        name.outcome = TDomainName::TOutcome::Refused;
        name.reason = idn2.error;
        return name;
    }
    char* converted = nullptr;
    const int rc =
        idn2.toAscii(std::string(utf8).c_str(), &converted, IDN2_NFC_INPUT | IDN2_NONTRANSITIONAL);
    const std::unique_ptr<char, decltype(&std::free)> owned(converted, &std::free);
    if (rc != IDN2_OK) {
        name.outcome = TDomainName::TOutcome::Refused;
        name.reason = idn2.strerror(rc);
        return name;
    }
    std::string_view ascii(converted);
    if (ascii.size() > 1 && ascii.back() == '.') ascii.remove_suffix(1); // the root's dot
    if (!IsHostName(ascii)) return name;
    name.outcome = TDomainName::TOutcome::Name;
    name.ascii = ascii;
    return name;
}

} // namespace rdap
