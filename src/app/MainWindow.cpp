#include "app/MainWindow.h"

#include "app/ActivationRefresh.h"
#include "app/ActivationTracker.h"
#include "app/StartUp.h"
#include "auth/LoginPanel.h"
#include "data/Databases.h"
#include "platform/ErrorReporting.h"
#include "platform/Messages.h"
#include "app/commissions/CommissionPanel.h"
#include "app/payments/ChartPanel.h"
#include "app/payments/ParameterPanel.h"
#include "app/payments/PaymentStatusPanel.h"
#include "app/sales/SalesPanel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

namespace valorama {

MainWindow::MainWindow(const QStringList &configFolders, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral(" QUINTORA - Relatórios Financeiros"));
    setWindowIcon(QIcon(QStringLiteral(":/valorama.png")));
    // The suite's windows are laid out in pixels for an 8-point sans-serif font.
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        { QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Arial") });
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(m_client);
    backgroundImage = new QLabel(m_client);
    backgroundImage->setObjectName(QStringLiteral("backgroundImage"));
    backgroundImage->setPixmap(QPixmap(QStringLiteral(":/background.jpg"))); // natural size, never stretched
    backgroundImage->setGeometry(0, 0, 1080, 675);
    backgroundImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    buildMenu();
    // Each later panel lies above the earlier ones.
    parameterPanel = new ParameterPanel(m_client, m_values);
    chartPanel = new ChartPanel(m_client, parameterPanel);
    commissionPanel = new CommissionPanel(m_client);
    loginPanel = new LoginPanel(m_client, m_values);
    connectPanels();
    m_tracker = new ActivationTracker(this, guarded([this] { onActivated(); }), this);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (QAbstractButton *button = escapeButton())
            button->click();
    });
    placeAndReadConfiguration(configFolders);
}

MainWindow::~MainWindow() = default;

void MainWindow::placeAndReadConfiguration(const QStringList &configFolders)
{
    resize(958, 618);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(958 / 2, 618 / 2));
    // Missing, the program ends after its message; unreadable, it is told and start-up goes on.
    QString problem;
    const ConfigurationRead read = readSuiteConfiguration(configFolders, m_values, &problem);
    if (read != ConfigurationRead::Read)
        Messages::show(problem);
    m_configMissing = read == ConfigurationRead::Missing;
}

QAbstractButton *MainWindow::escapeButton() const
{
    // The result panel's views (orders, evolution) are windows of their own to the user: Escape
    // closes the open one, as its "Fechar" does, unless the login panel has come up over it.
    if (QAbstractButton *close = chartPanel->openViewCloseButton(); close && !loginPanel->isVisibleTo(this))
        return close;
    if (QAbstractButton *close = statusPanel ? statusPanel->openViewCloseButton() : nullptr;
        close && !loginPanel->isVisibleTo(this))
        return close;
    if (QAbstractButton *close = salesPanel ? salesPanel->openViewCloseButton() : nullptr;
        close && !loginPanel->isVisibleTo(this))
        return close;
    // Over the result panel, the commission panel's Escape is its own: it closes the detail,
    // and is nothing on the summary (the pie under it is not to be printed).
    if (commissionPanel->isVisibleTo(this) && !loginPanel->isVisibleTo(this))
        return commissionPanel->detailPanel && commissionPanel->detailPanel->isVisibleTo(this)
            ? commissionPanel->closeDetailButton
            : nullptr;
    // Otherwise the cancel button is clicked while it can take the focus.
    if (m_cancel && m_cancel->isVisibleTo(this) && m_cancel->isEnabled())
        return m_cancel;
    return nullptr;
}

void MainWindow::connectPanels()
{
    // A new run or another report: the orders listed for the old result would be stale.
    connect(parameterPanel, &ParameterPanel::runStarted, chartPanel, &ChartPanel::closeViews);
    connect(parameterPanel, &ParameterPanel::resultReady, this, [this] {
        putResultsAway(); // one result panel at a time
        chartPanel->setGeometry(1, 0, 929, 551);
        chartPanel->show();
    });
    connect(parameterPanel, &ParameterPanel::statusResultReady, this, [this] {
        chartPanel->closeViews();
        chartPanel->hide();
        if (salesPanel)
            salesPanel->onExitClicked();
        statusPanel->move(1, 0);
        fitChartPanel();
        statusPanel->showResult(parameterPanel->lastStatus());
    });
    connect(parameterPanel, &ParameterPanel::salesResultReady, this, [this] {
        chartPanel->closeViews();
        chartPanel->hide();
        if (statusPanel)
            statusPanel->onExitClicked();
        salesPanel->move(1, 0);
        fitChartPanel();
        salesPanel->showResult(parameterPanel->lastSales());
    });
    connect(loginPanel, &LoginPanel::closeRequested, this, &QWidget::close);
    connect(loginPanel, &LoginPanel::credentialsAccepted, this, [this] {
        // Escape now belongs to "Imprimir gráfico", which takes the focus when it can.
        setCancelButton(chartPanel->printChartButton);
        if (chartPanel->printChartButton->isVisibleTo(this))
            chartPanel->printChartButton->setFocus();
    });
    connect(loginPanel, &LoginPanel::captionChanged, this, &QWidget::setWindowTitle);
    connect(loginPanel, &LoginPanel::reportMenuEnabled, this, [this] { reportMenuAction->setEnabled(true); });
}

void MainWindow::bindDataModules(Databases &databases)
{
    m_db = &databases;
    loginPanel->bindData(databases);
    parameterPanel->bindData(databases);
    chartPanel->bindData(databases);
    // The paid and open reports' result, above the totals' and under the later panels.
    statusPanel = new PaymentStatusPanel(m_client, parameterPanel, databases);
    statusPanel->stackUnder(commissionPanel);
    salesPanel = new SalesPanel(m_client, parameterPanel, databases);
    salesPanel->stackUnder(commissionPanel);
    commissionPanel->bindData(databases);
    fitChartPanel();
}

void MainWindow::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("mainMenu"));
    auto *reports = new QMenu(QStringLiteral("Montar Relatório"), this);
    reportMenuAction = reports->menuAction();
    reportMenuAction->setObjectName(QStringLiteral("reportMenuAction"));
    reportMenuAction->setEnabled(false);
    bar->addMenu(reports);
    auto item = [this](QMenu *menu, const QString &name, const QString &caption) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    auto *valores = reports->addMenu(QStringLiteral("Valores"));
    valuesMenuAction = valores->menuAction();
    valuesMenuAction->setObjectName(QStringLiteral("valuesMenuAction"));
    paymentTotalsAction
        = item(valores, QStringLiteral("paymentTotalsAction"), QStringLiteral("Valor Total por Forma de Pagamento"));
    paidTotalsAction
        = item(valores, QStringLiteral("paidTotalsAction"), QStringLiteral("Valor Total Pago por Forma de Pagamento"));
    unpaidTotalsAction = item(valores, QStringLiteral("unpaidTotalsAction"),
                              QStringLiteral("Valor Total em Aberto por Forma de Pagamento"));
    auto *quantidades = reports->addMenu(QStringLiteral("Quantidades"));
    quantitiesMenuAction = quantidades->menuAction();
    quantitiesMenuAction->setObjectName(QStringLiteral("quantitiesMenuAction"));
    orderCountAction = item(quantidades, QStringLiteral("orderCountAction"), QStringLiteral("Qde de Pedid"));
    salesDetailAction = item(quantidades, QStringLiteral("salesDetailAction"), QStringLiteral("Vendas - Detalhado"));
    salesSummaryAction = item(quantidades, QStringLiteral("salesSummaryAction"), QStringLiteral("Vendas - Resumido"));
    lossesAction = item(quantidades, QStringLiteral("lossesAction"), QStringLiteral("Perdas"));
    auto *comissoes = reports->addMenu(QStringLiteral("Comissões"));
    commissionsMenuAction = comissoes->menuAction();
    commissionsMenuAction->setObjectName(QStringLiteral("commissionsMenuAction"));
    commissionSummaryAction = item(comissoes, QStringLiteral("commissionSummaryAction"), QStringLiteral("Resumido"));
    commissionDetailAction
        = item(comissoes, QStringLiteral("commissionDetailAction"), QStringLiteral("Detalhado"));
    quitAction = bar->addAction(QStringLiteral("Sair"));
    quitAction->setObjectName(QStringLiteral("quitAction"));

    // The suite keeps no loss records to report on.
    connect(lossesAction, &QAction::triggered, this, guarded([this] { onNotAvailableTriggered(); }));
    connect(paymentTotalsAction, &QAction::triggered, this, guarded([this] {
                chartPanel->closeViews();
                putResultsAway();
                parameterPanel->onPaymentTotalsTriggered();
            }));
    // The other reports' results lie above the parameter panel: a new choice from the menu puts
    // them away.
    auto openParameters = [this](void (ParameterPanel::*open)()) {
        return guarded([this, open] {
            chartPanel->closeViews();
            putResultsAway();
            (parameterPanel->*open)();
            parameterPanel->raise();
        });
    };
    connect(paidTotalsAction, &QAction::triggered, this, openParameters(&ParameterPanel::onPaidTotalsTriggered));
    connect(unpaidTotalsAction, &QAction::triggered, this, openParameters(&ParameterPanel::onOpenTotalsTriggered));
    connect(orderCountAction, &QAction::triggered, this, openParameters(&ParameterPanel::onOrderCountTriggered));
    connect(salesSummaryAction, &QAction::triggered, this, openParameters(&ParameterPanel::onSalesSummaryTriggered));
    connect(salesDetailAction, &QAction::triggered, this, openParameters(&ParameterPanel::onSalesDetailTriggered));
    connect(commissionSummaryAction, &QAction::triggered, this, guarded([this] {
                chartPanel->closeViews();
                commissionPanel->onCommissionSummaryTriggered();
            }));
    connect(commissionDetailAction, &QAction::triggered, this, guarded([this] {
                chartPanel->closeViews();
                commissionPanel->onCommissionDetailTriggered();
            }));
    connect(quitAction, &QAction::triggered, this, guarded([this] { onQuitTriggered(); }));
}

void MainWindow::putResultsAway()
{
    if (statusPanel)
        statusPanel->onExitClicked();
    if (salesPanel)
        salesPanel->onExitClicked();
}

void MainWindow::onNotAvailableTriggered()
{
    Messages::show(QStringLiteral("EM DESENVOLVIMENTO"));
}

void MainWindow::onQuitTriggered()
{
    close();
}

void MainWindow::onActivated()
{
    // The program's formats are fixed in the Formats module; nothing follows the system's.
    ActivationRefresh refresh(m_db->main, m_db->interface, m_values);
    if (!refresh.checkStore())
        return;
    refresh.refillInsumos();
    int selected = -1;
    const QStringList stores = refresh.storeList(&selected);
    parameterPanel->storeBox->clear();
    parameterPanel->storeBox->addItems(stores);
    parameterPanel->storeBox->setCurrentIndex(selected);
    parameterPanel->orderTypeBox->setCurrentIndex(0);
    // The next user starts without the last one's comparison.
    parameterPanel->comparisonBox->setCurrentIndex(0);
    commissionPanel->comparisonBox->setCurrentIndex(0);

    // The login comes up over everything; the orders listed for a result are not kept under it.
    chartPanel->closeViews();
    if (statusPanel)
        statusPanel->closeViews();
    if (salesPanel)
        salesPanel->closeViews();
    m_values.CurrentUser.clear();
    loginPanel->userNameEdit->clear();
    loginPanel->setGeometry(260, 150, 331, 130);
    loginPanel->show();
    loginPanel->raise();
    if (loginPanel->userNameEdit->isEnabled() && loginPanel->userNameEdit->isVisible())
        loginPanel->userNameEdit->setFocus();
    setCancelButton(loginPanel->cancelButton);
}

void MainWindow::fitChartPanel()
{
    // The chart panel follows the window, shown or not.
    chartPanel->resize(frameGeometry().width() - 12, frameGeometry().height() - 50);
    if (statusPanel)
        statusPanel->resize(chartPanel->size());
    if (salesPanel)
        salesPanel->resize(chartPanel->size());
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    fitChartPanel();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // Without a window manager no focus may come: the first display activates all the same.
    QTimer::singleShot(0, this, [this] { m_tracker->firstShown(); });
}

} // namespace valorama
