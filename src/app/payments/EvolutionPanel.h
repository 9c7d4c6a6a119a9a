#pragma once

#include "core/Decimal.h"
#include "reports/payments/PaymentEvolution.h"
#include "reports/payments/PaymentOrders.h"

#include <QColor>
#include <QFrame>
#include <QHash>

#include <functional>

QT_BEGIN_NAMESPACE
class QBarCategoryAxis;
class QChartView;
class QLabel;
class QPushButton;
class QStackedBarSeries;
class QTableView;
class QValueAxis;
QT_END_NAMESPACE

namespace valorama {

class EvolutionTableModel;
class Databases;
class ParameterPanel;

// The period day by day over the result panel: a stacked bar chart of the totals per day (week,
// month) and payment method, each method in its pie colour, and under it the table of the same
// values with their totals. It prints (chart page and table) and saves like the totals.
// "Fechar" (or Escape) gives the result panel back; while it is open, Tab goes round its own
// controls only.
class EvolutionPanel : public QFrame
{
    Q_OBJECT

public:
    EvolutionPanel(QWidget *parent, const ParameterPanel *settings, Databases &db);

    // Reads the run's evolution and shows it. gridValues: each method's total as the result
    // grid shows it, in the grid's order (the table's columns); colourOf: a method's colour.
    // measure: the payments' values, or the amounts paid of them (the paid report's).
    void showEvolution(const PaymentRun &run, const QList<QPair<QString, Decimal>> &gridValues,
                       const std::function<QColor(const QString &method, int index)> &colourOf,
                       PaymentEvolution::Measure measure = PaymentEvolution::Measure::Sold);
    void closeView();
    // "05/03/26: total 1234.56": what hovering a bar shows, and screen readers read.
    QString barText(int bucket) const;
    const EvolutionTableModel *table() const { return m_model; }

    QLabel *Title = nullptr;
    QChartView *ChartView = nullptr;
    QStackedBarSeries *Bars = nullptr;
    QTableView *Table = nullptr;
    QLabel *DifferenceLine = nullptr;
    QPushButton *PrintButton = nullptr;
    QPushButton *CloseButton = nullptr;

signals:
    // Closed while it had the focus: the focus goes back to what opened it.
    void closed();

private:
    void fillChart(const PaymentEvolution &evolution,
                   const std::function<QColor(const QString &method, int index)> &colourOf);
    void print();
    void layOut();
    void resizeEvent(QResizeEvent *event) override;
    bool focusNextPrevChild(bool next) override;

    const ParameterPanel *m_settings;
    Databases *m_db;
    EvolutionTableModel *m_model;
    QBarCategoryAxis *m_categories = nullptr;
    QValueAxis *m_values = nullptr;
    PaymentRun m_run;
};

} // namespace valorama
