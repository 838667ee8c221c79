// The floor of the lookup benchmark: the same converted text put into a fresh text view of the
// same size and font in one edit, until it has been painted with the caret at the end.
// Prints the time, the peak resident memory and the lines shown.
//   view_floor_bench answer <MB>       the whois-like answer, word wrap as in the main window
//   view_floor_bench flood <MB>        short lines
//   view_floor_bench long <KB>         one line without a blank, wrapped anywhere
//   view_floor_bench rdap <networks>   the lines an RDAP entity of that many networks renders as
//                                      (rdap_bench entity); also the fastest of five reads of
//                                      the answer by simdjson's DOM parser (parse_ms)
//
// The peak memory is the view's alone. The answer is made and converted in a child process, as
// the lookup's answer is made in its server's; only the screen text comes back, into pages mapped
// for it, apart from the allocator. The peak is started afresh (VmHWM) once the window is shown,
// and the text goes into the view in pieces of whole lines within one edit, each piece's pages
// given back as soon as the view holds its own copy: the text is held about once, as in the
// lookup, rather than twice.

#include "Application.h"
#include "BenchSupport.h"
#include "Cp932.h"
#include "JisToSjis.h"
#include "RdapAnswer.h"
#include "RdapRender.h"
#include "ReceiveLines.h"
#include "ScreenGraphics.h"
#include "SjisText.h"
#include "ViewLine.h"
#include "WhoisAnswer.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <simdjson.h>
#include <sys/mman.h>

namespace {

// The screen text of the answer as the view shows it: a first line "Kelvane", then each line of
// the answer converted, without its CR, each followed by a line break.
QString ScreenText(const std::string& answer) {
    QString screen = QStringLiteral("Kelvane\n");
    std::string buffer;
    CutLines(buffer, answer, [&](std::string line) {
        line = JisToSjisLine(std::move(line));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        screen += Cp932ToScreen(line);
        screen += QChar(u'\n');
    });
    if (!buffer.empty()) screen += Cp932ToScreen(buffer) + QChar(u'\n');
    return screen;
}

// The RDAP answer's rendered lines after "Kelvane", each read as the view reads it.
QString RdapScreenText(const std::string& answer) {
    QString screen = QStringLiteral("Kelvane");
    for (const rdap::TRdapLine& line : rdap::RenderRdapAnswer({200, "OK", "", answer})) {
        screen += QChar(u'\n');
        screen += Utf8LineToViewLine(line.text).screen;
    }
    return screen;
}

// The fastest of five reads of `answer` by simdjson's DOM parser, its quickest whole read: the
// parser kept from one read to the next, the text padded beforehand.
double FastestParseMs(const std::string& answer) {
    const simdjson::padded_string text(answer);
    simdjson::dom::parser parser;
    double best = 1e9;
    for (int k = 0; k < 5; ++k) {
        const double start = NowMs();
        const auto document = parser.parse(text);
        const double ms = NowMs() - start;
        if (document.error()) return -1;
        best = std::min(best, ms);
    }
    return best;
}

bool ReadAll(int fd, void* to, std::size_t bytes) {
    auto* at = static_cast<char*>(to);
    while (bytes > 0) {
        const ssize_t got = read(fd, at, bytes);
        if (got <= 0) return false;
        at += got;
        bytes -= static_cast<std::size_t>(got);
    }
    return true;
}

bool WriteAll(int fd, const void* from, std::size_t bytes) {
    const auto* at = static_cast<const char*>(from);
    while (bytes > 0) {
        const ssize_t put = write(fd, at, bytes);
        if (put <= 0) return false;
        at += put;
        bytes -= static_cast<std::size_t>(put);
    }
    return true;
}

// The screen text of an answer, made in a child process (forked before any thread starts) and
// held in pages mapped for it alone, which are given back piece by piece.
class ScreenCopy {
  public:
    explicit ScreenCopy(const std::function<QString()>& make) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return;
        const pid_t pid = fork();
        if (pid == 0) {
            close(pipeEnds[0]);
            const QString screen = make();
            const std::uint64_t size = static_cast<std::uint64_t>(screen.size());
            const bool sent = WriteAll(pipeEnds[1], &size, sizeof size) &&
                              WriteAll(pipeEnds[1], screen.utf16(), size * sizeof(char16_t));
            _exit(sent ? 0 : 1);
        }
        close(pipeEnds[1]);
        std::uint64_t size = 0;
        if (pid > 0 && ReadAll(pipeEnds[0], &size, sizeof size) && size > 0) {
            bytes_ = size * sizeof(char16_t);
            void* pages = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                               -1, 0);
            if (pages != MAP_FAILED) {
                data_ = static_cast<char16_t*>(pages);
                if (ReadAll(pipeEnds[0], data_, bytes_)) size_ = size;
            }
        }
        close(pipeEnds[0]);
        if (pid > 0) waitpid(pid, nullptr, 0);
    }
    ~ScreenCopy() {
        if (data_) munmap(data_, bytes_);
    }
    ScreenCopy(const ScreenCopy&) = delete;
    ScreenCopy& operator=(const ScreenCopy&) = delete;

    std::size_t Size() const { return size_; } // UTF-16 units; 0 when the child failed
    const char16_t* Data() const { return data_; }
    // Gives back the whole pages below unit `end`, which nothing reads again.
    void DropBefore(std::size_t end) {
        static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        const std::size_t until = end * sizeof(char16_t) / page * page;
        if (until <= dropped_) return;
        madvise(reinterpret_cast<char*>(data_) + dropped_, until - dropped_, MADV_DONTNEED);
        dropped_ = until;
    }

  private:
    char16_t* data_ = nullptr;
    std::size_t bytes_ = 0;   // mapped
    std::size_t size_ = 0;    // units read
    std::size_t dropped_ = 0; // bytes given back from the start
};

// Puts the text into the document at its end in one edit, in pieces of whole lines of at least
// `piece` units, giving back each piece's pages once the document holds it.
void InsertInPieces(QTextDocument* document, ScreenCopy& text, std::size_t piece) {
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    for (std::size_t at = 0; at < text.Size();) {
        std::size_t end = std::min(text.Size(), at + piece);
        while (end < text.Size() && text.Data()[end - 1] != u'\n')
            ++end;
        cursor.insertText(QString::fromRawData(reinterpret_cast<const QChar*>(text.Data() + at),
                                               static_cast<qsizetype>(end - at)));
        text.DropBefore(end);
        at = end;
    }
    cursor.endEditBlock();
}

} // namespace

int main(int argc, char** argv) {
    const BenchArgs args = ParseArgs(argc, argv);
    if (args.n == 0 || (args.mode != "answer" && args.mode != "flood" && args.mode != "long" &&
                        args.mode != "rdap")) {
        std::fprintf(stderr,
                     "usage: view_floor_bench answer|flood <MB> | long <KB> | rdap <networks>\n");
        return 2;
    }
    double parseMs = 0;
    if (args.mode == "rdap") parseMs = FastestParseMs(MakeRdapEntity(args.n));
    ScreenCopy screen([&] {
        if (args.mode == "rdap") return RdapScreenText(MakeRdapEntity(args.n));
        return ScreenText(args.mode == "answer"  ? MakeWhoisAnswer(args.n << 20)
                          : args.mode == "flood" ? MakeFloodAnswer(args.n << 20)
                                                 : MakeLongLine(args.n << 10));
    });
    if (screen.Size() == 0) {
        std::fprintf(stderr, "view_floor_bench: the screen text could not be made\n");
        return 1;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    TApplication app(argc, argv);

    QPlainTextEdit view;
    view.setTabChangesFocus(true);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    if (args.mode == "long") view.setWordWrapMode(QTextOption::WrapAnywhere);
    view.setFont(
        FontOnScreen({SjisText("ＭＳ Ｐゴシック"), -12, {}, clWindowText, SHIFTJIS_CHARSET}));
    view.resize(477, 256);
    view.show();
    PaintCount paints(view.viewport());
    RunUntil([&] { return paints.Count() > 0; });
    if (!ResetPeakRss()) {
        std::fprintf(stderr, "view_floor_bench: the peak memory could not be started afresh\n");
        return 1;
    }

    const double start = NowMs();
    const double cpuStart = CpuMs();
    InsertInPieces(view.document(), screen, std::size_t{1} << 18);
    view.moveCursor(QTextCursor::End);
    const int before = paints.Count();
    RunUntil([&] { return paints.Count() > before; });
    const double ms = NowMs() - start;
    const double cpu = CpuMs() - cpuStart;
    const long rss = PeakRssKb();
    // The view must hold copies of the pieces: the pages given back read as zeros.
    if (view.document()->firstBlock().text() != QStringLiteral("Kelvane")) {
        std::fprintf(stderr, "view_floor_bench: the view lost the text given to it\n");
        return 1;
    }
    // The answer's lines after "Kelvane"; a whois answer's last line is followed by a line break.
    const long lines = view.document()->blockCount() - (args.mode == "rdap" ? 1 : 2);
    std::printf("ms=%.1f cpu_ms=%.1f rss_kb=%ld lines=%ld parse_ms=%.2f\n", ms, cpu, rss, lines,
                parseMs);
    return 0;
}
