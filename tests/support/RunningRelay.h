#pragma once

#include "store/files/DataFiles.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

class TestStore;

// talvora-relay started on loopback on a free port, ended with the test.
struct RunningRelay {
    QProcess process;
    quint16 port = 0;
    QStringList startLines;  // what it printed up to its address

    // `descriptors`: the relay's limit of open files, when not the default.
    explicit RunningRelay(const QString& data, int descriptors = 0);
    ~RunningRelay();

    store::files::FileAccess access(const QString& data) const;
};

// Points a server store's workstation at a relay on loopback (its `path` row and its
// servicos.ini), as a workstation beside the server is set up.
void useRelay(TestStore& store, quint16 port);

}  // namespace testsupport
