// The main of the window tests: they need the application object and run on the offscreen
// platform.

#include "Application.h"
#include "TempDir.h"

#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    // Qt's file dialog keeps the folder it last showed, and its history, in the user's
    // configuration folder, and opens there next time. Each test program has a folder of its own,
    // so that tests running side by side, or an earlier run, cannot change where a dialog opens.
    const TempDir config;
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.Path()));
    TApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
