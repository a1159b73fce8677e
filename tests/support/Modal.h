#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace testsupport {

// Answers the next modal window of type T as soon as it is up, from the event loop the
// window runs. Stops after `timeoutMs`, or when the returned watcher is stopped; with
// `every`, answers each such window until then.
template <class T>
QPointer<QTimer> whenModal(std::function<void(T*)> answer, int timeoutMs = 10000, bool every = false)
{
    auto* timer = new QTimer;
    QPointer<QTimer> watcher(timer);
    auto waited = std::make_shared<int>(0);
    auto answered = std::make_shared<QPointer<QWidget>>();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, answered, answer, timeoutMs, every] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        *waited += 10;
        const bool fresh = window && window->isVisible() && answered->data() != window;
        if (fresh && !every) {
            timer->stop();
            timer->deleteLater();
        }
        if (fresh) {
            *answered = window;
            answer(window);
        } else if (*waited > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
    return watcher;
}

inline void stop(const QPointer<QTimer>& watcher)
{
    if (watcher) {
        watcher->stop();
        watcher->deleteLater();
    }
}

// Where a key typed now lands in that window: its focused field, else the window.
inline QWidget* keyTarget(QWidget* window)
{
    QWidget* f = window->focusWidget();
    return f ? f : window;
}

}  // namespace testsupport
