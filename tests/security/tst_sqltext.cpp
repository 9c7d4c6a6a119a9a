/*
 * Checks in two ways that no SQL statement gets a value by pasting it into its text. The first
 * test scans the program's sources for string building next to SQL keywords. The second drives the
 * running application with a text holding quotes and a comment marker, records every statement
 * through the attachment's observer, and then checks each recorded statement for that text and for
 * any quoted literal outside a small allowed set.
 */
#include "AppFixture.h"
#include "SuiteSeed.h"

#include "app/MainWindow.h"
#include "auth/LoginPanel.h"
#include "data/FbAttachment.h"
#include "data/MainDatabase.h"
#include "platform/DBEdit.h"
#include "platform/DBGrid.h"
#include "app/commissions/CommissionPanel.h"
#include "app/payments/ParameterPanel.h"

#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

using namespace valorama;
using namespace valorama::test;

// No statement of the program is made by pasting a value into its text: values are bound.
class TestSqlText : public QObject
{
    Q_OBJECT

private slots:
    void sourcesPasteNoValueBetweenQuotes()
    {
        // The suite's old way: "... = '" + value + "'". A literal that opens or closes an SQL
        // string at its edge and is joined to something else is that pattern.
        const QRegularExpression opensQuote(QStringLiteral("'\"\\)?\\s*\\+"));
        // Example: "where NAME = '" + name matches opensQuote, since the literal ends in ' and is
        // followed by + ; + "'" matches closesQuote, with or without a QStringLiteral( or
        // QLatin1String( wrapper.
        const QRegularExpression closesQuote(QStringLiteral("\\+\\s*(QStringLiteral|QLatin1String)?\\(?\"'"));
        // A format string such as "where ID = '%1'" places a value inside quotes through arg,
        // which is the same pasting done another way.
        const QRegularExpression argInQuotes(QStringLiteral("'%\\d'"));
        QStringList offenders;
        // The search covers every .cpp and .h file below src, in all subdirectories.
        QDirIterator it(QStringLiteral(VALORAMA_SOURCE_DIR "/src"), { QStringLiteral("*.cpp"), QStringLiteral("*.h") },
                        QDir::Files, QDirIterator::Subdirectories);
        int files = 0;
        while (it.hasNext()) {
            QFile f(it.next());
            // An unreadable source fails the test at once instead of being passed over.
            QVERIFY(f.open(QIODevice::ReadOnly));
            ++files;
            int number = 0;
            for (const QByteArray &raw : f.readAll().split('\n')) {
                ++number;
                const QString line = QString::fromUtf8(raw);
                // Only lines that start as comments are skipped; a comment after code on the same
                // line is still scanned.
                if (line.trimmed().startsWith(QLatin1String("//")))
                    continue;
                // The word boundaries keep identifiers such as fromDate or selected from counting
                // as SQL.
                const bool sql = line.contains(
                    QRegularExpression(QStringLiteral("\\b(select|insert|update|delete|where|from|values)\\b"),
                                       QRegularExpression::CaseInsensitiveOption));
                if (sql
                    && (opensQuote.match(line).hasMatch() || closesQuote.match(line).hasMatch()
                        || argInQuotes.match(line).hasMatch()))
                    offenders << QStringLiteral("%1:%2: %3").arg(it.fileName()).arg(number).arg(line.trimmed());
            }
        }
        // A wrong source folder would find no files and let the check pass with nothing read;
        // needing more than 40 files rules that out.
        QVERIFY(files > 40);
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(QLatin1Char('\n'))));
    }

    void typedValuesNeverReachTheStatementText()
    {
        AppFixture app;
        VALORAMA_REQUIRE_SUITE(app.suite);
        // The text holds a single quote, a double quote, a semicolon and an SQL line-comment
        // marker; its leading Z'Q is what the checks below search statements for.
        const QString evil = QStringLiteral("Z'Q\"; --");
        // Seeding runs before the observer is installed, so its own statements are not recorded;
        // the order and payment store the text as data for the program to read back.
        addUser(app.suite, QStringLiteral("ADMIN2"), QStringLiteral("1234"));
        addStation(app.suite, QStringLiteral("02"), QStringLiteral("admin2"), StoreA);
        addOrder(app.suite, QStringLiteral("01"), 1, QDate(2008, 3, 5), QStringLiteral("Pedido"), evil,
                 QStringLiteral("30"));
        addPayment(app.suite, QStringLiteral("01"), 1, evil, 1, QStringLiteral("30"));
        setRate(app.suite, QStringLiteral("MP"), 2.5);
        setMainPeriod(app.suite, QDate(2008, 3, 1), QDate(2008, 3, 31));
        QStringList statements; // from here on, only the program's own
        // The observer captures statements by reference; the guard is declared after it, so it
        // clears the observer before the list is destroyed.
        FbAttachment::setStatementObserver([&](const QString &sql) { statements << sql; });
        const auto restore = qScopeGuard([] { FbAttachment::setStatementObserver({}); });
        QVERIFY(app.showAndActivate());
        // Typed texts: a name, a password, a store, an order type, dates.
        QVERIFY(!app.login(evil, evil));
        QVERIFY(app.login(QStringLiteral("admin"), QStringLiteral("1234")));
        MainWindow &form = *app.form;
        form.paymentTotalsAction->trigger();
        form.parameterPanel->storeBox->setEditText(evil);
        form.parameterPanel->orderTypeBox->setEditText(evil);
        for (DBEdit *e : { form.parameterPanel->periodStartEdit, form.parameterPanel->periodEndEdit }) {
            e->setFocus();
            // The cursor goes to the field's start before the digits are typed, so they fill the
            // date mask from its first position.
            e->home(false);
            QTest::keyClicks(e, QStringLiteral("010308"));
        }
        form.parameterPanel->runButton->click();
        // The second run keeps the typed order type but uses a seeded store, so the order-type
        // value also reaches a statement beyond the store's.
        form.parameterPanel->storeBox->setEditText(StoreA);
        form.paymentTotalsAction->trigger();
        form.parameterPanel->storeBox->setEditText(StoreA);
        form.parameterPanel->orderTypeBox->setEditText(evil);
        form.parameterPanel->runButton->click();
        form.commissionSummaryAction->trigger();
        form.commissionPanel->calculateButton->click();
        form.commissionPanel->detailCommissionAction->trigger();
        form.commissionPanel->closeDetailButton->click();
        // A grid cell typed with the same text, and the row left: the update binds it.
        DBGrid &grid = *form.commissionPanel->summaryGrid;
        // The seeded order and payment must give exactly one summary row for the grid edit to act
        // on.
        QCOMPARE(grid.dataModel()->rowCount(), 1);
        QVERIFY(grid.dataModel()->setData(grid.dataModel()->index(0, 0), evil + QStringLiteral("2")));
        // Posting leaves the row and writes it; the read-backs show the edited text stored as
        // typed in the summary and the calculated detail still holding the original text.
        app.databases->main.Comiss.post();
        QCOMPARE(app.suite.textRows(QStringLiteral("select ATENDENTE from REL_COMISSOES")),
                 QStringList { evil + QStringLiteral("2") });
        QCOMPARE(app.suite.textRows(QStringLiteral("select ATENDENTE from REL_COMISSDET")), QStringList { evil });

        // Requires that the observer actually saw the program's work; an empty list would pass
        // every check below.
        QVERIFY(statements.size() > 20);
        const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
        // The empty string is allowed because '' yields an empty capture.
        const QStringList allowed = { QStringLiteral("REV"), QStringLiteral("HOM"), QStringLiteral("Pedido"),
                                      QStringLiteral("."), QString() };
        for (const QString &sql : std::as_const(statements)) {
            QVERIFY2(!sql.contains(QStringLiteral("Z'Q")), qPrintable(sql));
            for (auto m = quoted.globalMatch(sql); m.hasNext();) {
                const QString literal = m.next().captured(1);
                QVERIFY2(allowed.contains(literal),
                         qPrintable(QStringLiteral("literal '%1' in: %2").arg(literal, sql)));
            }
        }
    }
};

// Creates the application object the widgets need and runs each private slot as a test.
QTEST_MAIN(TestSqlText)
#include "tst_sqltext.moc"
