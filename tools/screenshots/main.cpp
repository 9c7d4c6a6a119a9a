// Drives the real window over a suite and saves what it shows, for the README:
// valorama-screenshots <folder of QUINTORA.INI> <output folder> [user] [password]
#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "auth/LoginPanel.h"
#include "data/InterfaceDatabase.h"
#include "data/MainDatabase.h"
#include "data/SuiteLocations.h"
#include "platform/Application.h"
#include "platform/DBEdit.h"
#include "platform/DBGrid.h"
#include "platform/Messages.h"
#include "platform/printing/PrintJob.h"
#include "app/commissions/CommissionPanel.h"
#include "app/payments/ChartPanel.h"
#include "app/payments/EvolutionPanel.h"
#include "app/payments/ParameterPanel.h"
#include "app/payments/PaymentOrdersPanel.h"
#include "app/payments/PaymentStatusPanel.h"
#include "app/payments/PaymentStatusPaymentsPanel.h"
#include "app/sales/SalesPanel.h"
#include "data/Databases.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

using namespace valorama;

namespace {

// Waits by pumping the event loop instead of sleeping, so queued repaints, slot work and timers
// (such as the preview poller below) all run before the next grab. Each processEvents call is
// capped at 20 ms, so the wait can run past ms by about that much plus the time of whatever
// handler is running.
void settle(int ms = 300)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// setText alone does not emit textEdited, so the signal is emitted by hand. Handlers wired to user
// typing then see the new text before commit is called, as they would after real keyboard input.
void typeInto(DBEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
    edit->commit();
}

} // namespace

int main(int argc, char *argv[])
{
    Q_INIT_RESOURCE(valorama);
    Application app(argc, argv);
    // Usage errors exit with 2. Failures to find the configuration or create the data modules exit
    // with 1, so a calling script can tell them apart.
    if (argc < 3) {
        std::fprintf(stderr, "usage: valorama-screenshots <suite folder> <output folder> [user] [password]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    QStringList messages;
    // Every message, whatever its kind, is collected here rather than shown, and the whole list is
    // printed once the run ends. The sink always returns true.
    Messages::setSink([&](Messages::Kind, const QString &text) {
        messages << text;
        return true;
    });
    MainWindow form(QString::fromLocal8Bit(argv[1]));
    if (form.configurationMissing())
        return 1;
    // The panels are bound to these data modules, so they must stay alive for the whole run; the
    // unique_ptr lives until main returns.
    const std::unique_ptr<Databases> databases = createDataModules(form.values(), SuiteLocations {});
    if (!databases)
        return 1;
    form.bindDataModules(*databases);
    form.show();
    form.activateWindow();
    // The longer first wait lets the window map and paint before the login screen is grabbed.
    settle(800);
    auto save
        = [&](QWidget *w, const char *name) { w->grab().save(out + QLatin1Char('/') + QString::fromLatin1(name)); };
    save(&form, "login.png");
    // User and password fall back to built-in defaults when the third or fourth argument is
    // absent.
    form.loginPanel->userNameEdit->setText(argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("ADMIN"));
    form.loginPanel->passwordEdit->setText(argc > 4 ? QString::fromLocal8Bit(argv[4]) : QStringLiteral("1234"));
    form.loginPanel->okButton->click();
    settle();
    save(&form, "apos-login.png");

    const QDate today = QDate::currentDate();
    // The first day of the current month. Adding one month and stepping back one day gives that
    // month's last day, whether the month has 28, 29, 30 or 31 days.
    const QDate first(today.year(), today.month(), 1);
    form.paymentTotalsAction->trigger();
    // Picks the store combo entry whose text matches StoreCnpj from the form's configuration
    // values.
    form.parameterPanel->storeBox->setCurrentText(form.values().StoreCnpj); // the user's store
    typeInto(form.parameterPanel->periodStartEdit, first.toString(QStringLiteral("dd/MM/yy")));
    typeInto(form.parameterPanel->periodEndEdit, first.addMonths(1).addDays(-1).toString(QStringLiteral("dd/MM/yy")));
    settle();
    save(&form, "parametros.png");
    form.parameterPanel->runButton->click();
    settle(600);
    save(&form, "resultado.png");

    // The listing preview, as "Imprimir relatório" shows it: grabbed, then closed.
    PrintJob::setChooser([&](const PrintJob &) -> std::optional<OutputChoice> {
        // Forcing the Preview destination means printing opens the preview window without asking
        // where to send the output.
        OutputChoice c;
        c.destination = OutputChoice::Destination::Preview;
        return c;
    });
    // The std::function is captured by reference, so the lambda can reschedule itself. It stays
    // valid because it lives in main's scope.
    std::function<void()> grabPreview = [&] {
        // The preview may not exist yet when the timer fires, so the lambda re-arms itself every
        // 200 ms until the active modal window has the preview's title. If that window never
        // appears, it keeps polling.
        QWidget *preview = QApplication::activeModalWidget();
        if (!preview || preview->windowTitle() != QLatin1String("Report Preview")) {
            QTimer::singleShot(200, grabPreview);
            return;
        }
        // A fixed size keeps the saved preview image the same from run to run, whatever the screen
        // size.
        preview->resize(1100, 800);
        settle(800);
        save(preview, "listagem.png");
        preview->close();
    };
    // The timer is armed before the click so that it still fires if the click waits inside the
    // preview's own modal event loop.
    QTimer::singleShot(300, grabPreview);
    form.chartPanel->printListingButton->click();
    settle();

    // The orders behind the largest total.
    form.chartPanel->showOrdersAction->trigger();
    settle(400);
    save(&form, "pedidos.png");
    // Closing the orders view and then the chart returns to the main window, ready for the next
    // action.
    form.chartPanel->ordersPanel->CloseButton->click();
    form.chartPanel->exitButton->click();

    // Last month against the days before it, and day by day.
    const QDate lastMonth = first.addMonths(-1);
    form.paymentTotalsAction->trigger();
    typeInto(form.parameterPanel->periodStartEdit, lastMonth.toString(QStringLiteral("dd/MM/yy")));
    typeInto(form.parameterPanel->periodEndEdit, first.addDays(-1).toString(QStringLiteral("dd/MM/yy")));
    // Index 1 switches the run to comparison mode. It is reset to 0 after the evolution view
    // closes, so later runs are not compared.
    form.parameterPanel->comparisonBox->setCurrentIndex(1);
    form.parameterPanel->runButton->click();
    settle(600);
    save(&form, "comparacao.png");
    form.chartPanel->evolutionButton->click();
    settle(800);
    save(&form, "evolucao.png");
    form.chartPanel->evolutionView->CloseButton->click();
    form.parameterPanel->comparisonBox->setCurrentIndex(0);

    form.chartPanel->exitButton->click();

    // What was paid of last month, and what was still owed at its end, with the payments of the
    // largest line.
    form.paidTotalsAction->trigger();
    typeInto(form.parameterPanel->periodStartEdit, lastMonth.toString(QStringLiteral("dd/MM/yy")));
    typeInto(form.parameterPanel->periodEndEdit, first.addDays(-1).toString(QStringLiteral("dd/MM/yy")));
    form.parameterPanel->runButton->click();
    settle(600);
    save(&form, "pagos.png");
    // Switching actions here leaves the paid chart without exiting it first, unlike the earlier
    // sections.
    form.unpaidTotalsAction->trigger();
    typeInto(form.parameterPanel->periodStartEdit, lastMonth.toString(QStringLiteral("dd/MM/yy")));
    typeInto(form.parameterPanel->periodEndEdit, first.addDays(-1).toString(QStringLiteral("dd/MM/yy")));
    // The position date is the last day of last month, the same as the period end, so the result
    // shows what was still owed when that month closed.
    form.parameterPanel->positionEdit->setText(first.addDays(-1).toString(QStringLiteral("dd/MM/yy")));
    settle();
    save(&form, "parametros-em-aberto.png");
    form.parameterPanel->runButton->click();
    settle(600);
    save(&form, "em-aberto.png");
    // The payments shown are those of the status panel's current line.
    form.statusPanel->showPaymentsAction->trigger();
    settle(400);
    save(&form, "em-aberto-pagamentos.png");
    form.statusPanel->paymentsView->closeButton->click();
    form.statusPanel->exitButton->click();

    // Last month's orders per day, its sales by doctor, and the orders of the first doctor.
    form.orderCountAction->trigger();
    typeInto(form.parameterPanel->periodStartEdit, lastMonth.toString(QStringLiteral("dd/MM/yy")));
    typeInto(form.parameterPanel->periodEndEdit, first.addDays(-1).toString(QStringLiteral("dd/MM/yy")));
    form.parameterPanel->runButton->click();
    settle(800);
    save(&form, "quantidade-pedidos.png");
    form.salesSummaryAction->trigger();
    form.parameterPanel->groupingBox->setCurrentIndex(2); // Médico
    typeInto(form.parameterPanel->periodStartEdit, lastMonth.toString(QStringLiteral("dd/MM/yy")));
    typeInto(form.parameterPanel->periodEndEdit, first.addDays(-1).toString(QStringLiteral("dd/MM/yy")));
    form.parameterPanel->runButton->click();
    settle(600);
    save(&form, "vendas-medico.png");
    // Selects the first row of the by-doctor grid, then calls the slot directly instead of going
    // through an action. If the grid is empty, index(0, 0) is invalid.
    form.salesPanel->grid->setCurrentIndex(form.salesPanel->grid->model()->index(0, 0));
    form.salesPanel->onShowOrdersTriggered();
    settle(400);
    save(&form, "vendas-pedidos.png");
    form.salesPanel->onExitClicked();
    form.commissionDetailAction->trigger();
    typeInto(form.commissionPanel->periodStartEdit, first.toString(QStringLiteral("dd/MM/yy")));
    typeInto(form.commissionPanel->periodEndEdit, first.addMonths(1).addDays(-1).toString(QStringLiteral("dd/MM/yy")));
    // Index 1 picks the second entry of the attendant list for the detailed run.
    form.commissionPanel->attendantBox->setCurrentIndex(1);
    form.commissionPanel->detailButton->click();
    settle(600);
    save(&form, "comissoes-detalhado.png");
    form.commissionPanel->closeDetailButton->click();
    form.commissionSummaryAction->trigger();
    typeInto(form.commissionPanel->periodStartEdit, first.toString(QStringLiteral("dd/MM/yy")));
    typeInto(form.commissionPanel->periodEndEdit, first.addMonths(1).addDays(-1).toString(QStringLiteral("dd/MM/yy")));
    form.commissionPanel->calculateButton->click();
    settle(600);
    save(&form, "comissoes.png");
    // Comparison mode reruns the same month's summary with the comparison columns.
    form.commissionPanel->comparisonBox->setCurrentIndex(1);
    form.commissionPanel->calculateButton->click();
    settle(600);
    save(&form, "comissoes-comparadas.png");
    // Comparison mode is switched back and recalculated, so the grid holds the plain summary
    // before its first row is selected for the detail action.
    form.commissionPanel->comparisonBox->setCurrentIndex(0);
    form.commissionPanel->calculateButton->click();
    form.commissionPanel->summaryGrid->setCurrentIndex(form.commissionPanel->summaryGrid->dataModel()->index(0, 0));
    form.commissionPanel->detailCommissionAction->trigger();
    settle(600);
    save(&form, "detalhe.png");
    // Messages are printed only after every screen has been saved, in the order they arrived.
    for (const QString &m : std::as_const(messages))
        std::printf("mensagem: %s\n", qPrintable(m));
    // Returns 0 whatever the results of the individual image saves, since their return values are
    // not checked.
    return 0;
}
