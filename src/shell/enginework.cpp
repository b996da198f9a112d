#include "enginework.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

namespace {

// Counts the timer events delivered while it is installed on the application.
class TimerEvents : public QObject {
public:
    TimerEvents() { QCoreApplication::instance()->installEventFilter(this); }
    ~TimerEvents() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Timer) ++count;
        return false;
    }
};

} // namespace

bool runEngineWorkUntil(const std::function<bool()> &done, int limitMs, int idleMs) {
    // The engine's scheduler asks for its next task by posting a timer event
    // to itself; those events are all that is delivered here.
    const TimerEvents delivered;
    QElapsedTimer clock;
    clock.start();
    qint64 idleSince = 0;
    while (!done()) {
        const qint64 now = clock.elapsed();
        if (now >= limitMs) return false;
        const int before = delivered.count;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::Timer);
        // Polled, not slept on: the engine's other threads answer within a
        // fraction of a millisecond, and giving up the processor would cost
        // a scheduler's time slice each time.
        if (delivered.count != before)
            idleSince = clock.elapsed();
        else if (now - idleSince >= idleMs)
            return done();
    }
    return true;
}
