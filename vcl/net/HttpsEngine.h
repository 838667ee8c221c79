#pragma once
// Where the HTTPS client meets its engine. The engine speaks HTTP and TLS with Qt Network; it
// lives in a module of its own (kelvane_https, HttpsEngine.cpp) that the client loads at its first
// request, so that a start that makes none does not load Qt Network and all it pulls in (Kerberos,
// libproxy, and more). The module takes what it needs of the program through THttpsHost and is
// driven through THttpsEngine, both called through their tables of virtual functions only: the
// module refers to no symbol of the program, so it loads into any program that links the client.

#include "HostResolver.h"
#include "HttpClient.h"

#include <QStringView>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// A lookup of the host's addresses; see THostResolver.
class THttpsResolver {
  public:
    virtual ~THttpsResolver() = default;
    virtual bool Start(const std::string& host) = 0;
    virtual void Cancel() = 0;
};

// What the engine takes from the program: the error box around the handlers it runs, the texts of
// the program's code page, the name resolver.
class THttpsHost {
  public:
    virtual ~THttpsHost() = default;
    virtual void RunEventHandler(const std::function<void()>& handler) const = 0;
    virtual std::string ScreenToCp932(QStringView screen) const = 0;
    virtual std::string SjisText(std::string_view utf8) const = 0;
    virtual std::string WinSockErrorText(int code) const = 0;
    virtual std::unique_ptr<THttpsResolver> MakeResolver(THostResolver::Done done) const = 0;
};

// One client's engine: THttpClient's requests as its header describes them.
class THttpsEngine {
  public:
    virtual ~THttpsEngine() = default;
    virtual void Start(const std::string& url, const THttpHeaders& headers) = 0;
    virtual void Reset() = 0;
    virtual bool Busy() const = 0;
    virtual std::string TakeBody() = 0;
    // Trusts the certificate authorities of a PEM text; returns how many it held.
    virtual int Trust(const std::string& pem) = 0;
};

// The module's one entry: an engine for `client`, using `host`, which outlives every engine.
inline constexpr const char* MakeHttpsEngineName = "KelvaneMakeHttpsEngine";
using TMakeHttpsEngine = THttpsEngine* (*)(THttpClient& client, const THttpsHost& host);
