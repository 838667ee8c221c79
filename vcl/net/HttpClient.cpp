#include "HttpClient.h"

#include "Application.h"
#include "Cp932.h"
#include "HostResolver.h"
#include "HttpsEngine.h"
#include "SjisText.h"
#include "SocketError.h"

#include <QUrl>
#include <algorithm>
#include <climits>
#include <dlfcn.h>
#include <unistd.h>

namespace {

// The program's side of the engine's calls.
class TResolver final : public THttpsResolver {
  public:
    explicit TResolver(THostResolver::Done done) : resolver_(std::move(done)) {}
    bool Start(const std::string& host) override { return resolver_.Start(host); }
    void Cancel() override { resolver_.Cancel(); }

  private:
    THostResolver resolver_;
};

class TProgramHost final : public THttpsHost {
  public:
    void RunEventHandler(const std::function<void()>& handler) const override {
        ::RunEventHandler(handler);
    }
    std::string ScreenToCp932(QStringView screen) const override { return ::ScreenToCp932(screen); }
    std::string SjisText(std::string_view utf8) const override { return ::SjisText(utf8); }
    std::string WinSockErrorText(int code) const override { return ::WinSockErrorText(code); }
    std::unique_ptr<THttpsResolver> MakeResolver(THostResolver::Done done) const override {
        return std::make_unique<TResolver>(std::move(done));
    }
};

// <prefix>/bin/Kelvane loads <prefix>/<libdir>/kelvane/kelvane_https.so, in the build tree as where
// it is installed. The tests and the benchmarks, whose programs live in other folders, are built
// knowing where their tree made it.
std::string ModulePath() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path);
    std::string exe = n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
    const std::string installed = exe.substr(0, exe.rfind('/') + 1) + "../" KELVANE_HTTPS_MODULE;
#ifdef KELVANE_HTTPS_MODULE_BUILT
    if (access(installed.c_str(), F_OK) != 0) return KELVANE_HTTPS_MODULE_BUILT;
#endif
    return installed;
}

struct TModule {
    TMakeHttpsEngine Make = nullptr;
    std::string Error; // the system's words when the module could not be loaded
};

// Loaded once, at the first need, and kept for the program's whole run.
const TModule& Module() {
    static const TModule module = [] {
        TModule loaded;
        void* handle = dlopen(ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle)
            loaded.Make = reinterpret_cast<TMakeHttpsEngine>(dlsym(handle, MakeHttpsEngineName));
        if (!loaded.Make) loaded.Error = dlerror();
        return loaded;
    }();
    return module;
}

const TProgramHost ProgramHost;

} // namespace

std::string THttpResponse::Header(std::string_view name) const {
    const auto same = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return (x >= 'A' && x <= 'Z' ? x + 32 : x) ==
                          (y >= 'A' && y <= 'Z' ? y + 32 : y);
               });
    };
    for (const auto& [key, value] : Headers)
        if (same(key, name)) return value;
    return {};
}

THttpClient::THttpClient() = default;

THttpClient::~THttpClient() = default;

bool THttpClient::MakeEngine() {
    if (!engine_ && Module().Make) engine_.reset(Module().Make(*this, ProgramHost));
    return engine_ != nullptr;
}

void THttpClient::Get(const std::string& url, const THttpHeaders& headers) {
    if (MakeEngine()) return engine_->Start(url, headers);
    // Without its engine the client cannot reach any server; it says so as for a server it
    // cannot connect to.
    if (OnLookup) OnLookup(this);
    const QString host =
        QUrl(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size()))).host();
    std::string message = SjisText("%1 に接続できません: HTTPS の部品を読み込めません (%2)");
    message.replace(message.find("%2"), 2, SjisText(Module().Error));
    message.replace(message.find("%1"), 2, ScreenToCp932(host));
    if (OnError)
        OnError(this, THttpError{THttpError::TKind::Connect, ScreenToCp932(host), message});
}

void THttpClient::Cancel() {
    if (engine_) engine_->Reset();
}

std::string THttpClient::TakeBody() {
    return engine_ ? engine_->TakeBody() : std::string();
}

bool THttpClient::Busy() const {
    return engine_ && engine_->Busy();
}

int THttpClient::AddTrustedCertificates(const std::string& pem) {
    return MakeEngine() ? engine_->Trust(pem) : 0;
}
