#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>

namespace store::relay {

// The places for requests whose bodies are being written to disk: a fixed number, so the
// disk a relay takes for unfinished uploads has a ceiling too.
class UploadSlots {
public:
    explicit UploadSlots(int places) : places_(places) {}

    // A place for `who`. When all are taken, the one that has gone longest without a byte
    // is given up and returned, for the caller to close; otherwise null.
    QObject* take(QObject* who);
    // `who` has just received bytes.
    void touch(QObject* who);
    void release(QObject* who);

    int taken() const { return int(held_.size()); }
    int places() const { return places_; }
    void setPlaces(int places) { places_ = places; }

private:
    struct Held {
        QObject* who;
        qint64 last;
    };
    int places_;
    QElapsedTimer clock_;
    QList<Held> held_;
};

}  // namespace store::relay
