#pragma once
// The body of an HTTP answer as it travels, turned back into the answer's own bytes: as they are,
// or inflated from gzip, the one coding the HTTPS client asks for. It holds at most `limit` bytes
// of the answer, however far a small body would inflate. It knows nothing of the connection.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class TContentDecoder {
  public:
    enum class TCoding { Identity, Gzip, Unknown };
    enum class TResult { Ok, Corrupt, TooLarge };

    // The coding a Content-Encoding header names: none or "identity" is the body as it is, "gzip"
    // (or its old name "x-gzip") is gzip; anything else, a list of codings too, is unknown.
    static TCoding CodingOf(std::string_view contentEncoding);

    TContentDecoder(TCoding coding, std::size_t limit);
    ~TContentDecoder();
    TContentDecoder(const TContentDecoder&) = delete;
    TContentDecoder& operator=(const TContentDecoder&) = delete;

    // Appends what `piece` decodes to to `body`. After Corrupt or TooLarge it takes nothing more.
    TResult Feed(std::string_view piece, std::string& body);
    // The body ended: a gzip stream cut short, or none at all, is corrupt.
    TResult Finish();

  private:
    struct TInflater; // zlib's stream
    TCoding coding_;
    std::size_t limit_;
    std::unique_ptr<TInflater> inflater_;
    bool inStream_ = false; // a gzip member has begun and not yet ended
    bool sawStream_ = false;
    TResult failed_ = TResult::Ok;
};
