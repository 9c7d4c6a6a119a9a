#pragma once

#include "reports/payments/PaymentStatusPayments.h"

#include <QFrame>

QT_BEGIN_NAMESPACE
class QLabel;
class QPushButton;
class QTableView;
QT_END_NAMESPACE

namespace valorama {

class Databases;
class ParameterPanel;
class ReportTableModel;

// The payments behind a line of the paid or the open report, over the result panel: read-only,
// with their total; it prints and saves like the report. "Fechar" (or Escape) gives the result
// panel back; while it is open, Tab goes round its own controls only.
class PaymentStatusPaymentsPanel : public QFrame
{
    Q_OBJECT

public:
    PaymentStatusPaymentsPanel(QWidget *parent, const ParameterPanel *settings, Databases &db);

    // Reads the payments of the method and shows them. gridValue: the method's line in the
    // result grid. A lost server or an unreadable column is thrown as its message, the view
    // left as it was.
    void showPayments(PaymentStatusKind kind, const QString &method, const PaymentRun &run, const QDate &position,
                      const Decimal &gridValue);
    void closeView();
    const PaymentStatusPayments &payments() const { return m_payments; }

    QLabel *titleLabel = nullptr;
    QTableView *grid = nullptr;
    QLabel *totalLabel = nullptr;
    QLabel *differenceLabel = nullptr;
    QPushButton *printButton = nullptr;
    QPushButton *closeButton = nullptr;

signals:
    // Closed while it had the focus: the focus goes back to what opened it.
    void closed();

private:
    void print();
    void layOut();
    void resizeEvent(QResizeEvent *event) override;
    bool focusNextPrevChild(bool next) override;

    const ParameterPanel *m_settings;
    Databases *m_db;
    ReportTableModel *m_model;
    PaymentStatusPayments m_payments;
};

} // namespace valorama
