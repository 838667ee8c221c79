#pragma once
// Acting on a modal dialog or a pop-up menu as the user does, from inside its own event loop: the
// test arranges what to do with the next one, then opens it.
//
// A driver that never finds its window fails the test loudly rather than leaving it waiting in a
// loop nobody ends: when nothing is found within ModalLimit, the test fails and the pop-up or
// modal window open then is closed, so that the test goes on to its end; a driver still waiting
// when its test ends fails that test, and is dropped.

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <set>

inline constexpr std::chrono::milliseconds ModalLimit = std::chrono::seconds(10);

namespace modal_driver {

inline std::set<QTimer*>& Waiting() {
    static std::set<QTimer*> waiting;
    return waiting;
}

// Its slot, when it drops itself, is running: it goes once the slot has returned.
inline void Drop(QTimer* timer, bool fromItsSlot) {
    Waiting().erase(timer);
    timer->stop();
    if (fromItsSlot)
        timer->deleteLater();
    else
        delete timer;
}

// What keeps the test in a loop of its own: the pop-ups, and the modal window under them.
inline void CloseWhatBlocks() {
    for (int i = 0; i < 10 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(QDialog::Rejected); // a message box without an Escape button ignores close
        else
            modal->close();
    }
}

// Fails the test that ends while a driver waits.
class EndOfTest : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        if (Waiting().empty()) return;
        ADD_FAILURE() << "the dialog or pop-up menu the test was to act on never came";
        while (!Waiting().empty())
            Drop(*Waiting().begin(), false);
    }
};

// Called before each driver starts: the first call joins the check to the test program's
// listeners, where it runs before the result of each test is printed.
inline void WatchTestEnds() {
    static const bool joined = [] {
        testing::UnitTest::GetInstance()->listeners().Append(new EndOfTest);
        return true;
    }();
    (void)joined;
}

} // namespace modal_driver

// Runs `act` on what `find` gives once it gives something (within ModalLimit).
inline void WhenFound(std::function<QWidget*()> find, std::function<void(QWidget*)> act) {
    modal_driver::WatchTestEnds();
    auto* timer = new QTimer;
    modal_driver::Waiting().insert(timer);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries = 0, find, act]() mutable {
        QWidget* found = find();
        if (!found && ++tries * 10 < ModalLimit.count()) return;
        modal_driver::Drop(timer, true);
        if (found) {
            act(found);
        } else {
            ADD_FAILURE() << "no dialog or pop-up menu to act on came within "
                          << ModalLimit.count() / 1000 << " s";
            modal_driver::CloseWhatBlocks();
        }
    });
    timer->start();
}

// Runs `act` once a modal window of type W is the active modal window.
template <class W> void WhenModal(std::function<void(W*)> act) {
    WhenFound([] { return qobject_cast<W*>(QApplication::activeModalWidget()); },
              [act](QWidget* w) { act(static_cast<W*>(w)); });
}

// Runs `act` once a pop-up menu is open.
inline void WhenPopup(std::function<void(QWidget*)> act) {
    WhenFound([] { return QApplication::activePopupWidget(); }, act);
}
