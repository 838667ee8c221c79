#pragma once
// How long the client socket and the HTTPS client wait for a server before they give up on it. The
// values are set here and nowhere else; the socket and the client only hold a copy that a test may
// shorten.

#include <chrono>
#include <cstddef>
#include <string>

// One connection attempt to one address. The system sends a lost SYN again after 1, 3 and 7 s, so
// 15 s lets an attempt outlive three lost SYNs: a server that has not answered the fourth is taken
// for dead, and the name's next address is tried long before the system's own two minutes are up.
inline constexpr std::chrono::milliseconds ConnectTimeout = std::chrono::seconds(15);

// An established connection on which no byte arrives. Whois servers answer within seconds; some
// ask a registry behind them or slow down a busy client first and stay quiet for tens of seconds.
// A minute leaves them that room and still frees the client from a server that never answers.
// It counts from the last byte that arrived, so a slow answer that keeps coming is never cut.
inline constexpr std::chrono::milliseconds SilenceTimeout = std::chrono::seconds(60);

// A whole HTTPS request (an RDAP query, a fetch of IANA's files), from its start to the answer's
// last byte, every address and redirect included. An answer may be 16 MB; a slow line that carries 256 kbit/s
// delivers some 28 KB a second once the protocols take their share, so 16 MB take about 585 s.
// Ten minutes let such an answer arrive whole, and still free the lookup from a server that sends
// a byte just often enough to stay clear of the silence.
inline constexpr std::chrono::milliseconds RequestDeadline = std::chrono::minutes(10);

// The slowest answer a port-43 connection goes on receiving. Such an answer has no size limit, so a
// deadline would cut a long answer on a slow line; instead every minute of the connection, counted
// from its start, must bring at least 1 KB. A whois answer of a few kilobytes comes at once, so
// the rule only ends a server that trickles bytes to hold the connection.
inline constexpr std::chrono::milliseconds RateWindow = std::chrono::minutes(1);
inline constexpr std::size_t RateMinimum = 1024;

struct TSocketTimeouts {
    std::chrono::milliseconds Connect = ConnectTimeout;
    std::chrono::milliseconds Silence = SilenceTimeout;
    std::chrono::milliseconds Deadline = RequestDeadline; // the HTTPS client's
    std::chrono::milliseconds RateWindow = ::RateWindow;  // the client socket's, with RateMinimum
    std::size_t RateMinimum = ::RateMinimum;              // bytes in each RateWindow
};

// A time as a message gives it: whole seconds, or with tenths ("0.3") for a shortened one.
inline std::string SecondsText(std::chrono::milliseconds time) {
    const auto ms = time.count();
    if (ms % 1000 == 0) return std::to_string(ms / 1000);
    return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100);
}
