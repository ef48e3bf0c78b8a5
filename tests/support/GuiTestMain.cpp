#include <gtest/gtest.h>

#include <QByteArray>

#include "app/shell/Application.h"

// The tests of forms run with the offscreen platform under the workstation's own application.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    Application app(argc, argv);
    return RUN_ALL_TESTS();
}
