// RDAP lookups in the real main window (offscreen) against HTTPS servers on loopback addresses in a
// process of their own: from the run command until the answer's last line has been painted. Prints
// the time from the run command and from the answer's last byte (when the RDAP client has the whole
// answer), the longest stall of the event loop from the run command on, the peak resident memory
// during the lookup and the resident memory just before it, the answer's size and the lines shown.
//   rdap_bench entity <networks>   an entity holding that many networks (MakeRdapEntity)
//   rdap_bench long <MB>           an answer of one long string, MB long
//   rdap_bench chain 1             "auto" for example.com: the registry, then the registrar it
//   names rdap_bench registry 1          the registry alone, by its https:// address rdap_bench
//   registrar 1         the registrar alone, by its https:// address

#include "Application.h"
#include "BenchSupport.h"
#include "LoopbackHttpsServer.h"
#include "RdapAnswer.h"
#include "RdapRender.h"
#include "Unit1.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

struct Served {
    int registryPort = 0;
    int registrarPort = 0;
    long bytes = 0; // of the entity answer
    long lines = 0; // the lines it renders as
};

// The registry's server on 127.0.0.1 and the registrar's on 127.0.0.2, in a child process forked
// before the program starts any thread, so that the answers and the work of sending them are not
// counted against the window.
class RdapServers {
  public:
    explicit RdapServers(const BenchArgs& args) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            Serve(args, ready[1]);
            _exit(0);
        }
        close(ready[1]);
        ok_ = read(ready[0], &served_, sizeof served_) == sizeof served_ && served_.registryPort;
        close(ready[0]);
    }
    ~RdapServers() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    bool Serving() const { return ok_; }
    const Served& Info() const { return served_; }

  private:
    static void Serve(const BenchArgs& args, int ready) {
        int argc = 1;
        char name[] = "rdap_bench_servers";
        char* argv[] = {name, nullptr};
        QCoreApplication app(argc, argv);
        LoopbackHttpsServer registry("server.pem", "127.0.0.1");
        LoopbackHttpsServer registrar("server.pem", "127.0.0.2");
        Served served;
        if (!registry.isListening() || !registrar.isListening()) {
            std::fprintf(stderr, "the HTTPS servers cannot listen on 127.0.0.1 and 127.0.0.2\n");
            (void)!write(ready, &served, sizeof served);
            return;
        }
        served.registryPort = registry.serverPort();
        served.registrarPort = registrar.serverPort();
        std::string body;
        if (args.mode == "entity") body = MakeRdapEntity(args.n);
        if (args.mode == "long") body = MakeRdapLongString(args.n << 20);
        if (!body.empty()) {
            served.bytes = static_cast<long>(body.size());
            served.lines = static_cast<long>(rdap::RenderRdapAnswer({200, "OK", "", body}).size());
            registry.Answer("/entity/BIG-1",
                            {200, "OK", {{"Content-Type", "application/rdap+json"}}, body});
        }
        registry.Answer("/domain/example.com",
                        {200, "OK", {}, MakeRegistryDomain(registrar.Url("/"))});
        registrar.Answer("/domain/example.com", {200, "OK", {}, MakeRegistrarDomain()});
        if (write(ready, &served, sizeof served) != sizeof served) return;
        QCoreApplication::exec(); // until the benchmark ends
    }

    pid_t pid_ = -1;
    bool ok_ = false;
    Served served_;
};

std::string Url(int port, const char* address) {
    return "https://" + std::string(address) + ":" + std::to_string(port) + "/";
}

// The bootstrap file "auto" and "rdap" read: .com is the registry's.
std::filesystem::path WriteBootstrap(const Served& served) {
    char folder[] = "/tmp/kelvane-rdap-bench-XXXXXX";
    if (!mkdtemp(folder)) return {};
    std::ofstream(std::string(folder) + "/dns.json")
        << R"({"version":"1.0","services":[[["com"],[")" << Url(served.registryPort, "127.0.0.1")
        << R"("]]]})";
    return folder;
}

// Starts the peak of the resident memory afresh, at what the process holds now.
void ResetPeakRss() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

long RssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

int Lookup(int argc, char** argv, const BenchArgs& args, const Served& served) {
    const std::filesystem::path bootstrap = WriteBootstrap(served);
    setenv("KELVANE_RDAP_BOOTSTRAP_DIR", bootstrap.c_str(), 1);
    setenv("KELVANE_TEST_CA_FILE", KELVANE_TEST_CERTS "/ca.pem", 1);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    TApplication app(argc, argv);
    TKelvaneForm form;
    form.Show();
    auto* view = static_cast<QPlainTextEdit*>(form.Info->Widget());
    PaintCount paints(view->viewport());
    RunUntil([&] { return paints.Count() > 0; });

    // A first lookup, not measured: the HTTPS client makes its network access and its TLS set-up
    // (which, with the test's authority beside the system's store, reads the whole store: a second
    // or so) once, at its first request.
    const std::string initial = form.Info->Text();
    form.ServerList->SetText(Url(served.registrarPort, "127.0.0.2"));
    form.InputData->SetText("example.com");
    form.ToolButton11->Click();
    RunUntil([&] { return form.Sb->SimpleText() == "Disconneted"; });
    form.Info->SetText(initial);
    form.Sb->SetSimpleText("");
    RunUntil([&] { return paints.Count() > 1; });

    double lastByte = 0;
    form.RdapClient->OnDone = [&, handler = form.RdapClient->OnDone](TComponent* s,
                                                                     const THttpResponse& r) {
        lastByte = NowMs();
        handler(s, r);
    };
    int paintsAtChange = 0;
    QObject::connect(view->document(), &QTextDocument::contentsChange, view,
                     [&] { paintsAtChange = paints.Count(); });
    if (args.mode == "chain") {
        form.ServerList->SetText("auto");
        form.InputData->SetText("example.com");
    } else if (args.mode == "registry" || args.mode == "registrar") {
        form.ServerList->SetText(args.mode == "registry" ? Url(served.registryPort, "127.0.0.1")
                                                         : Url(served.registrarPort, "127.0.0.2"));
        form.InputData->SetText("example.com");
    } else {
        form.ServerList->SetText(Url(served.registryPort, "127.0.0.1"));
        form.InputData->SetText("BIG-1");
    }

    ResetPeakRss();
    const long idle = RssKb();
    TickGaps gaps;
    gaps.Start();
    const double start = NowMs();
    form.ToolButton11->Click();
    RunUntil([&] {
        return form.Sb->SimpleText() == "Disconneted" && !form.RdapWorker->Busy() &&
               paints.Count() > paintsAtChange;
    });
    const double end = NowMs();
    const TickGaps::Longest longest = gaps.Stop();
    const long peak = PeakRssKb();
    // The lines shown, less the view's first, "Kelvane".
    const std::string text = form.Info->Text();
    const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) - 1;
    std::printf("ms=%.1f last_byte_ms=%.1f stall_ms=%.1f gap_ms=%.1f rss_kb=%ld idle_kb=%ld bytes=%ld "
                "lines=%ld",
                end - start, end - lastByte, longest.stall, longest.gap, peak, idle, served.bytes,
                lines);
    if (served.lines > 0) std::printf(" want_lines=%ld", served.lines);
    std::printf("\n");
    std::filesystem::remove_all(bootstrap);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const BenchArgs args = ParseArgs(argc, argv);
    const bool known = args.mode == "entity" || args.mode == "long" || args.mode == "chain" ||
                       args.mode == "registry" || args.mode == "registrar";
    if (!known || args.n == 0) {
        std::fprintf(stderr, "usage: rdap_bench entity <networks> | long <MB> | "
                             "chain|registry|registrar 1\n");
        return 2;
    }
    const RdapServers servers(args); // forked before any thread starts
    if (!servers.Serving()) return 1;
    return Lookup(argc, argv, args, servers.Info());
}
