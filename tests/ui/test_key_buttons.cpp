#include "ui/common/FieldKeys.h"
#include "ui/common/KeyButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Two fields walked by Enter, with a button between them.
struct Form {
    QWidget window;
    QLineEdit* first = new QLineEdit;
    QPushButton* button;
    QLineEdit* second = new QLineEdit;

    explicit Form(const QString& caption) : button(ui::common::keyButton(caption))
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(button);
        layout->addWidget(second);
        auto* keys = new ui::common::FieldKeys(&window, [] {});
        keys->add(first).add(second);
        window.show();
        window.activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(&window)); }();
        first->setFocus();
    }
};

}  // namespace

class KeyButtonsTest : public QObject {
    Q_OBJECT
private slots:
    void captions_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("namesKey");
        QTest::newRow("function key") << "F6 - Baixar compra" << true;
        QTest::newRow("two-digit function key") << "F10 - Compras baixadas" << true;
        QTest::newRow("letter") << "A - Imprimir DANFE" << true;
        QTest::newRow("control") << "CTRL+P - Imprimir" << true;
        QTest::newRow("escape") << "ESC - Voltar" << true;
        QTest::newRow("enter, two blanks") << "ENTER  - Abrir" << true;
        QTest::newRow("space bar") << "Espaçador - Marca / Desmarca" << true;
        QTest::newRow("mnemonic") << "&Salvar" << true;
        QTest::newRow("mnemonic inside") << "T&udo" << true;
        QTest::newRow("plain word") << "Histórico" << false;
        QTest::newRow("plain words") << "Etiqueta de produto" << false;
        QTest::newRow("ellipsis") << "..." << false;
        QTest::newRow("escaped ampersand") << "P&&D" << false;
        QTest::newRow("dash inside words") << "Nota - Fiscal" << false;
    }
    void captions()
    {
        QFETCH(QString, caption);
        QFETCH(bool, namesKey);
        QCOMPARE(ui::common::captionNamesKey(caption), namesKey);
        Form form(caption);
        // Tab reaches exactly the buttons no key presses.
        QTest::keyClick(form.first, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), namesKey ? static_cast<QWidget*>(form.second) : form.button);
    }

    // Tab and Enter or Space press it; Enter in the fields passes it by; a click leaves the
    // focus in the field.
    void buttonWithoutKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void buttonWithoutKey()
    {
        QFETCH(int, key);
        Form form(QStringLiteral("Histórico"));
        QSignalSpy clicked(form.button, &QPushButton::clicked);
        QTest::keyClick(form.first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form.second);
        QCOMPARE(clicked.count(), 0);
        QTest::keyClick(form.second, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), form.button);
        QTest::keyClick(form.button, Qt::Key(key));
        QCOMPARE(clicked.count(), 1);

        form.first->setFocus();
        QTest::mouseClick(form.button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(QApplication::focusWidget(), form.first);

        // Disabled, nothing presses it.
        form.button->setEnabled(false);
        form.button->setFocus();
        QTest::keyClick(form.button, Qt::Key(key));
        QCOMPARE(clicked.count(), 2);
    }
};

QTEST_MAIN(KeyButtonsTest)
#include "test_key_buttons.moc"
