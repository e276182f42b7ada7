#pragma once
// One QApplication for the whole test binary, on the offscreen platform
// unless the environment picked another.
#include <QApplication>

inline QApplication& TestApplication() {
    static int argc = 1;
    static char name[] = "host_tests";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Never destroyed: at exit Qt's thread storage is gone before statics.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
