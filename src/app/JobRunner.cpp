#include "app/Shell.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>

#include <chrono>
#include <future>
#include <thread>

namespace {

// A job that ends within this time shows nothing and lets nothing else run.
constexpr std::chrono::milliseconds kQuietJob{150};
constexpr int kProgressEveryMs = 100;

// While a job runs the window is drawn and its timers tick, but what the user
// does waits: nothing may change the document the job will replace, and no
// second job may start. Esc, or closing the window, asks the job to stop.
class InputHold : public QObject {
public:
    explicit InputHold(JobControl& control) : control_(control) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) control_.requestStop();
                return true;
            case QEvent::Close:
                control_.requestStop();
                event->ignore();
                return true;
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::InputMethod:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TabletPress:
            case QEvent::TabletMove:
            case QEvent::TabletRelease:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
            case QEvent::HoverEnter:
            case QEvent::HoverMove:
            case QEvent::HoverLeave:
                return true;
            default:
                return QObject::eventFilter(watched, event);
        }
    }

private:
    JobControl& control_;
};

}  // namespace

bool Shell::runJob(const QString& what, const std::function<void(JobControl&)>& work) {
    if (jobRunning_) return false;
    jobRunning_ = true;
    JobControl control;
    QEventLoop loop;
    std::promise<void> ended;
    std::future<void> end = ended.get_future();
    std::thread worker([&] {
        // The work reports its own failures; one it did not expect ends it as failed.
        try {
            work(control);
        } catch (...) {
        }
        ended.set_value();
        // By the slot's name: a functor would be a slot object shared by the two
        // threads, counted inside Qt, where the thread sanitizer cannot see it.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    if (end.wait_for(kQuietJob) != std::future_status::ready && QCoreApplication::instance()) {
        InputHold hold(control);
        QCoreApplication::instance()->installEventFilter(&hold);
        const QString keptStatus = statusBar.status;
        auto show = [&] {
            statusBar.gaugeVisible = true;
            statusBar.gaugePercent = control.percent();
            statusBar.gaugeText = what + QStringLiteral(": %p% (Esc stops)");
            emit changed();
        };
        show();
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, show);
        tick.start(kProgressEveryMs);
        if (end.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) loop.exec();
        tick.stop();
        QCoreApplication::instance()->removeEventFilter(&hold);
        statusBar.gaugeVisible = false;
        statusBar.gaugeText.clear();
        statusBar.status = keptStatus;
        emit changed();
    }
    worker.join();
    jobRunning_ = false;
    return !control.stopRequested();
}
