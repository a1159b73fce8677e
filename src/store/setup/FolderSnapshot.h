#pragma once

#include <QString>
#include <QStringList>

namespace store {

// What a folder held before a set-up wrote into it, so that a failed set-up can take away
// exactly what it added and nothing that was there before.
class FolderSnapshot {
public:
    explicit FolderSnapshot(const QString& folder);

    // Removes the entries added since (and the folder itself when it did not exist).
    void restore() const;

private:
    QString folder_;
    bool existed_ = false;
    QStringList entries_;
};

}  // namespace store
