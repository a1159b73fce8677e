/*
 * Keeps a list of holders, each with the clock time of its last byte. take adds a holder and, when
 * the list is full, evicts the one touched longest ago. touch refreshes a holder's time, and
 * release removes its entries.
 */
#include "store/relay/UploadSlots.h"

#include <algorithm>

namespace store::relay {

QObject* UploadSlots::take(QObject* who)
{
    // The clock starts with the first take, so times are relative to it.
    if (!clock_.isValid())
        clock_.start();
    QObject* given = nullptr;
    // With 2 places and 2 holders, the smaller last time is removed and returned.
    if (!held_.isEmpty() && held_.size() >= places_) {
        const auto quietest = std::min_element(held_.begin(), held_.end(),
                                               [](const Held& a, const Held& b) { return a.last < b.last; });
        given = quietest->who;
        held_.erase(quietest);
    }
    held_.append({who, clock_.elapsed()});
    return given;
}

void UploadSlots::touch(QObject* who)
{
    for (Held& h : held_)
        if (h.who == who)
            h.last = clock_.elapsed();
}

void UploadSlots::release(QObject* who)
{
    held_.removeIf([who](const Held& h) { return h.who == who; });
}

}  // namespace store::relay
