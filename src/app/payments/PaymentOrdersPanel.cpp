/*
 * Shows, over its parent, the orders that were paid with one payment method in a run, read from
 * the main connection. showOrders binds the run's order type, start, end and the method to
 * PaymentOrders::statement() and reopens Pedidos. It builds a PaymentOrdersResult from the VALOR
 * column and the value the caller's grid showed, fills the title, total and difference lines, then
 * covers the parent and takes the focus. print sends the grid's rows and the result's total row to
 * PaymentListing under the parameter panel's listing layout. While the panel is shown, Tab cycles
 * only the grid and its two buttons.
 */
#include "app/payments/PaymentOrdersPanel.h"

#include "core/Formats.h"
#include "data/Databases.h"
#include "platform/DBGrid.h"
#include "platform/ErrorReporting.h"
#include "platform/FocusChain.h"
#include "platform/PanelTitle.h"
#include "app/payments/ParameterPanel.h"
#include "app/payments/PaymentListing.h"
#include "reports/payments/PaymentOrders.h"
#include "reports/payments/PaymentShares.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

namespace valorama {

// The grid reads Pedidos through m_source, and Pedidos reads through m_command. The command gets
// its name and connection in the body, before anything opens it. The panel starts hidden and first
// appears through showOrders.
PaymentOrdersPanel::PaymentOrdersPanel(QWidget *parent, const ParameterPanel *settings, Databases &db)
    : QFrame(parent)
    , Pedidos(QStringLiteral("PedidosDaForma"), &m_command, this)
    , m_db(&db)
    , m_settings(settings)
    , m_source(QStringLiteral("DS_PedidosDaForma"), &Pedidos, this)
{
    setObjectName(QStringLiteral("PainelPedidosDaForma"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    // Only the name and connection are fixed here; showOrders gives the command its text and
    // parameters before each open.
    m_command.name = QStringLiteral("SQLDS_PedidosDaForma");
    m_command.connection = &m_db->main.mainConnection;
    Pedidos.setDisplayFormat(QStringLiteral("VALOR"), QStringLiteral("0.00"));
    Title = makePanelTitle(this, QString(), QRect(2, 2, 100, 24));
    Title->setObjectName(QStringLiteral("TituloPedidosDaForma"));
    Grid = new DBGrid(QStringLiteral("DBGridPedidos"), &m_source,
                      { { QStringLiteral("DATAPEDIDO"), QStringLiteral(" Data") },
                        { QStringLiteral("ESTACAO"), QStringLiteral(" Estação") },
                        { QStringLiteral("NPEDIDO"), QStringLiteral(" Pedido") },
                        { QStringLiteral("NOME"), QStringLiteral(" Cliente") },
                        { QStringLiteral("RECEBIDOPOR"), QStringLiteral(" Atendente") },
                        { QStringLiteral("VALOR"), QStringLiteral(" Valor R$") } },
                      this);
    Grid->dataModel()->setReadOnly(true);
    Grid->verticalHeader()->hide(); // a read-only list: the row numbers add nothing
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setTabKeyNavigation(false); // Tab goes on to the buttons, as in a list
    // The widths follow the column list above: date 70, station 55, order 60, customer 260,
    // attendant 160, value 90.
    Grid->setColumnWidth(0, 70);
    Grid->setColumnWidth(1, 55);
    Grid->setColumnWidth(2, 60);
    Grid->setColumnWidth(3, 260);
    Grid->setColumnWidth(4, 160);
    Grid->setColumnWidth(5, 90);
    TotalLine = new QLabel(this);
    TotalLine->setObjectName(QStringLiteral("TotalPedidosDaForma"));
    TotalLine->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TotalLine->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    DifferenceLine = new QLabel(this);
    DifferenceLine->setObjectName(QStringLiteral("DiferencaPedidosDaForma"));
    DifferenceLine->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DifferenceLine->setStyleSheet(QStringLiteral("font-weight: bold; color: maroon;"));
    // The difference line stays hidden until showOrders finds that the orders read now differ from
    // the grid's value.
    DifferenceLine->hide();
    PrintButton = new QPushButton(QStringLiteral("Imprimir pedidos"), this);
    PrintButton->setObjectName(QStringLiteral("ImprimirPedidos"));
    PrintButton->setStyleSheet(QStringLiteral("font-weight: bold; color: maroon;"));
    CloseButton = new QPushButton(QStringLiteral("Fechar"), this);
    CloseButton->setObjectName(QStringLiteral("FecharPedidos"));
    CloseButton->setStyleSheet(QStringLiteral("font-weight: bold; color: red;"));
    connect(PrintButton, &QPushButton::clicked, this, guarded([this] { print(); }));
    connect(CloseButton, &QPushButton::clicked, this, guarded([this] { closeView(); }));
    setTabOrder(Grid, PrintButton);
    setTabOrder(PrintButton, CloseButton);
    // Enter presses the button that has the focus, as Space does.
    PrintButton->setAutoDefault(true);
    CloseButton->setAutoDefault(true);
    hide();
}

void PaymentOrdersPanel::closeView()
{
    // The focus is checked before hiding, because hiding the panel takes the focus away from its
    // children.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    Pedidos.close();
    hide();
    if (hadFocus) // back to the list the view was opened from
        emit closed();
}

bool PaymentOrdersPanel::focusNextPrevChild(bool next)
{
    if (isHidden()) // hidden while one of ours had the focus: Qt moves it on as usual
        return QFrame::focusNextPrevChild(next);
    // The result panel's controls lie under the view: Tab must not reach them.
    cycleFocus({ Grid, PrintButton, CloseButton }, next);
    return true;
}

void PaymentOrdersPanel::layOut()
{
    const int w = width();
    const int h = height();
    Title->setGeometry(2, 2, w - 4, 24);
    // The grid fills the space between the 32-pixel title band and the 86 pixels kept at the
    // bottom. With h = 400, the grid ends at 314, the total sits at 318–338, the difference at
    // 338–358 and the buttons at 363–392.
    Grid->setGeometry(6, 32, w - 12, h - 32 - 86);
    TotalLine->setGeometry(6, h - 82, w - 12, 20);
    DifferenceLine->setGeometry(6, h - 62, w - 12, 20);
    PrintButton->setGeometry(6, h - 37, 297, 29);
    CloseButton->setGeometry(w - 132, h - 37, 126, 29);
}

void PaymentOrdersPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    layOut();
}

void PaymentOrdersPanel::showOrders(const QString &method, const PaymentRun &run, const Decimal &gridValue)
{
    m_method = method;
    m_run = run;
    // The earlier rows are closed before the command text changes, so that the open below reads
    // with the new parameters.
    Pedidos.close();
    m_command.setCommandText(PaymentOrders::statement(), { run.orderType, run.start, run.end, method });
    Pedidos.open();
    // The result sums the VALOR values just read and compares them with gridValue; differs()
    // decides whether the difference line is shown.
    m_result = PaymentOrdersResult::of(method, run, PaymentShares::columnValues(Pedidos, QStringLiteral("VALOR")),
                                       gridValue);
    Title->setText(m_result.title());
    TotalLine->setText(m_result.totalLine());
    // Orders entered or changed since the computation: the list is today's, the grid is not.
    DifferenceLine->setText(m_result.differenceLine());
    DifferenceLine->setVisible(m_result.differs());
    // The panel is sized to its parent each time and raised, so it covers the result panel beneath
    // it.
    setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
    show();
    raise();
    Grid->setFocus();
}

void PaymentOrdersPanel::print()
{
    ReportHeading heading;
    heading.title = m_result.title();
    heading.storeCnpj = m_run.store;
    heading.periodStart = m_run.start;
    heading.periodEnd = m_run.end;
    heading.issued = QDate::currentDate();
    ListingLayout layout = m_settings->listingLayout();
    // The parameter panel's per-column number formats are cleared, so they are not applied to this
    // grid's columns.
    layout.numberFormats.clear();
    // Pedidos is passed as the work rows, which the listing leaves on their last row after
    // drawing.
    PaymentListing::PrintListing(*m_db, layout,
                                 PaymentListing::gridTable(*Grid, m_result.totalRow(),
                                                           QStringLiteral("Nenhum pedido no período")),
                                 heading, this, &Pedidos);
}

} // namespace valorama
