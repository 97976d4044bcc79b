#pragma once

#include <QGuiApplication>
#include <QTest>

#include "support/refused_writes.h"

// Like QTEST_MAIN for the tests of studiary_core: no widgets (fonts and
// painting need a QGuiApplication), offscreen when no display is set.
#define STUDIARY_CORE_TEST_MAIN(TestClass)                                                                   \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                         \
        QGuiApplication app(argc, argv);                                                                     \
        TestClass tc;                                                                                        \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        const int failed = QTest::qExec(&tc, argc, argv);                                                    \
        return testing::failedOnRefusedReferenceWrites(failed);                                              \
    }
