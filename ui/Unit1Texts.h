#pragma once
// The main window's own status texts and messages, each written once, as UTF-8 literals (SjisText
// turns one into Text where it is shown). "%s" stands for what a message names. Captions and
// hints are settings of the form description.

#include <string_view>

namespace Unit1Texts {

// The status bar, stage by stage.
inline constexpr std::string_view Searching = "サーバーを検索中";
inline constexpr std::string_view Connected = "Connected "; // the peer's address follows
inline constexpr std::string_view Disconnected = "Disconneted";
inline constexpr std::string_view ErrorStatus = "エラーが発生しました。ErrorCode="; // the code follows
inline constexpr std::string_view Stopped = "中止しました";

// The lines that say what an RDAP answer's body is, when it is not shown as read.
inline constexpr std::string_view NotJsonNote =
    "※ 応答は JSON ではありません。受け取ったとおりに表示します。";
inline constexpr std::string_view NotRdapNote =
    "※ 応答は RDAP のオブジェクトではありません。受け取ったとおりに表示します。";
inline constexpr std::string_view EmptyNote = "※ 応答は空でした。";
inline constexpr std::string_view CutNote =
    "※ 応答が大きすぎるため、ここから先は表示しません。";

// Why a lookup cannot start, or go on.
inline constexpr std::string_view NoRdapQuery = "RDAP で調べる検索データがありません";
inline constexpr std::string_view NothingToFind = "検索データがありません";
inline constexpr std::string_view NoServer =
    "%s を調べるサーバーが分かりません。サーバー欄にサーバーの名前を入れてください";
inline constexpr std::string_view BadAddress = "%s は IP アドレスとして正しくありません";
inline constexpr std::string_view BadName = "%s はドメイン名として使えません (%s)";
inline constexpr std::string_view NoBootstrapFile =
    "%s の RDAP サーバーは IANA の登録簿から決められません。サーバー欄に https:// で始まる RDAP "
    "サーバーのアドレスを入れてください";
inline constexpr std::string_view NotInRegistry = "%s の RDAP サーバーは IANA の登録簿にありません";
inline constexpr std::string_view RegistryNotRefreshed = " (登録簿を更新できません: %s)";

// The question before the query history is emptied.
inline constexpr std::string_view ClearHistoryQuestion = "検索の履歴をすべて消去しますか?";

// The line that ends a lookup the user stopped.
inline constexpr std::string_view StoppedLine = "※ 中止しました";
// The line that ends an answer whose connection the client socket ended itself.
inline constexpr std::string_view CutOffLine = "※ 接続を切りました: %s";

// The lines a lookup that finds its servers itself puts between the answers.
inline constexpr std::string_view ServerLine = "【%s】"; // the answer that follows is its
inline constexpr std::string_view FailedLine = "※ %s に問い合わせできません: %s";
inline constexpr std::string_view InsteadLine = "※ 代わりに %s に問い合わせます";
inline constexpr std::string_view NotFollowedLine =
    "※ 続きは %s にありますが、rwhois のサーバーには問い合わせません";
inline constexpr std::string_view NoServiceLine =
    "※ %s のレジストリは whois も RDAP も提供していません";
inline constexpr std::string_view NoServiceWebLine =
    "※ %s のレジストリは whois も RDAP も提供していません。登録情報は %s で調べられます";

} // namespace Unit1Texts
