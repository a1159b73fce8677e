#include "support/Modal.h"
#include "support/Named.h"
#include "ui/common/Messages.h"
#include "ui/common/Tfrmalerta.h"
#include "ui/common/Tfrmalerta2.h"
#include "ui/common/Tfrmaviso.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using testsupport::keyTarget;
using testsupport::named;
using testsupport::whenModal;
using ui::common::AlertWindow;
using ui::common::Tfrmalerta;
using ui::common::Tfrmalerta2;

class AlertsTest : public QObject {
    Q_OBJECT
private slots:
    void answers_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("withLines");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("okShown");
        const QList<int> enter{Qt::Key_Return};
        const QList<int> esc{Qt::Key_Escape};
        for (bool lines : {false, true}) {
            const QByteArray w = lines ? "alerta2 " : "alerta ";
            QTest::newRow(w + "information, Enter") << 0 << lines << enter << false << false;
            QTest::newRow(w + "information, Escape") << 0 << lines << esc << false << false;
            QTest::newRow(w + "question, Enter") << 1 << lines << enter << true << true;
            QTest::newRow(w + "question, Escape") << 1 << lines << esc << false << true;
            QTest::newRow(w + "question, other keys first") << 1 << lines
                                                            << QList<int>{Qt::Key_A, Qt::Key_Space, Qt::Key_Return}
                                                            << true << true;
        }
    }
    void answers()
    {
        QFETCH(int, tipo);
        QFETCH(bool, withLines);
        QFETCH(QList<int>, keys);
        QFETCH(bool, result);
        QFETCH(bool, okShown);
        QString seen1;
        QString seen2;
        QString memo;
        bool okVisible = !okShown;
        whenModal<AlertWindow>([&](AlertWindow* w) {
            seen1 = named<QLabel>(*w, QStringLiteral("alerta1"))->text();
            seen2 = named<QLabel>(*w, QStringLiteral("alerta2"))->text();
            okVisible = named<QPushButton>(*w, QStringLiteral("btok"))->isVisible();
            if (auto* w2 = qobject_cast<Tfrmalerta2*>(w))
                memo = named<QPlainTextEdit>(*w2, QStringLiteral("obs"))->toPlainText();
            QCOMPARE(w->windowTitle(), QStringLiteral("Atenção"));
            for (int k : keys)
                QTest::keyClick(keyTarget(w), Qt::Key(k));
        });
        const QStringList lines = withLines ? QStringList{QStringLiteral("linha 1"), QStringLiteral("linha 2")}
                                            : QStringList{};
        const bool answer = ui::common::alerta(QStringLiteral("Primeira"), QStringLiteral("Segunda"), lines, tipo);
        QCOMPARE(answer, result);
        QCOMPARE(seen1, QStringLiteral("Primeira"));
        QCOMPARE(seen2, QStringLiteral("Segunda"));
        QCOMPARE(okVisible, okShown);
        QCOMPARE(memo, withLines ? QStringLiteral("linha 1\nlinha 2") : QString());
        QVERIFY(!QApplication::activeModalWidget());
    }

    void mensagemShowsItsText()
    {
        QString seen;
        whenModal<Tfrmalerta>([&](Tfrmalerta* w) {
            seen = named<QLabel>(*w, QStringLiteral("alerta1"))->text();
            QTest::keyClick(keyTarget(w), Qt::Key_Return);
        });
        QVERIFY(ui::common::mensagem(QStringLiteral("Confirma ?"), 1));
        QCOMPARE(seen, QStringLiteral("Confirma ?"));
    }

    void smallScreens_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("fontSize");
        // Small screens: 263 pixels narrower.
        QTest::newRow("1366") << 1366 << 990 + 263 << 15;
        QTest::newRow("1365") << 1365 << 990 << 12;
        QTest::newRow("1024") << 1024 << 990 << 12;
    }
    void smallScreens()
    {
        QFETCH(int, screenWidth);
        QFETCH(int, windowWidth);
        QFETCH(int, fontSize);
        Tfrmalerta wide;
        wide.fitWidth(4000);
        Tfrmalerta w;
        w.fitWidth(screenWidth);
        QCOMPARE(w.width(), windowWidth);
        QCOMPARE(named<QLabel>(w, QStringLiteral("alerta1"))->font().pointSize(), fontSize);
        const int shift = wide.width() - windowWidth;
        QCOMPARE(named<QPushButton>(w, QStringLiteral("btok"))->x(), named<QPushButton>(wide, QStringLiteral("btok"))->x() - shift);
        QCOMPARE(named<QPushButton>(w, QStringLiteral("btcancela"))->x(), named<QPushButton>(wide, QStringLiteral("btcancela"))->x() - shift);
        QCOMPARE(named<QLabel>(w, QStringLiteral("alerta1"))->width(), named<QLabel>(wide, QStringLiteral("alerta1"))->width() - shift);
        QCOMPARE(named<QLabel>(w, QStringLiteral("alerta2"))->width(), named<QLabel>(wide, QStringLiteral("alerta2"))->width() - shift);
    }

    void noticeReleasesItself()
    {
        QPointer<ui::common::Tfrmaviso> aviso = ui::common::Tfrmaviso::mostrar(
            nullptr, QStringLiteral("Carregando XML da NFe selecionada..."), QStringLiteral("Aguarde..."));
        QVERIFY(aviso->isVisible());
        QVERIFY(!aviso->isModal());
        QCOMPARE(aviso->windowTitle(), QStringLiteral("A  T  E  N  Ç  Ã  O"));
        aviso->close();
        QTRY_VERIFY(aviso.isNull());
    }
};

QTEST_MAIN(AlertsTest)
#include "test_alerts.moc"
