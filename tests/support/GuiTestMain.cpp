#include <gtest/gtest.h>

#include <QByteArray>
#include <QSettings>

#include "app/shell/Application.h"

// The tests of forms run with the offscreen platform under the workstation's own application.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    Application app(argc, argv);
    // Qt fixes the folder of its own settings (the file dialogs') at their first use: made here,
    // it is the program's test home, not the folder of a test that points the settings elsewhere.
    QSettings(QSettings::UserScope, QStringLiteral("QtProject")).sync();
    return RUN_ALL_TESTS();
}
