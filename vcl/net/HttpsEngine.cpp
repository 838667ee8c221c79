// The HTTPS client's engine, in the module kelvane_https (HttpsEngine.h): Qt Network's access
// manager for one request at a time, to each address of the host in turn, and what the client's
// header promises of time-outs, redirects, certificates and the body.

#include "HttpsEngine.h"

#include "ContentDecoder.h"
#include "SocketTimeouts.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <optional>

namespace {

// The program, as the engine reaches it; set once, by the module's entry.
const THttpsHost* Host = nullptr;

void RunEventHandler(const std::function<void()>& handler) {
    Host->RunEventHandler(handler);
}

std::string ScreenToCp932(QStringView screen) {
    return Host->ScreenToCp932(screen);
}

std::string SjisText(std::string_view utf8) {
    return Host->SjisText(utf8);
}

std::string WinSockErrorText(int code) {
    return Host->WinSockErrorText(code);
}

using TKind = THttpError::TKind;

std::string Text(const QString& screen) {
    return ScreenToCp932(screen);
}

// How much of a server's text (a header, a reason phrase, Qt's message quoting one) a message
// quotes: enough to recognise it, never a wall of text in a box.
constexpr qsizetype QuotedLength = 120;

// A server's text as a message or a line quotes it: its first QuotedLength characters, each
// control and format character (the direction overrides among them) shown as "?", so that nothing
// it holds can break, reorder or hide the words around it.
QString Quoted(QString text) {
    if (text.size() > QuotedLength) {
        qsizetype keep = QuotedLength;
        if (text.at(keep - 1).isHighSurrogate()) --keep;
        text.truncate(keep);
        text += QChar(u'\u2026');
    }
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) c = u'?';
    return text;
}

std::string QuotedText(const QString& text) {
    return Text(Quoted(text));
}

// A message of the framework's: "%1" is the host, "%2" the detail.
std::string Message(const char* utf8, const QString& host, const std::string& detail = {}) {
    std::string message = SjisText(utf8);
    if (const std::size_t at = message.find("%1"); at != std::string::npos)
        message.replace(at, 2, QuotedText(host));
    if (const std::size_t at = message.find("%2"); at != std::string::npos)
        message.replace(at, 2, detail);
    return message;
}

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Qt makes an error of the reply out of an answer's error status too: 400 and 418 become an
// invalid operation, 407 a proxy's demand, 401 a demand for credentials, and so on. Once the
// status line and the headers have arrived, such an answer is an answer all the same; only a
// failure of the connection or of the protocol means that it did not arrive whole.
bool ArrivedWhole(QNetworkReply::NetworkError error) {
    const bool connectionFailed =
        error > QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError;
    return !connectionFailed && error != QNetworkReply::ProtocolFailure;
}

// The errors after which the host's next address may do better.
bool IsConnectFailure(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return true;
    default:
        return false;
    }
}

const char* CertificateReason(QSslError::SslError error) {
    switch (error) {
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
    case QSslError::CertificateUntrusted:
    case QSslError::InvalidCaCertificate:
        return "証明書を発行した認証局が信頼されていません";
    case QSslError::CertificateExpired:
        return "証明書の有効期限が切れています";
    case QSslError::CertificateNotYetValid:
        return "証明書の有効期間がまだ始まっていません";
    case QSslError::HostNameMismatch:
        return "証明書はこのホスト名のものではありません";
    case QSslError::CertificateRevoked:
        return "証明書は失効しています";
    case QSslError::NoPeerCertificate:
        return "サーバーが証明書を示しません";
    default:
        return nullptr;
    }
}

// Each reason once, in the order met.
std::string CertificateReasons(const QList<QSslError>& errors) {
    std::vector<std::string> reasons;
    for (const QSslError& error : errors) {
        const char* known = CertificateReason(error.error());
        std::string reason =
            known ? SjisText(known)
                  : SjisText("証明書を検証できません (") + Text(error.errorString()) + ")";
        if (std::find(reasons.begin(), reasons.end(), reason) == reasons.end())
            reasons.push_back(std::move(reason));
    }
    std::string joined;
    for (const std::string& reason : reasons)
        joined += (joined.empty() ? "" : SjisText("、")) + reason;
    return joined;
}

class TEngine final : public THttpsEngine {
  public:
    explicit TEngine(THttpClient& client)
        : client_(client), resolver_(Host->MakeResolver(
                               [this](const std::vector<TResolvedAddress>& addresses, int error) {
                                   RunEventHandler([&] { Resolved(addresses, error); });
                               })) {
        for (QTimer* timer : {&connectTimer_, &silenceTimer_, &deadlineTimer_})
            timer->setSingleShot(true);
        QObject::connect(&connectTimer_, &QTimer::timeout, &context_,
                         [this] { RunEventHandler([this] { ConnectTimedOut(); }); });
        QObject::connect(&silenceTimer_, &QTimer::timeout, &context_,
                         [this] { RunEventHandler([this] { SilenceTimedOut(); }); });
        QObject::connect(&deadlineTimer_, &QTimer::timeout, &context_,
                         [this] { RunEventHandler([this] { DeadlinePassed(); }); });
    }
    ~TEngine() override { Reset(); }

    void Start(const std::string& url, const THttpHeaders& headers) override {
        Reset();
        busy_ = true;
        headers_ = headers;
        redirectsLeft_ = client_.MaxRedirects;
        url_ = QUrl(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())),
                    QUrl::StrictMode);
        if (client_.OnLookup) client_.OnLookup(&client_);
        if (!busy_) return; // the handler started another request or gave this one up
        if (!url_.isValid() || url_.scheme().compare("https", Qt::CaseInsensitive) != 0 ||
            url_.host().isEmpty()) {
            const QString shown = QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size()));
            return Fail(TKind::Url,
                        Message("%1 は https:// で始まる正しいアドレスではありません", shown));
        }
        if (!url_.userInfo().isEmpty())
            return Fail(TKind::Url,
                        Message("%1 のアドレスには利用者名かパスワードが含まれています。"
                                "そのようなアドレスには問い合わせません",
                                url_.host()));
        // The whole request, redirects and every address tried included.
        deadlineTimer_.start(client_.Timeouts.Deadline);
        StartHop();
    }

    void Reset() override {
        busy_ = false;
        resolver_->Cancel();
        DropReply();
        connectTimer_.stop();
        silenceTimer_.stop();
        deadlineTimer_.stop();
        addresses_.clear();
        next_ = 0;
        decoder_.reset();
    }

    bool Busy() const override { return busy_; }
    std::string TakeBody() override {
        return answer_ ? std::exchange(answer_->Body, {}) : std::string();
    }
    int Trust(const std::string& pem) override {
        const QList<QSslCertificate> certificates =
            QSslCertificate::fromData(QByteArray::fromStdString(pem), QSsl::Pem);
        trusted_ += certificates;
        tls_.reset();
        return static_cast<int>(certificates.size());
    }

  private:
    // One address of the host after another, until one answers.
    void StartHop() {
        connectTimer_.stop();
        silenceTimer_.stop();
        addresses_.clear();
        next_ = 0;
        QHostAddress literal;
        if (literal.setAddress(url_.host())) {
            addresses_.push_back(literal);
            return ConnectNext();
        }
        if (!resolver_->Start(url_.host(QUrl::FullyEncoded).toStdString()))
            Fail(TKind::Resolve, Message("%1 のアドレスを調べられません: %2", url_.host(),
                                         WinSockErrorText(10055)));
    }

    void Resolved(const std::vector<TResolvedAddress>& addresses, int error) {
        if (!busy_) return;
        if (error)
            return Fail(TKind::Resolve,
                        Message("%1 のアドレスが見つかりません: %2", url_.host(),
                                WinSockErrorText(error) + " (" + std::to_string(error) + ")"));
        for (const TResolvedAddress& address : addresses)
            addresses_.emplace_back(reinterpret_cast<const sockaddr*>(&address.Address));
        ConnectNext();
    }

    void ConnectNext() {
        DropReply();
        peer_ = addresses_[next_++];
        QUrl at = url_;
        at.setHost(peer_.toString());
        QNetworkRequest request(at);
        // The request goes to the address; the name is the one the server and its certificate
        // know. Without HTTP/2 the Host header is sent as given: the host and the port, never a
        // user part.
        request.setRawHeader("Host",
                             url_.authority(QUrl::FullyEncoded | QUrl::RemoveUserInfo).toLatin1());
        request.setPeerVerifyName(url_.host());
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        request.setRawHeader("Accept", QByteArray::fromStdString(client_.Accept));
        // Left to itself, Qt asks for zstd, br, gzip and deflate, takes a gzip stream cut short
        // for a whole body, hands on one in a coding it does not know as it came, and reports
        // one that fails as an error of the content, that is, of the status. The one coding
        // asked for here is inflated by the client itself (ContentDecoder.h).
        request.setRawHeader("Accept-Encoding", "gzip");
        if (!client_.UserAgent.empty())
            request.setRawHeader("User-Agent", QByteArray::fromStdString(client_.UserAgent));
        for (const auto& [name, value] : headers_)
            request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
        request.setSslConfiguration(Tls());

        began_ = false;
        connected_ = false;
        body_.clear();
        decoder_.reset();
        certificateErrors_.clear();
        reply_ = Manager().get(request);
        Watch();
        silenceTimer_.stop();
        connectTimer_.start(client_.Timeouts.Connect);
    }

    // Reading the system's store takes a while, so it is read once, when a test's authority
    // joins it.
    const QSslConfiguration& Tls() {
        if (!tls_) {
            tls_ = QSslConfiguration::defaultConfiguration();
            tls_->setPeerVerifyMode(QSslSocket::VerifyPeer);
            if (!trusted_.isEmpty())
                tls_->setCaCertificates(QSslConfiguration::systemCaCertificates() + trusted_);
        }
        return *tls_;
    }

    void Watch() {
        const auto on = [this](auto signal, auto handler) {
            QObject::connect(reply_, signal, &context_, [this, handler](const auto&... args) {
                RunEventHandler([&] { (this->*handler)(args...); });
            });
        };
        on(&QNetworkReply::encrypted, &TEngine::Connected);
        on(&QNetworkReply::requestSent, &TEngine::Connected);
        on(&QNetworkReply::sslErrors, &TEngine::CertificateErrors);
        on(&QNetworkReply::metaDataChanged, &TEngine::HeadersArrived);
        on(&QNetworkReply::readyRead, &TEngine::DataArrived);
        on(&QNetworkReply::finished, &TEngine::Finished);
    }

    // The connection stands (and, new or reused, carries the request): from now on only a
    // silent server is waited for.
    void Connected() {
        if (connected_) return;
        connected_ = true;
        connectTimer_.stop();
        silenceTimer_.start(client_.Timeouts.Silence);
    }

    void CertificateErrors(const QList<QSslError>& errors) { certificateErrors_ += errors; }

    void HeadersArrived() {
        Connected();
        silenceTimer_.start(client_.Timeouts.Silence);
        const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status > 0 && !IsRedirect(status) && !began_) Begin();
    }

    // The answer (after any redirects) begins: its length and its coding are known.
    void Begin() {
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toULongLong() > client_.MaxBodySize) return TooLarge();
        const QByteArray coding = reply_->rawHeader("Content-Encoding");
        const auto kind = TContentDecoder::CodingOf(std::string_view(coding.data(), coding.size()));
        if (kind == TContentDecoder::TCoding::Unknown)
            return Fail(TKind::Transfer,
                        Message("%1 からの応答の圧縮形式 (%2) には対応していません", url_.host(),
                                QuotedText(QString::fromLatin1(coding))));
        decoder_ = std::make_unique<TContentDecoder>(kind, client_.MaxBodySize);
        // Room for the announced body at once: a large one does not grow by copies of itself.
        if (length.isValid())
            body_.reserve(static_cast<std::size_t>(length.toULongLong()) + client_.BodyRoom);
        began_ = true;
        const std::string address = peer_.toString().toStdString();
        if (client_.OnConnect) client_.OnConnect(&client_, address);
    }

    void DataArrived() {
        Connected();
        silenceTimer_.start(client_.Timeouts.Silence);
        Take(reply_->readAll());
    }

    // The body of a redirect is not read: only the answer's is kept.
    bool Take(const QByteArray& data) {
        if (!decoder_) return true;
        switch (decoder_->Feed(std::string_view(data.constData(), data.size()), body_)) {
        case TContentDecoder::TResult::Ok:
            return true;
        case TContentDecoder::TResult::TooLarge:
            TooLarge();
            return false;
        case TContentDecoder::TResult::Corrupt:
            break;
        }
        Corrupt();
        return false;
    }

    void Finished() {
        connectTimer_.stop();
        silenceTimer_.stop();
        const QNetworkReply::NetworkError error = reply_->error();
        const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status > 0 && ArrivedWhole(error)) {
            if (IsRedirect(status)) return Redirect(reply_->rawHeader("Location"));
            const QNetworkReply* reply = reply_;
            if (!began_) Begin();
            if (reply_ != reply) return; // refused, or OnConnect's handler moved on
            if (!Take(reply_->readAll())) return;
            if (decoder_->Finish() != TContentDecoder::TResult::Ok) return Corrupt();
            return Done(status);
        }
        if (!began_ && IsConnectFailure(error) && next_ < addresses_.size()) return ConnectNext();
        Failed(error);
    }

    void Done(int status) {
        THttpResponse response;
        response.Status = status;
        response.Reason =
            Quoted(reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                .toStdString();
        for (const auto& [name, value] : reply_->rawHeaderPairs())
            response.Headers.emplace_back(name.toStdString(), value.toStdString());
        response.Body.swap(body_);
        Reset();
        // The handler may take the body over while OnDone runs, and not after.
        answer_ = &response;
        const struct TGone {
            THttpResponse*& answer;
            ~TGone() { answer = nullptr; }
        } gone{answer_};
        if (client_.OnDone) client_.OnDone(&client_, response);
    }

    void Redirect(const QByteArray& location) {
        if (redirectsLeft_-- <= 0)
            return Fail(TKind::Redirect, Message("%1 からの転送が %2 回を超えました", url_.host(),
                                                 std::to_string(client_.MaxRedirects)));
        const QUrl target = url_.resolved(QUrl::fromEncoded(location, QUrl::StrictMode));
        const std::string shown = QuotedText(QString::fromUtf8(location));
        if (location.isEmpty() || !target.isValid() || target.host().isEmpty())
            return Fail(TKind::Redirect,
                        Message("%1 からの転送先が正しくありません: %2", url_.host(), shown));
        if (target.scheme().compare("https", Qt::CaseInsensitive) != 0)
            return Fail(TKind::Redirect,
                        Message("%1 が HTTPS でないアドレスへ転送しようとしました: %2", url_.host(),
                                shown));
        if (!target.userInfo().isEmpty())
            return Fail(TKind::Redirect,
                        Message("%1 からの転送先には利用者名かパスワードが含まれています。"
                                "そのようなアドレスには問い合わせません: %2",
                                url_.host(), QuotedText(target.toString(QUrl::RemoveUserInfo))));
        url_ = target;
        DropReply();
        StartHop();
    }

    void Failed(QNetworkReply::NetworkError error) {
        const QString reason = reply_->errorString();
        if (error == QNetworkReply::SslHandshakeFailedError) {
            const std::string detail = certificateErrors_.isEmpty()
                                           ? QuotedText(reason)
                                           : CertificateReasons(certificateErrors_);
            return Fail(TKind::Tls, Message("%1 との安全な接続 (TLS) を確立できません: %2",
                                            url_.host(), detail));
        }
        if (error == QNetworkReply::ConnectionRefusedError)
            return Fail(TKind::Connect,
                        Message("%1 に接続できません: %2", url_.host(), WinSockErrorText(10061)));
        if (error == QNetworkReply::RemoteHostClosedError && began_)
            return Fail(TKind::Transfer,
                        Message("%1 からの応答の途中で接続が閉じられました", url_.host()));
        if (began_)
            return Fail(TKind::Transfer, Message("%1 からの応答を受け取れません: %2", url_.host(),
                                                 QuotedText(reason)));
        Fail(TKind::Connect, Message("%1 に接続できません: %2", url_.host(), QuotedText(reason)));
    }

    void TooLarge() {
        Fail(TKind::TooLarge, Message("%1 からの応答が大きすぎます (%2 MB を超えています)",
                                      url_.host(), std::to_string(client_.MaxBodySize >> 20)));
    }

    void Corrupt() {
        Fail(TKind::Transfer,
             Message("%1 からの応答を展開できません (gzip の形式が正しくありません)", url_.host()));
    }

    void ConnectTimedOut() {
        if (!busy_ || connected_) return;
        if (next_ < addresses_.size()) return ConnectNext();
        Fail(TKind::Timeout, Message("%1 に接続できません: %2 秒待っても応答がありません",
                                     url_.host(), SecondsText(client_.Timeouts.Connect)));
    }

    void SilenceTimedOut() {
        if (!busy_) return;
        Fail(TKind::Timeout, Message("%1 からの応答が %2 秒間途絶えました", url_.host(),
                                     SecondsText(client_.Timeouts.Silence)));
    }

    // Every address, redirect and byte of the request so far has taken the time a whole answer of
    // the largest size may take.
    void DeadlinePassed() {
        if (!busy_) return;
        Fail(TKind::Timeout, Message("%1 からの応答が制限時間の %2 秒を過ぎても終わりません",
                                     url_.host(), SecondsText(client_.Timeouts.Deadline)));
    }

    void Fail(TKind kind, std::string message) {
        THttpError error{kind, Text(url_.host()), std::move(message)};
        Reset();
        if (client_.OnError) client_.OnError(&client_, error);
    }

    // The reply is abandoned: its signals no longer reach this engine.
    void DropReply() {
        if (!reply_) return;
        QNetworkReply* reply = std::exchange(reply_, nullptr);
        QObject::disconnect(reply, nullptr, &context_, nullptr);
        reply->abort();
        reply->deleteLater();
    }

    QNetworkAccessManager& Manager() {
        if (!manager_) manager_ = std::make_unique<QNetworkAccessManager>();
        return *manager_;
    }

    THttpClient& client_;
    QObject context_; // the receiver of every connection, so that none outlives the engine
    std::unique_ptr<QNetworkAccessManager> manager_;
    std::unique_ptr<THttpsResolver> resolver_;
    QTimer connectTimer_;
    QTimer silenceTimer_;
    QTimer deadlineTimer_;
    QNetworkReply* reply_ = nullptr;
    QUrl url_; // the address asked for, after the redirects so far
    THttpHeaders headers_;
    int redirectsLeft_ = 0;
    std::vector<QHostAddress> addresses_;
    std::size_t next_ = 0;
    QHostAddress peer_;
    bool busy_ = false;
    bool connected_ = false;                   // the request went out on a connection
    bool began_ = false;                       // the answer's headers arrived
    std::string body_;                         // the answer's bytes, decoded
    std::unique_ptr<TContentDecoder> decoder_; // from the answer's headers on
    THttpResponse* answer_ = nullptr;          // the one OnDone is handling
    QList<QSslError> certificateErrors_;
    QList<QSslCertificate> trusted_;
    std::optional<QSslConfiguration> tls_;
};

} // namespace

// The module's entry (MakeHttpsEngineName), the one name it shows.
extern "C" __attribute__((visibility("default"))) THttpsEngine*
KelvaneMakeHttpsEngine(THttpClient& client, const THttpsHost& host) {
    Host = &host;
    return new TEngine(client);
}

static_assert(std::is_same_v<decltype(&KelvaneMakeHttpsEngine), TMakeHttpsEngine>);
