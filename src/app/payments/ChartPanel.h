#pragma once

#include "core/Decimal.h"
#include "reports/payments/PaymentOrders.h"
#include "render/PiePicture.h"
#include "reports/payments/PaymentResult.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

QT_BEGIN_NAMESPACE
class QAbstractButton;
class QAction;
class QLabel;
class QChart;
class QChartView;
class QImage;
class QMenu;
class QPainter;
class QPieSeries;
class QPrinter;
class QPushButton;
class QRectF;
QT_END_NAMESPACE

namespace valorama {

class ComparisonRows;
class Databases;
class DBGrid;
class EvolutionPanel;
class PaymentOrdersPanel;
class PieChartBinding;
class PieLabels;
class DBText;
class ParameterPanel;

// The result of the payment totals: title and period, the grid of payment methods and a pie.
class ChartPanel : public QFrame
{
    Q_OBJECT

public:
    // settings: the parameter panel whose layout boxes the printed listing follows.
    ChartPanel(QWidget *parent, ParameterPanel *settings);
    ~ChartPanel() override;
    void bindData(Databases &db);

    DBText *resultTitleLabel = nullptr;
    DBText *resultPeriodLabel = nullptr;
    DBGrid *totalsGrid = nullptr;
    QChartView *pieChartView = nullptr;
    QPieSeries *pieSeries = nullptr;
    QPushButton *exitButton = nullptr; // Sair
    QPushButton *printListingButton = nullptr; // Imprimir relatório
    QPushButton *printChartButton = nullptr; // Imprimir gráfico
    QMenu *totalsGridMenu = nullptr;
    QAction *closeTableAction = nullptr;
    // Beyond the design: the orders behind a total, the period's total and each method's share.
    QAction *showOrdersAction = nullptr;
    QLabel *periodTotalLabel = nullptr;
    PaymentOrdersPanel *ordersPanel = nullptr;
    // The earlier period the rows are set against, and the period day by day.
    QLabel *comparisonTitle = nullptr;
    QPushButton *evolutionButton = nullptr;
    QAction *evolutionAction = nullptr;
    EvolutionPanel *evolutionView = nullptr;

    void onExitClicked();
    void onPrintListingClicked();
    void onPrintChartClicked();
    void onCloseTableTriggered();
    void onShowOrdersTriggered();
    void showEvolution();
    // Closes the orders and evolution views when open: a new run or another report makes them stale.
    void closeViews();
    // The "Fechar" of the view open over the panel (shown on the screen); none when none is.
    QAbstractButton *openViewCloseButton() const;
    // Sets the grid's comparison columns from the last run's (none when it had none).
    void showComparison();
    // The line the grid's rows end with when saved as CSV or XLSX, and printed.
    QStringList exportTotalRow() const;
    // The lines above the chart's picture: the rows' title and period, the store, and the
    // comparison's change of the total when one is set ("Comparado com ...: +3.0 %"). Throws
    // when the store's name cannot be read.
    QStringList chartPictureLines() const;
    // The chart as the result shows it, under its lines (chartPictureLines), drawn within the area
    // keeping its proportions, at the top of it: what the printer gets, the PNG file too.
    void paintChartPicture(QPainter &painter, const QRectF &area, const QStringList &lines) const;
    // The chart's picture at the chart's size on the screen, its lines above it.
    QImage chartPicture() const;
    // Prints the chart's picture on the printer, within a margin of the page: one page. Throws
    // when the printer does not take it.
    void printChart(QPrinter &printer) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOut();
    // Works out the period's total and each row's share again after ValorFP changed.
    void refreshTotals();
    // The result the rows on the screen make: built from them, so that edits count.
    PaymentResult currentResult() const;
    // The pie's slices as the picture draws them.
    QList<PiePicture::Slice> pictureSlices() const;
    // The run the rows on the screen tell of, read from the row (or the first, for a row of
    // the earlier period only); false when they do not say it whole.
    bool shownRun(int row, PaymentRun &run) const;
    void layOutGrid();

    ParameterPanel *m_settings;
    Databases *m_db = nullptr;
    PaymentResult m_result;
    QList<Decimal> m_totals; // VALOR of each row of ValorFP
    QList<qint64> m_shares; // each row's share, in tenths of a percent, adding up to 100.0 %
    std::unique_ptr<ComparisonRows> m_comparison;
    PieChartBinding *m_pie = nullptr;
    PieLabels *m_pieLabels = nullptr;
    QPointer<QWidget> m_evolutionOpener; // where the focus was when the evolution opened
};

} // namespace valorama
