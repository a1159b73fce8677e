#pragma once

#include <QHash>
#include <QObject>

#include <functional>

class QWidget;

namespace ui::common {

// The keys every editing window shares: Enter and Down move to the next field, Up to the
// previous one, Escape cancels. A field may give Enter an action of its own.
class FieldKeys : public QObject {
    Q_OBJECT
public:
    enum class Moves {
        All,         // Enter, Down, Up and Escape
        NoUpDown,    // lists and memos keep their arrows; Enter and Escape as usual
        EscapeOnly,  // memos: Enter breaks the line
        TextOnly,    // memos inside a larger form: Enter breaks the line, Escape does nothing
    };

    FieldKeys(QWidget* window, std::function<void()> cancel);

    FieldKeys& add(QWidget* field, Moves moves = Moves::All);
    FieldKeys& onEnter(QWidget* field, std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void move(QWidget* from, bool forward);

    QWidget* window_;
    std::function<void()> cancel_;
    QHash<QObject*, Moves> fields_;
    QHash<QObject*, std::function<void()>> enter_;
};

}  // namespace ui::common
