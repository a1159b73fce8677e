#include "store/helpers/Formatting.h"
#include "ui/common/FieldKeys.h"
#include "ui/common/FieldTyping.h"
#include "ui/common/FormParts.h"
#include "ui/common/ReadOnlyLook.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

class FieldBehaviourTest : public QObject {
    Q_OBJECT
private slots:
    void typing_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("money: point becomes comma") << "money" << "12.50" << "12,50";
        QTest::newRow("money: letters and spaces refused") << "money" << "1a2 b3" << "123";
        QTest::newRow("money: minus") << "money" << "-7,1" << "-7,1";
        QTest::newRow("money without minus") << "positive" << "-7.1" << "7,1";
        QTest::newRow("capitals") << "capitals" << "pao d'agua" << "PAO D'AGUA";
        QTest::newRow("capitals drop double quotes") << "capitals" << "a\"b" << "AB";
        QTest::newRow("plain text drops double quotes") << "noquote" << "a\"b'c" << "ab'c";
    }
    void typing()
    {
        QFETCH(QString, rule);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QLineEdit field;
        if (rule == QLatin1String("money"))
            ui::common::money(&field);
        else if (rule == QLatin1String("positive"))
            ui::common::money(&field, false);
        else if (rule == QLatin1String("capitals"))
            ui::common::capitals(&field);
        else
            ui::common::noDoubleQuote(&field);
        QTest::keyClicks(&field, typed);
        QCOMPARE(field.text(), shown);
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(field.text(), shown.chopped(1));
    }

    // Editing a value the program wrote keeps it readable as the same number.
    void shownValueIsEdited_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a digit after the decimals") << "7" << "1.234,567";
        QTest::newRow("a second decimal mark is refused") << "." << "1.234,56";
    }
    void shownValueIsEdited()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QLineEdit field;
        ui::common::money(&field);
        field.setText(store::formatavalor(1234.56));
        field.end(false);
        QTest::keyClicks(&field, typed);
        QCOMPARE(field.text(), shown);
        QCOMPARE(store::textovalor(field.text()), store::textovalor(shown));
    }

    void keysMoveAndCancel()
    {
        QDialog window;
        auto* a = new QLineEdit;
        auto* b = new QCheckBox;
        auto* c = new QLineEdit;
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b), static_cast<QWidget*>(c)})
            layout->addWidget(w);
        int cancelled = 0;
        int entered = 0;
        auto* keys = new ui::common::FieldKeys(&window, [&] { ++cancelled; });
        keys->add(a).add(b);
        keys->onEnter(c, [&] { ++entered; });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        a->setFocus();

        QTest::keyClick(a, Qt::Key_Return);
        QCOMPARE(window.focusWidget(), b);
        QTest::keyClick(b, Qt::Key_Down);
        QCOMPARE(window.focusWidget(), c);
        QTest::keyClick(c, Qt::Key_Up);
        QCOMPARE(window.focusWidget(), b);
        QTest::keyClick(b, Qt::Key_Up);
        QCOMPARE(window.focusWidget(), a);
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Return);
        QCOMPARE(entered, 1);
        QCOMPARE(window.focusWidget(), c);
        QTest::keyClick(c, Qt::Key_Escape);
        QCOMPARE(cancelled, 1);
        // A field that is not taking part is left alone.
        b->setEnabled(false);
        QTest::keyClick(a, Qt::Key_Down);
        QCOMPARE(window.focusWidget(), c);
    }

    // Keys given to one page of a window move only among that page's fields.
    void movesStayOnTheirPage()
    {
        QDialog window;
        auto* outside = new QLineEdit;
        auto* page = new QWidget;
        auto* a = new QLineEdit;
        auto* b = new QLineEdit;
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(a);
        pageLayout->addWidget(b);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(page);
        layout->addWidget(outside);
        (new ui::common::FieldKeys(page, {}))->add(a).add(b);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Return);
        QCOMPARE(window.focusWidget(), a);
        QTest::keyClick(a, Qt::Key_Up);
        QCOMPARE(window.focusWidget(), b);
    }

    // A field that cannot be typed into does not look like one that can, and a field that
    // turns read-only and back follows.
    void readOnlyFieldsLookIt()
    {
        QLineEdit editable;
        const QColor white = editable.palette().color(QPalette::Base);
        std::unique_ptr<QLineEdit> shown(ui::common::displayOnly());
        QVERIFY(shown->palette().color(QPalette::Base) != white);

        QLineEdit turning;
        ui::common::readOnlyLook(&turning);
        QCOMPARE(turning.palette().color(QPalette::Base), white);
        turning.setReadOnly(true);
        QCOMPARE(turning.palette().color(QPalette::Base), shown->palette().color(QPalette::Base));
        turning.setReadOnly(false);
        QCOMPARE(turning.palette().color(QPalette::Base), white);
    }
};

QTEST_MAIN(FieldBehaviourTest)
#include "test_field_behaviour.moc"
