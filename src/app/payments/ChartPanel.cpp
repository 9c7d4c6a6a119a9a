#include "app/payments/ChartPanel.h"

#include "data/Databases.h"
#include "data/ValueText.h"
#include "platform/DBGrid.h"
#include "platform/DBText.h"
#include "platform/ErrorReporting.h"
#include "platform/PieChartBinding.h"
#include "render/ResultChartBackground.h"
#include "platform/PieLabels.h"
#include "reports/ReportHeading.h"
#include "reports/ComparisonRows.h"
#include "reports/StoreName.h"
#include "app/payments/ChartPrinting.h"
#include "app/payments/EvolutionPanel.h"
#include "app/payments/ParameterPanel.h"
#include "app/payments/PaymentListing.h"
#include "render/ListingRenderer.h"
#include "render/PiePicture.h"
#include "app/payments/PaymentOrdersPanel.h"
#include "reports/payments/PaymentShares.h"
#include "reports/payments/PaymentTotals.h"

#include <QApplication>
#include <QLabel>

#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPieSeries>
#include <QPrinter>
#include <QPushButton>

#include <cmath>
#include <stdexcept>

namespace valorama {


ChartPanel::ChartPanel(QWidget *parent, ParameterPanel *settings) : QFrame(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("chartPanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);

    auto *chart = new QChart;
    chart->setTitle(QStringLiteral("Valores por Forma de Pagamento (R$)"));
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(19);
    chart->setTitleFont(titleFont);
    chart->setTitleBrush(Qt::white);
    chart->setBackgroundBrush(resultChartBackground());
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(0, 2, 0, 0));
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    pieSeries = new QPieSeries(chart);
    pieSeries->setObjectName(QStringLiteral("pieSeries"));
    pieSeries->setPieSize(0.55); // room beside the pie for the marks
    chart->addSeries(pieSeries);
    pieChartView = new QChartView(chart, this);
    pieChartView->setObjectName(QStringLiteral("pieChartView"));
    pieChartView->setRenderHint(QPainter::Antialiasing);
    pieChartView->setRubberBand(QChartView::NoRubberBand); // no panning, no zoom
    pieChartView->setGeometry(309, 47, 614, 433);
    pieChartView->setAccessibleName(QStringLiteral("Valores por Forma de Pagamento (R$)"));
    m_pieLabels = new PieLabels(pieChartView, pieSeries, this);

    exitButton = new QPushButton(QStringLiteral("Sair"), this);
    exitButton->setObjectName(QStringLiteral("exitButton"));
    exitButton->setGeometry(795, 13, 126, 29);
    exitButton->setStyleSheet(QStringLiteral("font-weight: bold; color: red; font-size: 13px;"));
    printListingButton = new QPushButton(QStringLiteral("Imprimir relatório"), this);
    printListingButton->setObjectName(QStringLiteral("printListingButton"));
    printListingButton->setGeometry(6, 460, 297, 25);
    printListingButton->setStyleSheet(QStringLiteral("font-weight: bold; color: maroon;"));
    printListingButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    printListingButton->setLayoutDirection(Qt::RightToLeft); // picture at the right of the caption
    printChartButton = new QPushButton(QStringLiteral("Imprimir gráfico"), this);
    printChartButton->setObjectName(QStringLiteral("printChartButton"));
    printChartButton->setGeometry(6, 489, 297, 25);
    printChartButton->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    printChartButton->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    printChartButton->setLayoutDirection(Qt::RightToLeft);
    evolutionButton = new QPushButton(QStringLiteral("Ver evolução"), this);
    evolutionButton->setObjectName(QStringLiteral("evolutionButton"));
    evolutionButton->setGeometry(655, 13, 134, 29);
    evolutionButton->setStyleSheet(QStringLiteral("font-weight: bold; color: navy; font-size: 13px;"));
    connect(evolutionButton, &QPushButton::clicked, this, guarded([this] { showEvolution(); }));
    setTabOrder(exitButton, evolutionButton); // above the print buttons, before them
    setTabOrder(evolutionButton, printListingButton);
    connect(exitButton, &QPushButton::clicked, this, guarded([this] { onExitClicked(); }));
    connect(printListingButton, &QPushButton::clicked, this, guarded([this] { onPrintListingClicked(); }));
    connect(printChartButton, &QPushButton::clicked, this, guarded([this] { onPrintChartClicked(); }));
    hide();
}

void ChartPanel::bindData(Databases &db)
{
    m_db = &db;
    resultTitleLabel
        = new DBText(QStringLiteral("resultTitleLabel"), &m_db->main.DS_ValorFP, QStringLiteral("TITULO"), this);
    resultTitleLabel->setGeometry(16, 7, 620, 17); // "Ver evolução" stands right of it
    resultTitleLabel->setStyleSheet(
        QStringLiteral("font-family: Arial; font-size: 15px; font-weight: bold; color: navy;"));
    resultPeriodLabel = new DBText(QStringLiteral("resultPeriodLabel"), &m_db->main.DS_ValorFP,
                                   QStringLiteral("PERIODO"), this);
    resultPeriodLabel->setGeometry(16, 26, 230, 17);
    resultPeriodLabel->setStyleSheet(QStringLiteral("font-family: Arial; font-size: 13px; color: navy;"));
    comparisonTitle = new QLabel(this);
    comparisonTitle->setObjectName(QStringLiteral("comparisonTitle"));
    comparisonTitle->setGeometry(16, 45, 270, 17);
    comparisonTitle->setStyleSheet(QStringLiteral("font-family: Arial; font-size: 13px; color: maroon;"));
    m_comparison = std::make_unique<ComparisonRows>(m_db->main.ValorFP, QStringLiteral("FORMAPAG"),
                                                    QStringLiteral("VALOR"));
    // The period's total and the shares follow ValorFP; connected before the grid so that they
    // are worked out once per change, before the grid asks for its cells.
    periodTotalLabel = new QLabel(this);
    periodTotalLabel->setObjectName(QStringLiteral("periodTotalLabel"));
    periodTotalLabel->setStyleSheet(
        QStringLiteral("font-family: Arial; font-size: 13px; font-weight: bold; color: navy;"));
    connect(&m_db->main.ValorFP, &ClientDataSet::dataReset, this, &ChartPanel::refreshTotals);
    connect(&m_db->main.ValorFP, &ClientDataSet::rowChanged, this, &ChartPanel::refreshTotals);
    DataSetTableModel::Column share { QString(), QStringLiteral(" Part. %"),
                                      [this](int row) { return PaymentShares::percentText(m_shares.value(row)); } };
    totalsGrid = new DBGrid(QStringLiteral("totalsGrid"), &m_db->main.DS_ValorFP,
                            { { QStringLiteral("FORMAPAG"), QStringLiteral(" Forma de Pagamento") },
                              { QStringLiteral("VALOR"), QStringLiteral(" Valor R$") },
                              share },
                            this);
    totalsGrid->setGeometry(5, 47, 298, 410);
    totalsGrid->setColumnWidth(0, 148);
    totalsGrid->setColumnWidth(1, 77);
    totalsGrid->setColumnWidth(2, 52);
    totalsGridMenu = totalsGrid->createPopupMenu(QStringLiteral("totalsGridMenu"));
    closeTableAction = totalsGridMenu->addAction(QStringLiteral("Fechar tabela"));
    closeTableAction->setObjectName(QStringLiteral("closeTableAction"));
    connect(closeTableAction, &QAction::triggered, this, guarded([this] { onCloseTableTriggered(); }));
    showOrdersAction = totalsGridMenu->addAction(QStringLiteral("Ver pedidos desta forma de pagamento"));
    showOrdersAction->setObjectName(QStringLiteral("showOrdersAction"));
    connect(showOrdersAction, &QAction::triggered, this, guarded([this] { onShowOrdersTriggered(); }));
    evolutionAction = totalsGridMenu->addAction(QStringLiteral("Ver evolução"));
    evolutionAction->setObjectName(QStringLiteral("evolutionAction"));
    connect(evolutionAction, &QAction::triggered, this, guarded([this] { showEvolution(); }));
    connect(totalsGridMenu, &QMenu::aboutToShow, this, [this] {
        showOrdersAction->setEnabled(!m_totals.isEmpty());
        evolutionAction->setEnabled(!m_totals.isEmpty() || m_settings->lastRun().isValid());
    });
    connect(totalsGrid, &QAbstractItemView::doubleClicked, this, guarded([this](const QModelIndex &index) {
                if (index.column() == 0) // the method's cell
                    onShowOrdersTriggered();
            }));
    totalsGrid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                | QAbstractItemView::SelectedClicked);
    ordersPanel = new PaymentOrdersPanel(this, m_settings, *m_db);
    connect(ordersPanel, &PaymentOrdersPanel::closed, this, [this] {
        if (totalsGrid->isVisible())
            totalsGrid->setFocus();
        else
            printChartButton->setFocus();
    });
    evolutionView = new EvolutionPanel(this, m_settings, *m_db);
    connect(evolutionView, &EvolutionPanel::closed, this, [this] {
        // Back to what opened it: the button, or the grid whose menu did.
        (m_evolutionOpener && m_evolutionOpener->isVisible() ? m_evolutionOpener.data() : evolutionButton)->setFocus();
    });
    connect(m_settings, &ParameterPanel::resultReady, this, &ChartPanel::showComparison);
    // The pie follows ValorFP for the panel's whole life.
    m_pie = new PieChartBinding(&m_db->main.ValorFP, pieSeries, QStringLiteral("FORMAPAG"),
                                QStringLiteral("VALORI"), this);
    layOut();
}

void ChartPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    layOut();
}

void ChartPanel::layOut()
{
    const int w = width();
    const int h = height();
    exitButton->move(w - 134, exitButton->y());
    evolutionButton->move(w - 274, evolutionButton->y());
    layOutGrid();
    printListingButton->move(printListingButton->x(), h - 67);
    printChartButton->move(printChartButton->x(), h - 37);
    if (ordersPanel) // the orders view covers the whole panel, shown or not
        ordersPanel->setGeometry(0, 0, w, h);
    if (evolutionView)
        evolutionView->setGeometry(0, 0, w, h);
}

void ChartPanel::layOutGrid()
{
    // A comparison takes a line of its own under the period (its title, and the total line with
    // both totals) and two more columns: the grid and the chart move down, the chart gives up
    // the width.
    const bool compared = m_comparison && m_comparison->isSet();
    const int top = compared ? 66 : 47;
    const int gridWidth = compared ? 298 + 95 + 74 : 298;
    if (totalsGrid) {
        totalsGrid->setGeometry(5, top, gridWidth, height() - 75 - top);
        if (compared) {
            totalsGrid->setColumnWidth(3, 95);
            totalsGrid->setColumnWidth(4, 70);
        }
    }
    pieChartView->setGeometry(gridWidth + 11, top, width() - gridWidth - 27, height() - 12 - top);
    if (periodTotalLabel) {
        if (compared)
            periodTotalLabel->setGeometry(290, 45, qMax(300, width() - 306), 17);
        else
            periodTotalLabel->setGeometry(250, 26, 388, 17); // between the period and "Ver evolução"
    }
}

ChartPanel::~ChartPanel() = default;

void ChartPanel::onExitClicked()
{
    closeViews();
    m_db->main.ValorFP.close();
    hide();
}

PaymentResult ChartPanel::currentResult() const
{
    return PaymentResult::of(PaymentTotals::rowsOf(m_db->main.ValorFP), m_settings->lastRun(),
                             m_settings->lastComparison());
}

void ChartPanel::onPrintListingClicked()
{
    // The heading names the rows' period: after a run that computed nothing the stored one is
    // the new one typed, not the rows'. A run without payments is the rows shown too: its files
    // say which period was empty.
    const PaymentResult result = currentResult();
    ListingLayout layout = m_settings->listingLayout();
    layout.numberFormats = layout.numberFormats.mid(0, 2);
    PaymentListing::PrintListing(*m_db, layout, result.table(),
                                 result.heading(m_settings->ReportTitle, QDate::currentDate()), this,
                                 &m_db->main.ValorFP);
}

QStringList ChartPanel::chartPictureLines() const
{
    const PaymentResult result = currentResult();
    ReportHeading store;
    store.storeCnpj = result.run.isValid() ? result.run.store : QString();
    readStoreNameInto(m_db->main.mainConnection, store);
    return result.pictureLines(ListingRenderer::storeLine(store));
}

QList<PiePicture::Slice> ChartPanel::pictureSlices() const
{
    return PiePicture::slicesOf(currentResult());
}

void ChartPanel::paintChartPicture(QPainter &painter, const QRectF &area, const QStringList &lines) const
{
    PiePicture::paintPicture(painter, area, lines, pictureSlices(), QSizeF(pieChartView->size()));
}

QImage ChartPanel::chartPicture() const
{
    return PiePicture::picture(chartPictureLines(), pictureSlices(), pieChartView->size());
}

void ChartPanel::printChart(QPrinter &printer) const
{
    // Read before the printer starts: a store whose name cannot be read prints nothing.
    ChartPrinting::print(printer, chartPictureLines(), pictureSlices(), QSizeF(pieChartView->size()));
}

void ChartPanel::onPrintChartClicked()
{
    ChartPrinting::printOnDefaultPrinter(chartPictureLines(), pictureSlices(), QSizeF(pieChartView->size()));
}

void ChartPanel::onCloseTableTriggered()
{
    totalsGrid->hide();
}

QStringList ChartPanel::exportTotalRow() const
{
    return m_result.totalRow();
}

void ChartPanel::refreshTotals()
{
    m_result = currentResult();
    m_totals = m_result.values;
    m_shares = m_result.shares;
    // A row typed over or deleted may bring a method of the earlier period back, or take it away.
    if (m_comparison && m_comparison->refresh() && totalsGrid)
        m_comparison->showIn(*totalsGrid->dataModel());
    periodTotalLabel->setText(m_db->main.ValorFP.active() ? m_result.totalLine() : QString());
    if (totalsGrid) // one row's new value changes every row's share
        totalsGrid->viewport()->update();
}

QAbstractButton *ChartPanel::openViewCloseButton() const
{
    if (ordersPanel && ordersPanel->isVisibleTo(window()))
        return ordersPanel->CloseButton;
    if (evolutionView && evolutionView->isVisibleTo(window()))
        return evolutionView->CloseButton;
    return nullptr;
}

void ChartPanel::closeViews()
{
    if (ordersPanel && !ordersPanel->isHidden())
        ordersPanel->closeView();
    if (evolutionView && !evolutionView->isHidden())
        evolutionView->closeView();
}

void ChartPanel::showComparison()
{
    const std::optional<PaymentComparison> &comparison = m_settings->lastComparison();
    if (comparison) {
        m_comparison->set(comparison->period, comparison->totals);
        comparisonTitle->setText(PeriodComparison::comparedTitle(comparison->period));
    } else {
        m_comparison->clear();
        comparisonTitle->clear();
    }
    // The method, its value and its share are the grid's own.
    m_comparison->applyTo(*totalsGrid->dataModel(), 3, QStringLiteral(" Comparação R$"), QStringLiteral(" Variação %"));
    refreshTotals();
    layOutGrid();
}

bool ChartPanel::shownRun(int row, PaymentRun &run) const
{
    const ClientDataSet &v = m_db->main.ValorFP;
    if (row >= v.recordCount()) // a method of the earlier period only: the rows' run is the same
        row = 0;
    // The rows say which run they are; the last run of this window, when they say the same,
    // keeps the dates exactly (a two-digit year read back could name another century).
    const QString periodText = valueToText(v.value(row, v.fieldIndex(QStringLiteral("PERIODO"))));
    const QString titleText = valueToText(v.value(row, v.fieldIndex(QStringLiteral("TITULO"))));
    run = m_settings->lastRun();
    if (!run.isValid() || PaymentTotals::periodText(run.start, run.end) != periodText
        || PaymentTotals::titleText(run.orderType).left(60) != titleText) {
        const std::optional<PaymentRun> ofRow = PaymentTotals::runOfRow(periodText, titleText);
        if (!ofRow)
            return false;
        run = *ofRow;
    }
    // The rows are the store's they were computed for.
    const int store = v.fieldIndex(QStringLiteral("CNPJ"));
    if (store >= 0 && row < v.recordCount())
        run.store = valueToText(v.value(row, store));
    return true;
}

void ChartPanel::showEvolution()
{
    ClientDataSet &v = m_db->main.ValorFP;
    if (!v.active())
        return;
    // The rows say their run; a run of this window that found no payments has none to say it,
    // and shows its days at zero.
    PaymentRun run = m_settings->lastRun();
    if (v.recordCount() > 0 ? !shownRun(0, run) : !run.isValid())
        return;
    QList<QPair<QString, Decimal>> gridValues;
    const int method = v.fieldIndex(QStringLiteral("FORMAPAG"));
    for (int row = 0; row < v.recordCount(); ++row)
        gridValues.append({ valueToText(v.value(row, method)), m_totals.value(row) });
    closeViews();
    m_evolutionOpener = QApplication::focusWidget();
    evolutionView->showEvolution(run, gridValues, [this](const QString &name, int index) {
        const QColor pie = m_pie->colourOf(name);
        // A method without a slice (nothing now) takes a colour of its own.
        return pie.isValid() ? pie : PieChartBinding::palette()[index % PieChartBinding::palette().size()];
    });
}

void ChartPanel::onShowOrdersTriggered()
{
    ClientDataSet &v = m_db->main.ValorFP;
    // The rows on the screen are those of the last computation of this run of the program;
    // before one, they are whatever VALORPORFP held, with no known period to look up.
    if (!v.active() || v.recordCount() == 0)
        return;
    const QModelIndex current = totalsGrid->currentIndex();
    const int row = current.isValid() ? current.row() : v.recNo();
    PaymentRun run;
    if (!shownRun(row, run))
        return;
    const QString method = totalsGrid->dataModel()->index(row, 0).data(Qt::EditRole).toString();
    ordersPanel->showOrders(method, run, m_totals.value(row));
}

} // namespace valorama
