/*
 * Turns a Content-Encoding header into a coding, then copies or inflates each arriving piece of
 * the body into the caller's string. For gzip, one zlib stream is reused for every member. Feed
 * takes the pieces in order and Finish is called once at the end. The first Corrupt or TooLarge is
 * kept in failed_ and returned by every later call.
 */
#include "ContentDecoder.h"

#include <algorithm>
#include <zlib.h>

namespace {

// ASCII-only folding: 'G' (71) plus 32 gives 'g' (103), so "GZIP" matches "gzip"; bytes outside A
// to Z, non-ASCII ones included, compare as they are.
bool SameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
           });
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

// ok records whether inflateInit2 succeeded, so inflateEnd runs only on an initialized stream, and
// Feed answers Corrupt otherwise.
struct TContentDecoder::TInflater {
    TInflater() { ok = inflateInit2(&stream, 15 + 16) == Z_OK; } // 16: gzip's wrapper only
    ~TInflater() {
        if (ok) inflateEnd(&stream);
    }
    z_stream stream{};
    bool ok = false;
};

TContentDecoder::TCoding TContentDecoder::CodingOf(std::string_view contentEncoding) {
    const std::string_view coding = Trimmed(contentEncoding);
    if (coding.empty() || SameNoCase(coding, "identity")) return TCoding::Identity;
    if (SameNoCase(coding, "gzip") || SameNoCase(coding, "x-gzip")) return TCoding::Gzip;
    return TCoding::Unknown;
}

TContentDecoder::TContentDecoder(TCoding coding, std::size_t limit)
    : coding_(coding), limit_(limit) {
    if (coding_ == TCoding::Gzip) inflater_ = std::make_unique<TInflater>();
}

TContentDecoder::~TContentDecoder() = default;

// gzip allows members one after another; each is inflated in turn. Output comes in pieces, so
// that a small body that would inflate to gigabytes stops at the limit.
TContentDecoder::TResult TContentDecoder::Feed(std::string_view piece, std::string& body) {
    if (failed_ != TResult::Ok) return failed_;
    if (coding_ != TCoding::Gzip) {
        if (body.size() + piece.size() > limit_) return failed_ = TResult::TooLarge;
        body.append(piece);
        return TResult::Ok;
    }
    if (!inflater_->ok) return failed_ = TResult::Corrupt;
    z_stream& z = inflater_->stream;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
    z.avail_in = static_cast<uInt>(piece.size()); // a piece of what arrived: far below 4 GB
    char out[64 * 1024];
    do {
        if (!inStream_) {
            if (z.avail_in == 0) break; // the member ended with what arrived
            // The first member uses the freshly initialized stream; each later one needs a reset.
            if (sawStream_ && inflateReset(&z) != Z_OK) return failed_ = TResult::Corrupt;
            inStream_ = sawStream_ = true;
        }
        const uInt before = z.avail_in;
        z.next_out = reinterpret_cast<Bytef*>(out);
        z.avail_out = sizeof out;
        const int result = inflate(&z, Z_NO_FLUSH);
        const std::size_t made = sizeof out - z.avail_out;
        // Z_BUF_ERROR only means no progress was possible here, so it is not treated as damage.
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
            return failed_ = TResult::Corrupt;
        // The check comes before the append, so body never passes limit_: with limit 100000 and
        // 90000 held, 20000 new bytes fail and are not added.
        if (body.size() + made > limit_) return failed_ = TResult::TooLarge;
        body.append(out, made);
        if (result == Z_STREAM_END) inStream_ = false;
        if (made == 0 && z.avail_in == before) break; // nothing more until more arrives
    } while (z.avail_in > 0 || z.avail_out == 0);
    return TResult::Ok;
}

TContentDecoder::TResult TContentDecoder::Finish() {
    if (failed_ != TResult::Ok) return failed_;
    if (coding_ == TCoding::Gzip && inStream_) return failed_ = TResult::Corrupt;
    return TResult::Ok;
}
