#pragma once

#include <QString>

#include <stdexcept>

namespace store {

// A refusal or an engine failure, carrying the text the user is to see.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString& message) : std::runtime_error(message.toStdString()), text_(message) {}
    const QString& message() const { return text_; }

private:
    QString text_;
};

}  // namespace store
