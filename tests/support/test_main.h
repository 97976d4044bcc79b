#pragma once

#include "platform/modules.h"

#include <QApplication>
#include <QTest>

#include "support/refused_writes.h"

// Like QTEST_MAIN, but runs offscreen when no display is set, with the program's modules.
#define STUDIARY_TEST_MAIN(TestClass)                                                                        \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                         \
        QApplication app(argc, argv);                                                                        \
        QApplication::setQuitOnLastWindowClosed(false);                                                      \
        platform::setModuleFolder(QStringLiteral(STUDIARY_MODULE_DIR));                                      \
        TestClass tc;                                                                                        \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        const int failed = QTest::qExec(&tc, argc, argv);                                                    \
        return testing::failedOnRefusedReferenceWrites(failed);                                              \
    }
