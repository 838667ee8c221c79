#include "Application.h"
#include "Cp932.h"
#include "ModalDriver.h"
#include "SjisText.h"

#include <QLabel>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

// A message gets a closing "." when its last byte sorts after "." (Japanese texts always do).
TEST(ErrorBox, FullStopRule) {
    const struct {
        std::string message, shown;
    } cases[] = {
        {"abc", "abc."},
        {"abc.", "abc."},
        {"(11001)", "(11001)"},
        {"a-", "a-"},
        {"a/", "a/."},
        {"", ""},
        {SjisText("行を挿入できません"), SjisText("行を挿入できません.")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TApplication::ErrorBoxText(c.message), c.shown);
}

// A message may quote a server. The box shows it as written: markup is text, never a link, a
// picture or a style of the server's choosing.
TEST(ErrorBox, ShowsItsTextAsPlainText) {
    const std::string quoted = R"(<a href="https://evil.example/">Click here to re-enter your )"
                               R"(password</a><img src="x.png"><b>bold</b>)";
    const std::string message = SjisText("127.0.0.1 からの転送先が正しくありません: ") + quoted;
    ASSERT_EQ(Application->ErrorBoxHook, nullptr);
    Qt::TextFormat format = Qt::RichText;
    QString shown, label;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        format = box->textFormat();
        shown = box->text();
        if (const auto* text = box->findChild<QLabel*>("qt_msgbox_label"))
            label = text->textFormat() == Qt::PlainText ? text->text() : QString();
        box->accept();
    });
    Application->ShowException(Exception(message));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown, Cp932ToScreen(message + "."));
    EXPECT_EQ(label, Cp932ToScreen(message + "."));
}

} // namespace
