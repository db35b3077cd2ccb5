#pragma once

#include "app/AppContext.h"

#include <QStringList>

#include <functional>

// The application as a subsystem sees it, with every shared routine recorded
// instead of run: tests of one subsystem need no other.
class RecordingApp : public AppContext {
public:
    AppState appState;
    Settings appSettings;
    ViewState viewState;
    StatusBarModel statusBar;

    QStringList calls;     // the routines run, in order ("markSaved", "open Path /a.txt", ...)
    QStringList messages;  // what was shown to the user
    // Unsaved changes: the next replace waits in `pending` instead of running.
    bool unsaved = false;
    std::function<void()> pending;
    // How an open ends; by default the file becomes the current one.
    std::function<Status(const QString&, OpenRoute)> opens = [this](const QString& path, OpenRoute) {
        setCurrentFile(appState, path);
        return Status::success();
    };

    AppState& state() override { return appState; }
    Settings& settings() override { return appSettings; }
    ViewState& view() override { return viewState; }
    StatusBarModel& status() override { return statusBar; }
    void markModified() override { calls << "markModified"; }
    void markSaved() override { calls << "markSaved"; }
    void enableSaveIfModified() override { calls << "enableSaveIfModified"; }
    void showDocumentTitle(bool saved) override { calls << (saved ? "title saved" : "title"); }
    void readFileAttributes() override { calls << "readFileAttributes"; }
    bool changedOnDisk() const override { return false; }
    void noteFileRead() override {}
    void noteTextRead(const QString&) override {}
    void setStatusText(const QString& line) override { statusBar.status = line; }
    void setStatusForEditing() override { calls << "setStatusForEditing"; }
    void startStatusTimer() override { calls << "startStatusTimer"; }
    void stopStatusTimer() override { calls << "stopStatusTimer"; }
    void showMessage(const QString& line) override { messages << line; }
    void refresh() override {}
    void showTextMode() override { calls << "showTextMode"; }
    void showTableMode() override { calls << "showTableMode"; }
    bool askBeforeReplacing(std::function<void()> replace) override {
        if (!unsaved) return false;
        calls << "asked";
        pending = std::move(replace);
        return true;
    }
    Status openDocument(const QString& path, OpenRoute route) override {
        static const char* const names[] = {"Selected", "Path", "VersionCopy"};
        calls << QStringLiteral("open %1 %2").arg(QLatin1String(names[int(route)]), path);
        return opens(path, route);
    }
    bool showsVersionCopy() const override { return false; }
    // Jobs run here and now; with `stopJobs` as if the user had pressed Esc at once.
    bool stopJobs = false;
    bool runJob(const QString& what, const std::function<void(JobControl&)>& work) override {
        calls << "job " + what;
        JobControl control;
        if (stopJobs) control.requestStop();
        work(control);
        return !control.stopRequested();
    }
    void startProcess(const QString& program, const QStringList&, const QString&) override {
        calls << "start " + program;
    }
};
