#pragma once

// A main window on its shell in a sandbox, for the view tests that drive the whole
// window: it is started on a file written into the sandbox's docs/ folder.
#include "app/Shell.h"
#include "app/view/MainWindow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

struct WindowTest : ::testing::Test {
    Sandbox box;
    Shell shell;
    std::unique_ptr<MainWindow> window;

    void SetUp() override {
        box.writeDefaultData();
        window = std::make_unique<MainWindow>(shell);
        shell.setProcessStarter([](const QString&, const QStringList&, const QString&) {});
    }
    QString startOn(const QString& name, const QByteArray& bytes) {
        const QString p = box.path(QStringLiteral("docs/") + name);
        writeBytes(p, bytes);
        window->startUp(parseStartArgs({p}), box.environment());
        window->show();
        return p;
    }
};
