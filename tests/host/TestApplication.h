#pragma once
// One QApplication for the whole test binary, on the offscreen platform
// unless the environment picked another.
#include <QApplication>
#include <QByteArray>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

inline QApplication& TestApplication() {
    static int argc = 1;
    static char name[] = "host_tests";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // What the host keeps across runs goes to a folder of the test's own,
    // never into the user's configuration.
    static const bool config = [] {
        static const std::string folder = "/tmp/dalmoe-host-config-" + std::to_string(getpid());
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder));
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
        return true;
    }();
    (void)config;
    // Never destroyed: at exit Qt's thread storage is gone before statics.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
