#include "DomainName.h"

#include <cstdlib>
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

} // namespace

TDomainName DomainToAscii(std::string_view utf8) {
    TDomainName name;
    // libidn2 reads a C string: a zero byte would end the name early.
    if (utf8.find('\0') != std::string_view::npos) return name;
    char* converted = nullptr;
    const int rc = idn2_to_ascii_8z(std::string(utf8).c_str(), &converted,
                                    IDN2_NFC_INPUT | IDN2_NONTRANSITIONAL);
    const std::unique_ptr<char, decltype(&std::free)> owned(converted, &std::free);
    if (rc != IDN2_OK) {
        name.outcome = TDomainName::TOutcome::Refused;
        name.reason = idn2_strerror(rc);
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
