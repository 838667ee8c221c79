#pragma once
// Watches the lines of one port-43 answer and says which server it refers the query to:
//   "refer: HOST"                         IANA's answer names the registry's server;
//   "Registrar WHOIS Server: HOST"        a thin registry names the registrar's server (in the
//                                         first domain record only: one that "Domain Name:" opens);
//   "ReferralServer: whois://HOST[:PORT]" ARIN names another registry's server;
//   "ReferralServer: rwhois://HOST[:PORT]" ARIN names an rwhois server: reported, not followed;
//   an APNIC answer whose first resource object (inetnum, inet6num, aut-num, as-block) is kept by
//   JPNIC ("mnt-by: MAINT-JPNIC" or "mnt-lower: MAINT-JPNIC") refers to whois.nic.ad.jp.
// Keys are read in any letter case with blanks around them. The first referral found counts; a
// value that is empty, holds what no host name holds, names a URL of another form (another
// scheme, a user part, a path) or names the server asked is no referral. Whether to follow it
// (never the same server twice, at most four hops) is the lookup's.

#include <string>
#include <string_view>

namespace lookup {

enum class TReferralKind { None, Whois, Rwhois };

struct TWhoisReferral {
    TReferralKind kind = TReferralKind::None;
    std::string host; // lower case; empty for None
    int port = 43;    // 4321 for an rwhois referral that names no port

    bool operator==(const TWhoisReferral&) const = default;
};

class TWhoisReferralScanner {
  public:
    // `host` is the server whose answer is read (any letter case).
    explicit TWhoisReferralScanner(std::string_view host);

    // One line of the answer as the server sent it, without its LF (a CR before it is dropped).
    void Feed(std::string_view line);
    // The referral found in the lines so far.
    const TWhoisReferral& Referral() const { return referral_; }

  private:
    void WatchRegistrarRecord(std::string_view key, std::string_view value);
    void WatchApnicObject(std::string_view line, std::string_view key, std::string_view value);
    void Take(std::string_view value);

    std::string host_;
    bool apnic_ = false;
    TWhoisReferral referral_;
    int domainRecords_ = 0; // "Domain Name:" lines seen
    bool inObject_ = false; // an RPSL object's lines are being read
    bool resourceObjectSeen_ = false;
    bool inResourceObject_ = false;
};

} // namespace lookup
