// The comparison with an earlier period as a user reaches it, on the payment report and on the
// commission summary: the box, the grid's columns (a row for what only the earlier period has),
// the title and total line, the saved and printed outputs; and the earlier values are exactly
// those a normal run over the earlier period computes.
#include "AppFixture.h"
#include "OutputReading.h"
#include "SuiteSeed.h"
#include "TestSuite.h"

#include "app/MainWindow.h"
#include "auth/LoginPanel.h"
#include "data/MainDatabase.h"
#include "platform/DBEdit.h"
#include "platform/DBGrid.h"
#include "platform/PeriodPresetBox.h"
#include "app/commissions/CommissionPanel.h"
#include "app/payments/ChartPanel.h"
#include "app/payments/ParameterPanel.h"
#include "app/payments/PaymentOrdersPanel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace valorama;
using namespace valorama::test;
using namespace Qt::StringLiterals;

class TestComparison : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> app;

    MainWindow &form() { return *app->form; }
    ParameterPanel &parameters() { return *form().parameterPanel; }
    ChartPanel &chart() { return *form().chartPanel; }
    CommissionPanel &commissions() { return *form().commissionPanel; }

    static void typeInto(QLineEdit *edit, const QString &digits)
    {
        edit->setFocus();
        edit->selectAll();
        edit->home(false);
        QTest::keyClicks(edit, digits);
    }

    // Picks the comparison with the keyboard, as a user does: the box's first entry, then down.
    static void choose(QComboBox *box, int index)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->currentIndex(), index);
    }

    void run(const QString &start, const QString &end, int comparison)
    {
        form().paymentTotalsAction->trigger();
        parameters().storeBox->setEditText(StoreA);
        parameters().orderTypeBox->setEditText(u"Pedido"_s);
        typeInto(parameters().periodStartEdit, start);
        typeInto(parameters().periodEndEdit, end);
        choose(parameters().comparisonBox, comparison);
        QTest::mouseClick(parameters().runButton, Qt::LeftButton);
        QVERIFY(chart().isVisible());
    }

    void calculate(const QString &start, const QString &end, int comparison)
    {
        form().commissionSummaryAction->trigger();
        typeInto(commissions().periodStartEdit, start);
        typeInto(commissions().periodEndEdit, end);
        choose(commissions().comparisonBox, comparison);
        QTest::mouseClick(commissions().calculateButton, Qt::LeftButton);
    }

    static QStringList rows(const QAbstractItemModel *m)
    {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            out << cells.join(u'|');
        }
        return out;
    }

    static QStringList titles(const QAbstractItemModel *m)
    {
        QStringList out;
        for (int c = 0; c < m->columnCount(); ++c)
            out << m->headerData(c, Qt::Horizontal).toString();
        return out;
    }

    // Each method (attendant) of a grid with its value in the given column, sorted.
    static QStringList valuesIn(const QAbstractItemModel *m, int column, bool skipZero)
    {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            if (!skipZero || m->index(r, column).data().toString() != u"0.00"_s)
                out << m->index(r, 0).data().toString() + u'|' + m->index(r, column).data().toString();
        out.sort();
        return out;
    }

    void order(int number, const QDate &date, const QString &method, const QString &value,
               const QString &type = u"Pedido"_s, const QString &attendant = u"ANA"_s)
    {
        addOrder(app->suite, u"01"_s, number, date, type, attendant, value);
        if (!method.isNull())
            addPayment(app->suite, u"01"_s, number, method, 1, value);
    }

private slots:
    void init()
    {
        app = std::make_unique<AppFixture>();
        VALORAMA_REQUIRE_SUITE(app->suite);
        QVERIFY(app->showAndActivate());
        QVERIFY(app->login(u"admin"_s, u"1234"_s));
        app->messages.clear();
    }

    void cleanup() { app.reset(); }

    // February of a leap year against February of the year before (29 becomes 28): a method of
    // each period only, the change and "novo", the title, the total line; the CSV and the
    // listing carry the two columns; "Nenhum" afterwards gives the grid of every day back.
    void paymentsAgainstLastYear()
    {
        order(1, QDate(2024, 2, 10), u"PIX"_s, u"30.00"_s);
        order(2, QDate(2024, 2, 29), u"DINHEIRO"_s, u"12.00"_s);
        order(3, QDate(2023, 2, 28), u"PIX"_s, u"20.00"_s);
        order(4, QDate(2023, 2, 1), u"CHEQUE"_s, u"5.00"_s);
        order(5, QDate(2023, 3, 1), u"PIX"_s, u"9.00"_s); // the day after the earlier period
        order(6, QDate(2023, 2, 15), u"CHEQUE"_s, u"70.00"_s, u"Orçam"_s); // another type
        run(u"010224"_s, u"290224"_s, 2);
        QVERIFY2(app->messages.texts.isEmpty(), qPrintable(app->messages.texts.join(u'|')));
        const QAbstractItemModel *grid = chart().totalsGrid->model();
        QCOMPARE(titles(grid),
                 (QStringList { u" Forma de Pagamento"_s, u" Valor R$"_s, u" Part. %"_s, u" Comparação R$"_s,
                                u" Variação %"_s }));
        QCOMPARE(rows(grid),
                 (QStringList { u"PIX|30.00|71.4|20.00|+50.0"_s, u"DINHEIRO|12.00|28.6|0.00|novo"_s,
                                u"CHEQUE|0.00|0.0|5.00|-100.0"_s }));
        QCOMPARE(chart().comparisonTitle->text(), u"Comparado com 01/02/23 a 28/02/23"_s);
        QCOMPARE(chart().periodTotalLabel->text(), u"Total do período: 42.00   Comparado: 25.00 (+68.0%)"_s);
        // The earlier period's row is shown, not stored: the suite's work rows are the run's.
        QCOMPARE(app->suite.textRows(u"select FORMAPAG, VALOR from VALORPORFP order by FORMAPAG"_s),
                 (QStringList { u"DINHEIRO|12.00"_s, u"PIX|30.00"_s }));
        // The row of the earlier period only can be neither typed into nor deleted (Ctrl+Delete
        // asks nothing and leaves the rows).
        QVERIFY(!(grid->flags(grid->index(2, 1)) & Qt::ItemIsEditable));
        chart().totalsGrid->setFocus();
        chart().totalsGrid->setCurrentIndex(grid->index(2, 0));
        QTest::keyClick(chart().totalsGrid, Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY2(app->messages.texts.isEmpty(), qPrintable(app->messages.texts.join(u'|')));
        QCOMPARE(grid->rowCount(), 3);

        const QString folder = app->suite.folder();
        OutputReading::save(chart().printListingButton, OutputChoice::FileFormat::Csv, folder + u"/comparado.csv"_s);
        QCOMPARE(OutputReading::readBack(OutputChoice::FileFormat::Csv, folder + u"/comparado.csv"_s),
                 (QStringList { u"\uFEFFForma de Pagamento;Valor R$;Part. %;Comparação R$;Variação %"_s,
                                u"PIX;30,00;71,4;20,00;50,0"_s, u"DINHEIRO;12,00;28,6;0,00;novo"_s,
                                u"CHEQUE;0,00;0,0;5,00;-100,0"_s, u"Total;42,00;100,0;25,00;68,0"_s, QString() }));
        const QDate printed = OutputReading::save(chart().printListingButton, OutputChoice::FileFormat::Xlsx,
                                                  folder + u"/comparado.xlsx"_s);
        const QStringList sheet
            = OutputReading::readBack(OutputChoice::FileFormat::Xlsx, folder + u"/comparado.xlsx"_s);
        // The heading above the table says what the sheet is, the comparison too.
        QCOMPARE(sheet.mid(0, 6),
                 (QStringList { u"\"Valor Total por Forma de Pagamento\""_s,
                                u"\"Farmácia Teste    CNPJ: 12.345.678/0001-90\""_s,
                                u"\"Período: 01/02/24 a 29/02/24\""_s,
                                u"\"Data Emissão: "_s + printed.toString(u"dd/MM/yy"_s) + u'"',
                                u"\"Comparado com 01/02/23 a 28/02/23\""_s, QString() }));
        QCOMPARE(sheet.mid(8),
                 (QStringList { u"\"DINHEIRO\"|12|28.6|0|\"novo\""_s, u"\"CHEQUE\"|0|0|5|-100"_s,
                                u"\"Total\"|42|100|25|68"_s }));
        OutputReading::save(chart().printListingButton, OutputChoice::FileFormat::Text, folder + u"/comparado.txt"_s);
        const QStringList listing = OutputReading::textLines(folder + u"/comparado.txt"_s);
        // The title with its comparison is longer than the line: it goes on under it.
        QCOMPARE(listing.value(1) + u' ' + listing.value(2),
                 u"Valor Total por Forma de Pagamento (Comparado com 01/02/23 a 28/02/23)"_s);
        QCOMPARE(listing.mid(4, 4),
                 (QStringList { u"Forma de Pagamento    Valor R$    Part. %    Comparação R$    Variação % "_s,
                                u"PIX                   30.00       71.4       20.00            +50.0      "_s,
                                u"DINHEIRO              12.00       28.6       0.00             novo       "_s,
                                u"CHEQUE                0.00        0.0        5.00             -100.0     "_s }));

        // The orders of the earlier-only method, in the period computed: none. (The window is
        // active again once the output dialog has gone, as the window system does it.)
        form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form()));
        const QModelIndex cheque = grid->index(2, 0);
        QTest::mouseClick(chart().totalsGrid->viewport(), Qt::LeftButton, {},
                          chart().totalsGrid->visualRect(cheque).center());
        QTest::mouseDClick(chart().totalsGrid->viewport(), Qt::LeftButton, {},
                           chart().totalsGrid->visualRect(cheque).center());
        QTRY_VERIFY(chart().ordersPanel->isVisible());
        QVERIFY2(chart().ordersPanel->Title->text().startsWith(u"Pedidos pagos em CHEQUE — Pedido, 01/02/24"_s),
                 qPrintable(chart().ordersPanel->Title->text()));
        QCOMPARE(chart().ordersPanel->Grid->model()->rowCount(), 0);
        QTest::keyClick(chart().ordersPanel->Grid, Qt::Key_Escape);
        QVERIFY(!chart().ordersPanel->isVisible());

        QTest::mouseClick(chart().exitButton, Qt::LeftButton);
        run(u"010224"_s, u"290224"_s, 0);
        QCOMPARE(rows(chart().totalsGrid->model()), (QStringList { u"PIX|30.00|71.4"_s, u"DINHEIRO|12.00|28.6"_s }));
        QCOMPARE(chart().comparisonTitle->text(), QString());
        QCOMPARE(chart().periodTotalLabel->text(), u"Total do período: 42.00"_s);
    }

    // The box is a Tab stop after the order type (and after the presets on the commission
    // panel); the Enter walk goes from the order type to the run button, over it.
    void theBoxesByKeyboard()
    {
        form().paymentTotalsAction->trigger();
        parameters().orderTypeBox->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(parameters().comparisonBox));
        QTest::keyClick(parameters().comparisonBox, Qt::Key_Down);
        QCOMPARE(parameters().comparisonBox->currentText(), u"Período anterior"_s);
        QTest::keyClick(parameters().comparisonBox, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(parameters().runButton));
        parameters().orderTypeBox->lineEdit()->setFocus();
        QTest::keyClick(parameters().orderTypeBox->lineEdit(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(parameters().runButton));
        QTest::mouseClick(parameters().cancelButton, Qt::LeftButton);

        form().commissionSummaryAction->trigger();
        commissions().periodPresetBox->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(commissions().comparisonBox));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(commissions().calculateButton));

        // The next user's login starts without this one's comparisons: another window of the
        // program takes the focus and gives it back, and the login comes up.
        QTest::keyClick(commissions().comparisonBox, Qt::Key_Down);
        QCOMPARE(commissions().comparisonBox->currentIndex(), 1);
        QCOMPARE(parameters().comparisonBox->currentIndex(), 1);
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form()));
        QTRY_VERIFY(form().loginPanel->isVisible());
        QVERIFY(app->login(u"admin"_s, u"1234"_s));
        QCOMPARE(parameters().comparisonBox->currentIndex(), 0);
        QCOMPARE(commissions().comparisonBox->currentIndex(), 0);
    }

    // A period that runs past today ("Este mês" on the 13th) is set against as many days gone
    // by, not against a whole earlier period: on the payment report and the commission summary,
    // by the clock the period presets use.
    void aRunningPeriodAgainstItsDaysGoneBy()
    {
        order(1, QDate(2024, 2, 5), u"PIX"_s, u"30.00"_s);
        order(2, QDate(2024, 1, 25), u"PIX"_s, u"20.00"_s); // among the 13 days before 1 February
        order(3, QDate(2024, 1, 10), u"PIX"_s, u"100.00"_s); // January, but before those days
        order(4, QDate(2023, 2, 13), u"PIX"_s, u"15.00"_s); // the 13th of February a year before
        order(5, QDate(2023, 2, 14), u"PIX"_s, u"40.00"_s); // the day after it
        const auto thirteenth = [] { return QDate(2024, 2, 13); };
        parameters().periodPresetBox->today = thirteenth;
        commissions().periodPresetBox->today = thirteenth;
        run(u"010224"_s, u"290224"_s, 1);
        QVERIFY2(app->messages.texts.isEmpty(), qPrintable(app->messages.texts.join(u'|')));
        QCOMPARE(chart().comparisonTitle->text(), u"Comparado com 19/01/24 a 31/01/24 (até hoje)"_s);
        QCOMPARE(chart().periodTotalLabel->text(), u"Total do período: 30.00   Comparado: 20.00 (+50.0%)"_s);
        QTest::mouseClick(chart().exitButton, Qt::LeftButton);
        run(u"010224"_s, u"290224"_s, 2);
        QCOMPARE(chart().comparisonTitle->text(), u"Comparado com 01/02/23 a 13/02/23 (até hoje)"_s);
        QCOMPARE(chart().periodTotalLabel->text(), u"Total do período: 30.00   Comparado: 15.00 (+100.0%)"_s);
        // A period that has ended is set against a whole one, as before.
        QTest::mouseClick(chart().exitButton, Qt::LeftButton);
        run(u"010124"_s, u"310124"_s, 1);
        QCOMPARE(chart().comparisonTitle->text(), u"Comparado com 01/12/23 a 31/12/23"_s);

        calculate(u"010224"_s, u"290224"_s, 1);
        QVERIFY2(app->messages.texts.isEmpty(), qPrintable(app->messages.texts.join(u'|')));
        QCOMPARE(commissions().comparisonTitle->text(), u"Comparado com 19/01/24 a 31/01/24 (até hoje)"_s);
    }

    // Over the result panel, Escape in the commission panel prints nothing (the pie under it
    // is not its to print) and closes the detail.
    void escapeInTheCommissionPanel()
    {
        order(1, QDate(2008, 3, 5), u"PIX"_s, u"30.00"_s);
        run(u"010308"_s, u"310308"_s, 0);
        calculate(u"010308"_s, u"310308"_s, 0);
        app->messages.clear();
        commissions().summaryGrid->setFocus();
        QTest::keyClick(commissions().summaryGrid, Qt::Key_Escape);
        QVERIFY2(app->messages.texts.isEmpty(), qPrintable(app->messages.texts.join(u'|')));
        QVERIFY(commissions().isVisible());
        commissions().summaryGrid->setCurrentIndex(commissions().summaryGrid->model()->index(0, 0));
        commissions().detailCommissionAction->trigger();
        QVERIFY(commissions().detailPanel->isVisible());
        QTest::keyClick(commissions().detailGrid, Qt::Key_Escape);
        QVERIFY(!commissions().detailPanel->isVisible());
        QVERIFY(commissions().isVisible());
        QVERIFY2(app->messages.texts.isEmpty(), qPrintable(app->messages.texts.join(u'|')));
    }

    // Rows typed over in the grid: a method typed in takes the earlier row's place, and comes
    // back as a row of its own when the rows are read again. A method
    // spelled with trailing blanks is the same method, as on the server; an earlier period
    // without sales reads "novo" in the total line.
    void theGridEditedWithAComparison()
    {
        order(1, QDate(2008, 3, 5), u"PIX"_s, u"30.00"_s);
        order(2, QDate(2008, 3, 6), u"DINHEIRO"_s, u"12.00"_s);
        order(3, QDate(2008, 2, 5), u"PIX "_s, u"20.00"_s);
        order(4, QDate(2008, 2, 6), u"CHEQUE"_s, u"5.00"_s);
        run(u"010308"_s, u"310308"_s, 1);
        DBGrid *grid = chart().totalsGrid;
        QCOMPARE(rows(grid->model()),
                 (QStringList { u"PIX|30.00|71.4|20.00|+50.0"_s, u"DINHEIRO|12.00|28.6|0.00|novo"_s,
                                u"CHEQUE|0.00|0.0|5.00|-100.0"_s }));
        // DINHEIRO renamed CHEQUE: the earlier CHEQUE is now its row's.
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QTest::keyClick(grid, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), u"CHEQUE"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(grid, Qt::Key_Up); // leaving the row stores it
        QCOMPARE(rows(grid->model()),
                 (QStringList { u"PIX|30.00|71.4|20.00|+50.0"_s, u"CHEQUE|12.00|28.6|5.00|+140.0"_s }));
        // The work table has no key, so the change is not stored: when the rows are read again
        // (here by Ctrl+Delete, refused alike), the earlier CHEQUE is a row of its own again.
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(app->messages.texts.size(), 3);
        QVERIFY(app->messages.texts[0].startsWith(u"A alteração não foi gravada no banco de dados e foi descartada"_s));
        QCOMPARE(rows(grid->model()),
                 (QStringList { u"PIX|30.00|71.4|20.00|+50.0"_s, u"DINHEIRO|12.00|28.6|0.00|novo"_s,
                                u"CHEQUE|0.00|0.0|5.00|-100.0"_s }));

        order(5, QDate(2007, 3, 1), u"PIX"_s, u"1.00"_s); // nothing the month before
        QTest::mouseClick(chart().exitButton, Qt::LeftButton);
        run(u"010307"_s, u"310307"_s, 1);
        QCOMPARE(chart().periodTotalLabel->text(), u"Total do período: 1.00   Comparado: 0.00 (novo)"_s);
    }

    // Whatever the comparison, its column holds what a normal run over the earlier period
    // computes, method by method: across the year's change, over 29 February, by weekday.
    void earlierValuesAreANormalRun_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("comparison");
        QTest::addColumn<QString>("earlierStart");
        QTest::addColumn<QString>("earlierEnd");
        QTest::newRow("the days before, across the year")
            << u"010125"_s << u"100125"_s << 1 << u"221224"_s << u"311224"_s;
        QTest::newRow("last year, from 29 February") << u"290224"_s << u"100324"_s << 2 << u"280223"_s << u"100323"_s;
        QTest::newRow("the weekdays of last year") << u"010325"_s << u"310325"_s << 3 << u"020324"_s << u"010424"_s;
    }

    void earlierValuesAreANormalRun()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, comparison);
        QFETCH(QString, earlierStart);
        QFETCH(QString, earlierEnd);
        // Payments on every third day for three years, in methods that come and go.
        const QStringList methods { u"PIX"_s, u"DINHEIRO"_s, u"CARTAO"_s, u"CHEQUE"_s, QString() };
        int number = 100;
        for (QDate d(2022, 12, 1); d <= QDate(2025, 4, 30); d = d.addDays(3), ++number) {
            const QString method = methods[(number * 7 + d.month()) % methods.size()];
            order(number, d, method, QString::number(1 + number % 97) + u".3"_s + QString::number(number % 10));
        }
        run(start, end, comparison);
        const QStringList earlier = valuesIn(chart().totalsGrid->model(), 3, true);
        QVERIFY(!earlier.isEmpty());
        QCOMPARE(chart().comparisonTitle->text(),
                 u"Comparado com %1/%2/%3 a %4/%5/%6"_s.arg(earlierStart.left(2), earlierStart.mid(2, 2),
                                                            earlierStart.mid(4), earlierEnd.left(2),
                                                            earlierEnd.mid(2, 2), earlierEnd.mid(4)));
        const QString earlierTotal = chart().periodTotalLabel->text().section(u"Comparado: "_s, 1).section(u' ', 0, 0);
        QTest::mouseClick(chart().exitButton, Qt::LeftButton);
        run(earlierStart, earlierEnd, 0);
        QCOMPARE(earlier, valuesIn(chart().totalsGrid->model(), 1, true));
        QCOMPARE(chart().periodTotalLabel->text(), u"Total do período: "_s + earlierTotal);
    }

    // The commission summary against the days before: an attendant of each period only, the
    // change, the title; the earlier column is what the summary computes over that period (a
    // rate whose products fall between cents included); the detail of an earlier-only attendant
    // is theirs, not the grid's last row's.
    void commissionsAgainstTheDaysBefore()
    {
        setRate(app->suite, u"MP"_s, 3.33);
        order(1, QDate(2008, 3, 3), QString(), u"100.00"_s, u"Pedido"_s, u"ANA"_s);
        order(2, QDate(2008, 3, 31), QString(), u"10.15"_s, u"Pedido"_s, u"BIA"_s);
        order(3, QDate(2008, 2, 29), QString(), u"50.00"_s, u"Pedido"_s, u"ANA"_s);
        order(4, QDate(2008, 1, 30), QString(), u"40.01"_s, u"Pedido"_s, u"CARLOS"_s);
        order(5, QDate(2008, 1, 29), QString(), u"999.00"_s, u"Pedido"_s, u"ANA"_s); // a day before that
        order(6, QDate(2008, 2, 10), QString(), u"999.00"_s, u"Orçam"_s, u"ANA"_s);
        calculate(u"010308"_s, u"310308"_s, 1);
        QVERIFY2(app->messages.texts.isEmpty(), qPrintable(app->messages.texts.join(u'|')));
        const QAbstractItemModel *grid = commissions().summaryGrid->model();
        QCOMPARE(titles(grid),
                 (QStringList { u"ATENDENTE"_s, u"COMISSÃO (R$)"_s, u"COMPARAÇÃO (R$)"_s, u"VARIAÇÃO %"_s }));
        QCOMPARE(rows(grid),
                 (QStringList { u"ANA|3.33|1.67|+99.4"_s, u"BIA|0.34|0.00|novo"_s, u"CARLOS|0.00|1.33|-100.0"_s }));
        QCOMPARE(commissions().comparisonTitle->text(), u"Comparado com 30/01/08 a 29/02/08"_s);
        QCOMPARE(app->suite.textRows(u"select ATENDENTE, COMISSAO from REL_COMISSOES order by ATENDENTE"_s),
                 (QStringList { u"ANA|3.33"_s, u"BIA|0.34"_s }));

        commissions().summaryGrid->setCurrentIndex(grid->index(2, 0));
        commissions().detailCommissionAction->trigger();
        QCOMPARE(commissions().detailTitle->text(), u"Detalhamento da comissão de CARLOS"_s);
        QTest::mouseClick(commissions().closeDetailButton, Qt::LeftButton);

        const QStringList earlier = valuesIn(grid, 2, true);
        calculate(u"300108"_s, u"290208"_s, 0);
        QCOMPARE(titles(grid).size(), 2);
        QCOMPARE(earlier, valuesIn(grid, 1, true));
        QCOMPARE(commissions().comparisonTitle->text(), QString());

        // "Sair" takes the comparison away with the rows: the panel opens again without it.
        calculate(u"010308"_s, u"310308"_s, 1);
        QCOMPARE(titles(grid).size(), 4);
        QTest::mouseClick(commissions().exitButton, Qt::LeftButton);
        form().commissionSummaryAction->trigger();
        QCOMPARE(titles(grid).size(), 2);
        QCOMPARE(grid->rowCount(), 0);
        QCOMPARE(commissions().comparisonTitle->text(), QString());
    }
};

QTEST_MAIN(TestComparison)
#include "tst_comparison.moc"
