#pragma once
// A domain name as typed, turned into the ASCII form that whois and RDAP servers and IANA's
// bootstrap files know. The conversion is libidn2's: IDNA 2008 with the UTS #46 mapping,
// non-transitional, after normalisation to NFC. So full- and half-width forms become their usual
// forms (ｶﾞｲﾄﾞ becomes ガイド), capitals become small letters, the ideographic and full-width full
// stops separate labels, a name typed in decomposed form is composed, and labels with other than
// ASCII become A-labels ("xn--" and Punycode). What it leaves is then held to a host name's rules:
// letters, digits and "-" (not at either end of a label), labels of 1 to 63 bytes, 253 bytes in
// all. libidn2 is loaded at the first conversion; where it cannot be, every name is refused with
// the system's reason.

#include <string>
#include <string_view>

namespace rdap {

struct TDomainName {
    enum class TOutcome {
        Name,    // `ascii` holds the name, without a final dot
        Refused, // IDNA refuses it; `reason` says why, in libidn2's words
        NoName,  // it converts, but is no host name (an empty label, a "_", a blank...)
    };
    TOutcome outcome = TOutcome::NoName;
    std::string ascii;
    std::string reason;
};

// `utf8` is the name as typed; bytes that are no UTF-8 are refused.
TDomainName DomainToAscii(std::string_view utf8);

} // namespace rdap
