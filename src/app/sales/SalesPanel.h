#pragma once

#include "reports/sales/SalesResult.h"

#include <QFrame>
#include <QPointer>

QT_BEGIN_NAMESPACE
class QAbstractButton;
class QAction;
class QBarCategoryAxis;
class QBarSeries;
class QChartView;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class QValueAxis;
QT_END_NAMESPACE

namespace valorama {

class Databases;
class ParameterPanel;
class PieView;
class ReportTableModel;

// The result of "Quantidade de Pedidos" (grid and bars), "Vendas por …" (grid and pie) or
// "Vendas - Detalhado" (grid): title, period, comparison, the total line, and the buttons that
// print the listing and the chart. On the summary a double click on a line, Enter, or the
// grid's menu lists the line's orders in a view of the same kind laid over it, closed by
// "Fechar" or Escape.
class SalesPanel : public QFrame
{
    Q_OBJECT

public:
    // asView: the orders of a summary's line, over the summary.
    SalesPanel(QWidget *parent, ParameterPanel *settings, Databases &db, bool asView = false);

    void showResult(const SalesResult &result);
    const SalesResult &result() const { return m_result; }
    // Closes the orders' view when open.
    void closeViews();
    // The "Fechar" of the view open over the panel; none when none is.
    QAbstractButton *openViewCloseButton() const;

    QLabel *titleLabel = nullptr;
    QLabel *periodLabel = nullptr;
    QLabel *comparisonLabel = nullptr;
    QLabel *totalLabel = nullptr;
    QTableView *grid = nullptr;
    PieView *pie = nullptr; // the summary's
    QChartView *barChart = nullptr; // the order count's
    QBarSeries *bars = nullptr;
    QPushButton *exitButton = nullptr; // Sair, or Fechar on a view
    QPushButton *printListingButton = nullptr;
    QPushButton *printChartButton = nullptr;
    QMenu *gridMenu = nullptr;
    QAction *showOrdersAction = nullptr; // "Ver pedidos deste grupo"
    SalesPanel *ordersView = nullptr; // the summary's lines' orders; none on a view

    void onExitClicked();
    void onShowOrdersTriggered();

signals:
    // A view closed while it had the focus.
    void closed();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void layOut();
    void fillBars(const OrderCountResult &result);
    void onPrintListingClicked();
    void onPrintChartClicked();
    ReportTable table() const;
    ReportHeading heading() const;
    QString listingTitle() const;

    ParameterPanel *m_settings;
    Databases *m_db;
    bool m_asView;
    ReportTableModel *m_model;
    SalesResult m_result;
    QValueAxis *m_barValues = nullptr;
    QBarCategoryAxis *m_barLabels = nullptr;
    QPointer<QWidget> m_viewOpener; // where the focus was when the view opened
};

} // namespace valorama
