#pragma once

#include "reports/payments/PaymentStatusResult.h"

#include <QFrame>
#include <QPointer>

QT_BEGIN_NAMESPACE
class QAbstractButton;
class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QPushButton;
class QTableView;
QT_END_NAMESPACE

namespace valorama {

class Databases;
class EvolutionPanel;
class ParameterPanel;
class PaymentStatusPaymentsPanel;
class PieView;
class ReportTableModel;

// The result of "Valor Total Pago" or "Valor Total em Aberto por Forma de Pagamento": title,
// period (and position), the grid of methods, the total line and the pie. A double click on a
// method, Enter, or the grid's menu lists the payments behind it; the paid report also shows
// its evolution. It prints its listing and its chart like the totals' result.
class PaymentStatusPanel : public QFrame
{
    Q_OBJECT

public:
    PaymentStatusPanel(QWidget *parent, ParameterPanel *settings, Databases &db);

    void showResult(const PaymentStatusResult &result);
    const PaymentStatusResult &result() const { return m_result; }
    // Closes the payments and evolution views when open.
    void closeViews();
    // The "Fechar" of the view open over the panel; none when none is.
    QAbstractButton *openViewCloseButton() const;
    // The lines above the chart's picture (throws when the store's name cannot be read).
    QStringList chartPictureLines() const;
    void printChart(QPrinter &printer) const;

    QLabel *titleLabel = nullptr;
    QLabel *periodLabel = nullptr;
    QLabel *comparisonLabel = nullptr;
    QLabel *totalLabel = nullptr;
    QTableView *grid = nullptr;
    PieView *pie = nullptr;
    QPushButton *exitButton = nullptr; // Sair
    QPushButton *evolutionButton = nullptr; // Ver evolução: the paid report's alone
    QPushButton *printListingButton = nullptr;
    QPushButton *printChartButton = nullptr;
    QMenu *gridMenu = nullptr;
    QAction *showPaymentsAction = nullptr;
    QAction *evolutionAction = nullptr;
    PaymentStatusPaymentsPanel *paymentsView = nullptr;
    EvolutionPanel *evolutionView = nullptr;

    void onExitClicked();
    void onShowPaymentsTriggered();
    void showEvolution();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOut();
    void onPrintListingClicked();
    void onPrintChartClicked();

    ParameterPanel *m_settings;
    Databases *m_db;
    ReportTableModel *m_model;
    PaymentStatusResult m_result;
    QPointer<QWidget> m_viewOpener; // where the focus was when a view opened
};

} // namespace valorama
