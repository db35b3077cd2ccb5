// From the "Open file" command to the open-file panel painted with its first
// entries, in a directory of many files, beside a bare QListView filled with the
// same names (the floor), taking turns in the same run. Run on an X display (or
// QT_QPA_PLATFORM=offscreen): open_panel_probe [ROUNDS] [FILES]
#include "app/CommandIds.h"
#include "app/Shell.h"
#include "app/view/MainWindow.h"
#include "openpanel/view/OpenFilePanelWidget.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QListView>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Ends the wait once the widget has painted while `ready` holds: the time is taken
// after that paint, when the event loop comes round again.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* w, std::function<bool()> ready) : ready_(std::move(ready)) {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !painted_ && ready_()) {
            painted_ = true;
            QTimer::singleShot(0, &loop, [this] { loop.quit(); });
        }
        return false;
    }
    QEventLoop loop;

private:
    std::function<bool()> ready_;
    bool painted_ = false;
};

double timeToPaint(QWidget* watched, const std::function<bool()>& ready, const std::function<void()>& start) {
    PaintWatch watch(watched, ready);
    QTimer::singleShot(10000, &watch.loop, [&] { watch.loop.exit(1); });
    QElapsedTimer t;
    t.start();
    start();
    if (watch.loop.exec() != 0) return -1;
    return t.nsecsElapsed() / 1e6;
}

double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const int files = argc > 2 ? std::max(1, atoi(argv[2])) : 20000;
    QTemporaryDir work;
    const QString big = work.path() + QStringLiteral("/big");
    QDir().mkpath(big);
    for (int i = 0; i < files; ++i) {
        QFile f(big + QStringLiteral("/file%1.txt").arg(i, 5, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly)) return 2;
    }

    StartEnvironment env;
    env.programDir = work.path() + QStringLiteral("/home/quillbox/");
    env.systemDir = work.path() + QStringLiteral("/system");
    env.dataDir = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quillbox");
    env.executable = QCoreApplication::applicationFilePath();
    env.defaultVersionStoreDir = work.path() + QStringLiteral("/versions");
    env.homeDir = work.path();
    Shell shell;
    MainWindow window(shell);
    window.startUp(StartArgs{}, env);
    window.resize(1000, 700);
    window.show();
    QEventLoop settle;
    QTimer::singleShot(500, &settle, &QEventLoop::quit);
    settle.exec();

    QListView* panelFiles = window.openPanel()->fileList();
    // Two floors: a bare list that reads the names itself, and one given them in memory
    // (only filling and painting the view).
    const QStringList names = QDir(big).entryList(QDir::Files, QDir::Name);
    QList<double> panel, floor, inMemory;
    for (int r = 0; r < rounds; ++r) {
        shell.view().fileBrowserDir = big;
        panel << timeToPaint(
            panelFiles->viewport(), [&] { return panelFiles->model()->rowCount() > 0; },
            [&] { shell.commands.run(QLatin1String(cmd::OpenFile)); });
        shell.commands.run(QLatin1String(cmd::OpenFile));  // closes it again

        QListView bare;
        QStringListModel model;
        bare.setModel(&model);
        bare.setUniformItemSizes(true);
        bare.resize(180, 600);
        floor << timeToPaint(
            bare.viewport(), [&] { return model.rowCount() > 0; },
            [&] {
                model.setStringList(QDir(big).entryList(QDir::Files, QDir::Name));
                bare.show();
            });
        bare.hide();
        QListView given;
        QStringListModel givenModel;
        given.setModel(&givenModel);
        given.setUniformItemSizes(true);
        given.resize(180, 600);
        inMemory << timeToPaint(
            given.viewport(), [&] { return givenModel.rowCount() > 0; },
            [&] {
                givenModel.setStringList(names);
                given.show();
            });
        std::printf("round %d: panel %.1f ms, floor %.1f ms, names in memory %.1f ms\n", r + 1, panel.last(),
                    floor.last(), inMemory.last());
    }
    std::printf("medians over %d rounds, %d files: panel %.1f ms, floor %.1f ms, names in memory %.1f ms\n",
                rounds, files, median(panel), median(floor), median(inMemory));
    return 0;
}
