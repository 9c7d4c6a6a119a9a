/*
 * Shows, laid over its parent, the payments behind one method line of a payment-status result,
 * read-only, with a total line and a difference line. showPayments reads them through
 * PaymentStatusPayments::compute, fills the model, title and labels, then covers the parent and
 * takes the focus; print builds a heading from the same payments. closeView hides the view and
 * emits closed only when the focus was inside it, and while the view is shown Tab cycles its grid
 * and two buttons only.
 */
#include "app/payments/PaymentStatusPaymentsPanel.h"

#include "app/ReportTableModel.h"
#include "app/payments/ParameterPanel.h"
#include "app/payments/PaymentListing.h"
#include "data/Databases.h"
#include "platform/ErrorReporting.h"
#include "platform/FocusChain.h"
#include "platform/PanelTitle.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <stdexcept>

namespace valorama {

PaymentStatusPaymentsPanel::PaymentStatusPaymentsPanel(QWidget *parent, const ParameterPanel *settings,
                                                       Databases &db)
    : QFrame(parent), m_settings(settings), m_db(&db), m_model(new ReportTableModel(this))
{
    setObjectName(QStringLiteral("paymentStatusPaymentsPanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    // The title's width here is replaced by layOut on the first resize.
    titleLabel = makePanelTitle(this, QString(), QRect(2, 2, 100, 24));
    titleLabel->setObjectName(QStringLiteral("paymentsTitle"));
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("paymentsGrid"));
    grid->setModel(m_model);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setTabKeyNavigation(false); // Tab goes on to the buttons, as in a list
    grid->setAccessibleName(QStringLiteral("Pagamentos"));
    totalLabel = new QLabel(this);
    totalLabel->setObjectName(QStringLiteral("paymentsTotal"));
    totalLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totalLabel->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    // Hidden until showPayments finds a difference between the grid's value and the listed
    // payments.
    differenceLabel = new QLabel(this);
    differenceLabel->setObjectName(QStringLiteral("paymentsDifference"));
    differenceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    differenceLabel->setStyleSheet(QStringLiteral("font-weight: bold; color: maroon;"));
    differenceLabel->hide();
    printButton = new QPushButton(QStringLiteral("Imprimir pagamentos"), this);
    printButton->setObjectName(QStringLiteral("printPaymentsButton"));
    printButton->setStyleSheet(QStringLiteral("font-weight: bold; color: maroon;"));
    closeButton = new QPushButton(QStringLiteral("Fechar"), this);
    closeButton->setObjectName(QStringLiteral("closePaymentsButton"));
    closeButton->setStyleSheet(QStringLiteral("font-weight: bold; color: red;"));
    // Each button's work runs through guarded, so a failure in print or closeView goes through the
    // same wrapper the other panels use.
    connect(printButton, &QPushButton::clicked, this, guarded([this] { print(); }));
    connect(closeButton, &QPushButton::clicked, this, guarded([this] { closeView(); }));
    setTabOrder(grid, printButton);
    setTabOrder(printButton, closeButton);
    // Enter presses the button that has the focus, as Space does.
    printButton->setAutoDefault(true);
    closeButton->setAutoDefault(true);
    // Starts hidden; showPayments is what shows and raises it.
    hide();
}

void PaymentStatusPaymentsPanel::showPayments(PaymentStatusKind kind, const QString &method, const PaymentRun &run,
                                              const QDate &position, const Decimal &gridValue)
{
    // The computation runs before any member is touched, so a refusal leaves the model, labels and
    // visibility as they were.
    const Outcome<PaymentStatusPayments> outcome
        = PaymentStatusPayments::compute(m_db->main.mainConnection, kind, method, run, position, gridValue);
    if (!outcome) {
        const Refusal &refusal = outcome.refusal();
        // The refusal's detail, when present, follows its text after a blank line, and the thrown
        // message carries both.
        throw std::runtime_error(
            (refusal.detail.isEmpty() ? refusal.text : refusal.text + QStringLiteral("\n\n") + refusal.detail)
                .toStdString());
    }
    m_payments = outcome.result();
    m_model->setTable(m_payments.table());
    grid->resizeColumnsToContents();
    titleLabel->setText(m_payments.title());
    totalLabel->setText(m_payments.totalLine());
    // Payments entered or changed since the computation: the list is today's, the grid is not.
    differenceLabel->setText(m_payments.differenceLine());
    differenceLabel->setVisible(m_payments.differs());
    // Covers the whole parent so the result panel's controls lie under it; a later resize of the
    // view goes through layOut.
    setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
    show();
    raise();
    grid->setFocus();
    // On an empty list no row is made current and the focus stays on the grid.
    if (m_model->rowCount() > 0)
        grid->setCurrentIndex(m_model->index(0, 0));
}

void PaymentStatusPaymentsPanel::closeView()
{
    // Must be read before hide, since hiding moves the focus elsewhere and the check would then
    // fail.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    hide();
    if (hadFocus)
        emit closed();
}

bool PaymentStatusPaymentsPanel::focusNextPrevChild(bool next)
{
    // While hidden, normal Tab handling applies so the view does not trap the focus.
    if (isHidden())
        return QFrame::focusNextPrevChild(next);
    cycleFocus({ grid, printButton, closeButton }, next);
    return true;
}

void PaymentStatusPaymentsPanel::layOut()
{
    const int w = width();
    const int h = height();
    titleLabel->setGeometry(2, 2, w - 4, 24);
    // Leaves 86 pixels under the grid for the total, the difference and the buttons, e.g. at h =
    // 500 the grid is 382 high and the buttons start at 463.
    grid->setGeometry(6, 32, w - 12, h - 32 - 86);
    totalLabel->setGeometry(6, h - 82, w - 12, 20);
    differenceLabel->setGeometry(6, h - 62, w - 12, 20);
    printButton->setGeometry(6, h - 37, 297, 29);
    closeButton->setGeometry(w - 132, h - 37, 126, 29);
}

void PaymentStatusPaymentsPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    layOut();
}

void PaymentStatusPaymentsPanel::print()
{
    ReportHeading heading;
    heading.title = m_payments.title();
    heading.storeCnpj = m_payments.run.store;
    heading.periodStart = m_payments.run.start;
    heading.periodEnd = m_payments.run.end;
    heading.issued = QDate::currentDate();
    ListingLayout layout = m_settings->listingLayout();
    // The listing gets the settings' layout with its number formats emptied, and the heading is
    // dated the day of printing.
    layout.numberFormats.clear();
    PaymentListing::PrintListing(*m_db, layout, m_payments.table(), heading, this);
}

} // namespace valorama
