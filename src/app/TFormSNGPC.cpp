/*
 * Sets up the main window of the financial reports and runs its activation sequence: a background
 * picture, a menu and four panels stacked in a client area, with the configuration read once the
 * window is built. The constructor creates the panels in order, wires their signals together in
 * connectPanels, and hands FormActivate to an ActivationTracker. FormActivate refreshes the store
 * list, resets the comparison choices and brings up the login panel over everything else. Escape
 * is routed by escapeButton to whichever close or cancel button fits what is on screen.
 * bindDataModules must wait until the data modules exist.
 */
#include "app/TFormSNGPC.h"

#include "app/ActivationRefresh.h"
#include "app/ActivationTracker.h"
#include "app/StartUp.h"
#include "auth/LoginPanel.h"
#include "data/TDM.h"
#include "data/TDM2.h"
#include "platform/ErrorReporting.h"
#include "platform/Messages.h"
#include "reports/commissions/CommissionPanel.h"
#include "reports/payments/ChartPanel.h"
#include "reports/payments/EvolutionPanel.h"
#include "reports/payments/ParameterPanel.h"
#include "reports/payments/PaymentOrdersPanel.h"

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

// Qt::CustomizeWindowHint with only the title and close hints leaves the frame without minimize
// and maximize buttons.
TFormSNGPC::TFormSNGPC(const QStringList &configFolders, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormSNGPC"));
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
    Image1 = new QLabel(m_client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap(QStringLiteral(":/background.jpg"))); // natural size, never stretched
    Image1->setGeometry(0, 0, 1080, 675);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The report menu starts disabled and is enabled only when the login panel emits
    // reportMenuEnabled; its handlers look up the panels only when triggered, so building it
    // before them is harmless.
    buildMenu();
    // Each later panel lies above the earlier ones.
    PainelConfig = new ParameterPanel(m_client, m_values);
    // The chart panel is given PainelConfig, so the parameter panel must be created first.
    Painel_Grafico1 = new ChartPanel(m_client, PainelConfig);
    PainelComissoes = new CommissionPanel(m_client);
    PainelLogin = new LoginPanel(m_client, m_values);
    // Needs all four panels, since every connection made there names one of them.
    connectPanels();
    // FormActivate runs each time the tracker reports activation, and also through firstShown on
    // the first display.
    m_tracker = new ActivationTracker(this, guarded([this] { FormActivate(); }), this);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    // The button is chosen when Escape is pressed, not when the shortcut is made; when
    // escapeButton returns null the key does nothing.
    connect(escape, &QShortcut::activated, this, [this] {
        if (QAbstractButton *button = escapeButton())
            button->click();
    });
    // Kept last because resize() fires resizeEvent, whose FormResize resizes Painel_Grafico1,
    // which must already exist.
    FormCreate(configFolders);
}

TFormSNGPC::~TFormSNGPC() = default;

void TFormSNGPC::FormCreate(const QStringList &configFolders)
{
    resize(958, 618);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(958 / 2, 618 / 2));
    m_configMissing = !ReadSuiteConfiguration(configFolders, m_values);
}

QAbstractButton *TFormSNGPC::escapeButton() const
{
    // The orders and evolution views are windows of their own to the user: Escape closes them, as "Fechar" does,
    // unless the login panel has come up over it.
    PaymentOrdersPanel *orders = Painel_Grafico1->PainelPedidos;
    // The orders view is checked first, so when both views are visible its close button wins.
    // isVisibleTo(this) looks only at the chain of parents up to the window, so this also holds
    // before the window itself is shown.
    if (orders && orders->isVisibleTo(this) && !PainelLogin->isVisibleTo(this))
        return orders->CloseButton;
    EvolutionPanel *evolution = Painel_Grafico1->evolutionView;
    if (evolution && evolution->isVisibleTo(this) && !PainelLogin->isVisibleTo(this))
        return evolution->CloseButton;
    // Otherwise the cancel button is clicked while it can take the focus.
    if (m_cancel && m_cancel->isVisibleTo(this) && m_cancel->isEnabled())
        return m_cancel;
    return nullptr;
}

void TFormSNGPC::connectPanels()
{
    // A new run or another report: the orders listed for the old result would be stale.
    connect(PainelConfig, &ParameterPanel::runStarted, Painel_Grafico1, &ChartPanel::closeViews);
    connect(PainelConfig, &ParameterPanel::resultReady, this, [this] {
        // The chart panel goes to a fixed spot and size; later window resizes change its size
        // through FormResize.
        Painel_Grafico1->setGeometry(1, 0, 929, 551);
        Painel_Grafico1->show();
    });
    // Closing the main window is what ends the program.
    connect(PainelLogin, &LoginPanel::closeRequested, this, &QWidget::close);
    connect(PainelLogin, &LoginPanel::credentialsAccepted, this, [this] {
        // Escape now belongs to "Imprimir gráfico", which takes the focus when it can.
        setCancelButton(Painel_Grafico1->BitBtn5);
        if (Painel_Grafico1->BitBtn5->isVisibleTo(this))
            Painel_Grafico1->BitBtn5->setFocus();
    });
    connect(PainelLogin, &LoginPanel::captionChanged, this, &QWidget::setWindowTitle);
    connect(PainelLogin, &LoginPanel::reportMenuEnabled, this, [this] { Arquivos1->setEnabled(true); });
}

void TFormSNGPC::bindDataModules()
{
    PainelConfig->bindData();
    Painel_Grafico1->bindData();
    PainelComissoes->bindData();
    // Run after the bindings so the chart panel takes the current window size.
    FormResize();
}

void TFormSNGPC::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto *reports = new QMenu(QStringLiteral("Montar Relatório"), this);
    Arquivos1 = reports->menuAction();
    Arquivos1->setObjectName(QStringLiteral("Arquivos1"));
    Arquivos1->setEnabled(false);
    bar->addMenu(reports);
    // Adds an item to a menu, gives it the object name and returns its action, which buildMenu
    // keeps in the matching member.
    auto item = [this](QMenu *menu, const QString &name, const QString &caption) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    auto *valores = reports->addMenu(QStringLiteral("Valores"));
    Insumos1 = valores->menuAction();
    Insumos1->setObjectName(QStringLiteral("Insumos1"));
    Sada2 = item(valores, QStringLiteral("Sada2"), QStringLiteral("Valor Total por Forma de Pagamento"));
    Aquisio2 = item(valores, QStringLiteral("Aquisio2"), QStringLiteral("Valor Total Pago por Forma de Pagamento"));
    Perda2 = item(valores, QStringLiteral("Perda2"), QStringLiteral("Valor Total em Aberto por Forma de Pagamento"));
    auto *quantidades = reports->addMenu(QStringLiteral("Quantidades"));
    ProdutosIndustrializados1 = quantidades->menuAction();
    ProdutosIndustrializados1->setObjectName(QStringLiteral("ProdutosIndustrializados1"));
    Aquisio1 = item(quantidades, QStringLiteral("Aquisio1"), QStringLiteral("Qde de Pedid"));
    Sada1 = item(quantidades, QStringLiteral("Sada1"), QStringLiteral("Vendas - Detalhado"));
    VendasResumido1 = item(quantidades, QStringLiteral("VendasResumido1"), QStringLiteral("Vendas - Resumido"));
    Perda1 = item(quantidades, QStringLiteral("Perda1"), QStringLiteral("Perdas"));
    auto *comissoes = reports->addMenu(QStringLiteral("Comissões"));
    Comisses1 = comissoes->menuAction();
    Comisses1->setObjectName(QStringLiteral("Comisses1"));
    Resumido1 = item(comissoes, QStringLiteral("Resumido1"), QStringLiteral("Resumido"));
    Detalhado1 = item(comissoes, QStringLiteral("Detalhado1"), QStringLiteral("Detalhado")); // no action
    Sair2 = bar->addAction(QStringLiteral("Sair"));
    Sair2->setObjectName(QStringLiteral("Sair2"));

    // These six items only show the "EM DESENVOLVIMENTO" message.
    for (QAction *a : { Aquisio2, Perda2, Aquisio1, Sada1, VendasResumido1, Perda1 })
        connect(a, &QAction::triggered, this, guarded([this] { NotAvailableClick(); }));
    connect(Sada2, &QAction::triggered, this, guarded([this] {
                // Open views are closed before the report's parameters come up, so no order list
                // from an earlier result stays on screen.
                Painel_Grafico1->closeViews();
                PainelConfig->Sada2Click();
            }));
    connect(Resumido1, &QAction::triggered, this, guarded([this] {
                Painel_Grafico1->closeViews();
                PainelComissoes->Resumido1Click();
            }));
    connect(Sair2, &QAction::triggered, this, guarded([this] { Sair2Click(); }));
}

void TFormSNGPC::NotAvailableClick()
{
    Messages::show(QStringLiteral("EM DESENVOLVIMENTO"));
}

void TFormSNGPC::Sair2Click()
{
    close();
}

void TFormSNGPC::FormActivate()
{
    // Each activation clears the busy flag before anything else.
    m_values.ReportBusy = false;
    // The program's formats are fixed in the Formats module; nothing follows the system's.
    ActivationRefresh refresh(*DM, *DM2, m_values);
    // When the store check fails, nothing below runs: the store list, the comparison boxes and the
    // login panel stay as they were.
    if (!refresh.checkStore())
        return;
    refresh.refillInsumos();
    // If storeList leaves this at −1, the store box is left with no current item.
    int selected = -1;
    const QStringList stores = refresh.storeList(&selected);
    PainelConfig->ComboBox2->clear();
    PainelConfig->ComboBox2->addItems(stores);
    PainelConfig->ComboBox2->setCurrentIndex(selected);
    PainelConfig->ComboBox1->setCurrentIndex(0);
    // The next user starts without the last one's comparison.
    PainelConfig->comparisonBox->setCurrentIndex(0);
    PainelComissoes->comparisonBox->setCurrentIndex(0);

    // The login comes up over everything; the orders listed for a result are not kept under it.
    Painel_Grafico1->closeViews();
    // No user counts as logged in until the login panel accepts new credentials.
    m_values.CurrentUser.clear();
    PainelLogin->EditNome->clear();
    PainelLogin->setGeometry(260, 150, 331, 130);
    PainelLogin->show();
    PainelLogin->raise();
    if (PainelLogin->EditNome->isEnabled() && PainelLogin->EditNome->isVisible())
        PainelLogin->EditNome->setFocus();
    // From here on Escape clicks the login panel's cancel button, unless an orders or evolution
    // view is open.
    setCancelButton(PainelLogin->BotCancSenha);
}

void TFormSNGPC::FormResize()
{
    // The chart panel follows the window, shown or not.
    Painel_Grafico1->resize(frameGeometry().width() - 12, frameGeometry().height() - 50);
}

void TFormSNGPC::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TFormSNGPC::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first show event goes further; later ones, such as after a restore from minimized,
    // change nothing.
    if (m_shown)
        return;
    m_shown = true;
    // Without a window manager no focus may come: the first display activates all the same.
    QTimer::singleShot(0, this, [this] { m_tracker->firstShown(); });
}

} // namespace valorama
