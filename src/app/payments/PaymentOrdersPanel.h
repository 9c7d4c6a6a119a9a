#pragma once

#include "data/ClientDataSet.h"
#include "data/DataSource.h"
#include "data/SqlDataSet.h"
#include "reports/payments/PaymentOrders.h"

#include <QFrame>

QT_BEGIN_NAMESPACE
class QLabel;
class QPushButton;
QT_END_NAMESPACE

namespace valorama {

class DBGrid;
class Databases;
class ParameterPanel;

// The orders behind one payment method's total, over the result panel: date, station, order,
// customer, attendant and the value paid with that method, with their total. Read-only; it
// prints and saves like the totals. "Fechar" (or Escape) gives the result panel back as it was;
// while the view is open, Tab goes round its own controls only.
class PaymentOrdersPanel : public QFrame
{
    Q_OBJECT

public:
    PaymentOrdersPanel(QWidget *parent, const ParameterPanel *settings, Databases &db);

    // Reads the orders of the method for the run and shows the panel over its parent. gridValue:
    // the method's total as the result grid shows it; when the orders found now add up to
    // something else, a line under the total says so.
    // The orders shown, their sum and title.
    const PaymentOrdersResult &result() const { return m_result; }
    void showOrders(const QString &method, const PaymentRun &run, const Decimal &gridValue);
    // Closes the list (nothing to keep) and hides the panel.
    void closeView();

signals:
    // Closed while it had the focus: the focus goes back to what opened it.
    void closed();

public:
    // The sum of the lines shown, as the total line reads it.

    ClientDataSet Pedidos;
    QLabel *Title = nullptr;
    DBGrid *Grid = nullptr;
    QLabel *TotalLine = nullptr;
    QLabel *DifferenceLine = nullptr;
    QPushButton *PrintButton = nullptr;
    QPushButton *CloseButton = nullptr;

private:
    void print();
    void layOut();
    void resizeEvent(QResizeEvent *event) override;
    bool focusNextPrevChild(bool next) override;

    Databases *m_db;
    const ParameterPanel *m_settings;
    SqlDataSet m_command;
    DataSource m_source;
    QString m_method;
    PaymentRun m_run;
    PaymentOrdersResult m_result;
};

} // namespace valorama
