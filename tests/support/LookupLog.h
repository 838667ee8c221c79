#pragma once
// What a main window's lookup shows, written down as it happens: each status text its events leave
// (one entry for each change) and each error box ("box:" and its text), in order; and the waits
// and the run command that the window tests share.

#include "Application.h"
#include "SjisText.h"
#include "Unit1.h"

#include <QElapsedTimer>
#include <QTest>
#include <chrono>
#include <string>
#include <vector>

// Runs the event loop until `done` holds; false if it does not within `limit`. The limit only ends
// a wait for what never comes: a loaded machine under the sanitizers takes seconds for a TLS
// handshake, and a lookup over RDAP may make two.
template <class F>
bool WaitFor(F done, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < limit.count())
        QTest::qWait(10);
    return done();
}

// Types the server box's and the query box's texts and clicks the run button.
inline void RunLookup(TKelvaneForm& form, const std::string& server, const std::string& query) {
    form.ServerList->SetText(server);
    form.InputData->SetText(query);
    form.ToolButton11->Click();
}

// The status texts, as Text.
inline std::string SearchingStatus() {
    return SjisText("サーバーを検索中");
}
inline std::string ErrorStatus(int code) {
    return SjisText("エラーが発生しました。ErrorCode=") + std::to_string(code);
}

// Writes into `log` for as long as it lives. It wraps the handlers of the window's client socket
// and RDAP client, so it is made after the window and before anything that wraps them again.
class LookupLog {
  public:
    LookupLog(TKelvaneForm& form, std::vector<std::string>& log) : form_(form), log_(log) {
        Application->ErrorBoxHook = [this](const std::string& text, const std::string& caption) {
            log_.push_back("box:" + text);
            boxCaption = caption;
        };
        for (TSocketNotifyEvent* event : {&form.CS->OnLookup, &form.CS->OnConnect,
                                          &form.CS->OnDisconnect, &form.CS->OnRead}) {
            *event = [this, handler = *event](TComponent* s, TCustomWinSocket* socket) {
                handler(s, socket);
                Record();
            };
        }
        form.CS->OnError = [this, handler = form.CS->OnError](
                               TComponent* s, TCustomWinSocket* socket, TErrorEvent e, int& code) {
            handler(s, socket, e, code);
            Record();
        };
        form.RdapClient->OnLookup = [this, handler = form.RdapClient->OnLookup](TComponent* s) {
            handler(s);
            Record();
        };
        form.RdapClient->OnConnect = [this, handler = form.RdapClient->OnConnect](
                                         TComponent* s, const std::string& address) {
            handler(s, address);
            Record();
        };
        form.RdapClient->OnDone = [this, handler = form.RdapClient->OnDone](
                                      TComponent* s, const THttpResponse& response) {
            handler(s, response);
            Record();
        };
        form.RdapClient->OnError = [this, handler = form.RdapClient->OnError](
                                       TComponent* s, const THttpError& error) {
            Record(); // the handler raises: the status it set is the last thing it does
            handler(s, error);
        };
    }
    ~LookupLog() { Application->ErrorBoxHook = nullptr; }
    LookupLog(const LookupLog&) = delete;
    LookupLog& operator=(const LookupLog&) = delete;

    // True once the last entry is `entry`; false if it is not within the wait's limit.
    bool WaitForLast(const std::string& entry) const {
        return WaitFor([&] { return !log_.empty() && log_.back() == entry; });
    }

    std::string boxCaption; // of the last error box

  private:
    void Record() {
        const std::string& status = form_.Sb->SimpleText();
        if (log_.empty() || log_.back() != status) log_.push_back(status);
    }

    TKelvaneForm& form_;
    std::vector<std::string>& log_;
};
