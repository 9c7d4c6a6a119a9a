/*
 * Shows one of three sales results held in a SalesResult variant: an order count with a bar chart,
 * a summary with a pie, or a detail listing with the grid alone. showResult stores the result and
 * fills the grid, labels and the chart that fits it, and layOut places everything by pixel offsets
 * from the panel's size. A summary panel owns a second SalesPanel built as a view; choosing a line
 * computes that line's orders and shows them in the view laid over the summary, and m_viewOpener
 * keeps where the focus was so that closing the view puts it back. The print buttons print the
 * listing, or the chart with its table, of whichever result is held.
 */
#include "app/sales/SalesPanel.h"

#include "app/ReportTableModel.h"
#include "app/payments/ChartPrinting.h"
#include "app/payments/ParameterPanel.h"
#include "app/payments/PaymentListing.h"
#include "app/payments/PieView.h"
#include "data/Databases.h"
#include "platform/ErrorReporting.h"
#include "platform/FocusChain.h"
#include "platform/printing/PrintJob.h"
#include "render/EvolutionListing.h"
#include "render/GridExport.h"
#include "render/ListingRenderer.h"
#include "render/ResultChartBackground.h"
#include "reports/StoreName.h"
#include "reports/sales/SalesDetailReport.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QValueAxis>

#include <stdexcept>

namespace valorama {

namespace {

// Builds a label with its object name and style sheet; the text is set later by showResult.
QLabel *textLabel(QWidget *parent, const QString &name, const QString &style)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setStyleSheet(style);
    return label;
}

// What each result says of itself, whichever it is.
template<class Get> auto ofResult(const SalesResult &result, Get get)
{
    // Every branch must return the same type, so get has to give one type for each result kind.
    if (const auto *r = std::get_if<OrderCountResult>(&result))
        return get(*r);
    if (const auto *r = std::get_if<SalesSummaryResult>(&result))
        return get(*r);
    if (const auto *r = std::get_if<SalesDetailResult>(&result))
        return get(*r);
    // On std::monostate, when no result is held, a value-initialised value is returned, e.g. an
    // empty QString for a title.
    return decltype(get(SalesDetailResult {}))();
}

} // namespace

SalesPanel::SalesPanel(QWidget *parent, ParameterPanel *settings, Databases &db, bool asView)
    : QFrame(parent), m_settings(settings), m_db(&db), m_asView(asView), m_model(new ReportTableModel(this))
{
    // The prefix keeps the object names of the main panel and its orders view apart, e.g.
    // "salesGrid" and "salesOrdersGrid".
    const QString prefix = asView ? QStringLiteral("salesOrders") : QStringLiteral("sales");
    setObjectName(prefix + QStringLiteral("Panel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    titleLabel = textLabel(this, prefix + QStringLiteral("TitleLabel"),
                           QStringLiteral("font-family: Arial; font-size: 15px; font-weight: bold; color: navy;"));
    periodLabel = textLabel(this, prefix + QStringLiteral("PeriodLabel"),
                            QStringLiteral("font-family: Arial; font-size: 13px; color: navy;"));
    comparisonLabel = textLabel(this, prefix + QStringLiteral("ComparisonLabel"),
                                QStringLiteral("font-family: Arial; font-size: 13px; color: maroon;"));
    totalLabel = textLabel(this, prefix + QStringLiteral("TotalLabel"),
                           QStringLiteral("font-family: Arial; font-size: 13px; font-weight: bold; color: navy;"));
    grid = new QTableView(this);
    grid->setObjectName(prefix + QStringLiteral("Grid"));
    grid->setModel(m_model);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setTabKeyNavigation(false); // Tab goes on to the buttons, as in a list
    // The grid's menu is popped up by the customContextMenuRequested handler below rather than by
    // Qt's default context menu.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter)
                                                  | Qt::Alignment(int(Qt::TextWordWrap)));
    // Leaves room for headings wrapped onto two lines, plus 6 pixels.
    grid->horizontalHeader()->setMinimumHeight(2 * grid->fontMetrics().height() + 6);
    // Lets eventFilter catch Enter on the grid before the table view handles it.
    grid->installEventFilter(this);

    pie = new PieView(this);
    pie->setObjectName(prefix + QStringLiteral("Pie"));
    pie->hide();
    // The bars on the pie's background, as the evolution draws its own.
    auto *chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setBackgroundBrush(resultChartBackground());
    chart->setTitleBrush(Qt::white);
    chart->legend()->hide();
    chart->setPlotAreaBackgroundVisible(false);
    bars = new QBarSeries(chart);
    chart->addSeries(bars);
    m_barLabels = new QBarCategoryAxis(chart);
    m_barValues = new QValueAxis(chart);
    m_barValues->setLabelFormat(QStringLiteral("%.0f"));
    // Both axes get the same white labels and faint grid lines so that they read on the chart's
    // background.
    for (QAbstractAxis *axis : { static_cast<QAbstractAxis *>(m_barLabels), static_cast<QAbstractAxis *>(m_barValues) }) {
        axis->setLabelsColor(Qt::white);
        axis->setGridLineColor(QColor(255, 255, 255, 90));
    }
    chart->addAxis(m_barLabels, Qt::AlignBottom);
    chart->addAxis(m_barValues, Qt::AlignLeft);
    bars->attachAxis(m_barLabels);
    bars->attachAxis(m_barValues);
    barChart = new QChartView(chart, this);
    barChart->setObjectName(prefix + QStringLiteral("Bars"));
    barChart->setRenderHint(QPainter::Antialiasing);
    barChart->setAccessibleName(QStringLiteral("Gráfico de pedidos"));
    barChart->setFocusPolicy(Qt::NoFocus);
    barChart->hide();

    exitButton = new QPushButton(asView ? QStringLiteral("Fechar") : QStringLiteral("Sair"), this);
    exitButton->setObjectName(prefix + QStringLiteral("ExitButton"));
    exitButton->setStyleSheet(QStringLiteral("font-weight: bold; color: red; font-size: 13px;"));
    printListingButton = new QPushButton(QStringLiteral("Imprimir relatório"), this);
    printListingButton->setObjectName(prefix + QStringLiteral("PrintListingButton"));
    printListingButton->setStyleSheet(QStringLiteral("font-weight: bold; color: maroon;"));
    printListingButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    printListingButton->setLayoutDirection(Qt::RightToLeft);
    printChartButton = new QPushButton(QStringLiteral("Imprimir gráfico"), this);
    printChartButton->setObjectName(prefix + QStringLiteral("PrintChartButton"));
    printChartButton->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    printChartButton->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    printChartButton->setLayoutDirection(Qt::RightToLeft);
    for (QPushButton *b : { exitButton, printListingButton, printChartButton })
        b->setAutoDefault(true); // Enter presses the one with the focus
    // Tab goes from the grid through the two print buttons to exit, the same order
    // focusNextPrevChild cycles on a view.
    setTabOrder(grid, printListingButton);
    setTabOrder(printListingButton, printChartButton);
    setTabOrder(printChartButton, exitButton);

    gridMenu = new QMenu(grid);
    gridMenu->setObjectName(prefix + QStringLiteral("GridMenu"));
    showOrdersAction = gridMenu->addAction(QStringLiteral("Ver pedidos deste grupo"));
    showOrdersAction->setObjectName(QStringLiteral("showOrdersAction"));
    connect(grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The menu only opens on a summary panel that owns an orders view, so neither a view nor
        // the other results show it.
        if (!std::holds_alternative<SalesSummaryResult>(m_result) || !ordersView)
            return;
        // With no groups there is nothing to list, so the action is offered but disabled.
        showOrdersAction->setEnabled(!std::get<SalesSummaryResult>(m_result).groups.isEmpty());
        gridMenu->popup(grid->viewport()->mapToGlobal(at));
    });
    connect(showOrdersAction, &QAction::triggered, this, guarded([this] { onShowOrdersTriggered(); }));
    connect(grid, &QAbstractItemView::doubleClicked, this, guarded([this](const QModelIndex &) {
                onShowOrdersTriggered();
            }));
    connect(exitButton, &QPushButton::clicked, this, guarded([this] { onExitClicked(); }));
    connect(printListingButton, &QPushButton::clicked, this, guarded([this] { onPrintListingClicked(); }));
    connect(printChartButton, &QPushButton::clicked, this, guarded([this] { onPrintChartClicked(); }));

    // Only a top-level panel gets an orders view; the view is built with asView set, so it gets
    // none of its own and views never nest.
    if (!asView) {
        ordersView = new SalesPanel(this, settings, db, true);
        connect(ordersView, &SalesPanel::closed, this, [this] {
            (m_viewOpener && m_viewOpener->isVisible() ? m_viewOpener.data() : static_cast<QWidget *>(grid))->setFocus();
        });
    }
    hide();
}

void SalesPanel::showResult(const SalesResult &result)
{
    // An orders view left open from the previous result would otherwise stay over the new one.
    closeViews();
    m_result = result;
    const ReportTable t = table();
    m_model->setTable(t);
    const QString title = ofResult(result, [](const auto &r) { return r.titleText(); });
    titleLabel->setText(title);
    titleLabel->setAccessibleName(title);
    periodLabel->setText(ofResult(result, [](const auto &r) { return r.periodText(); }));
    QString compared;
    // The detail result has no comparison, so the label is emptied, and layOut then hides it and
    // moves the total up.
    if (const auto *count = std::get_if<OrderCountResult>(&result))
        compared = count->comparisonTitle();
    else if (const auto *summary = std::get_if<SalesSummaryResult>(&result))
        compared = summary->comparisonTitle();
    comparisonLabel->setText(compared);
    totalLabel->setText(ofResult(result, [](const auto &r) { return r.totalLine(); }));
    totalLabel->setAccessibleName(totalLabel->text());
    const bool summary = std::holds_alternative<SalesSummaryResult>(result);
    const bool count = std::holds_alternative<OrderCountResult>(result);
    pie->setVisible(summary);
    barChart->setVisible(count);
    printChartButton->setVisible(summary || count);
    if (summary) {
        pie->setChartTitle(std::get<SalesSummaryResult>(result).chartTitle());
        pie->setSlices(PiePicture::slicesOf(std::get<SalesSummaryResult>(result).slices()));
    }
    if (count)
        fillBars(std::get<OrderCountResult>(result));
    grid->setAccessibleName(title);
    grid->resizeColumnsToContents();
    // A long name is cut on the screen, not the figures beside it.
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (!t.columns[c].numeric)
            grid->setColumnWidth(c, qMin(grid->columnWidth(c), 200));
    // A view covers its whole parent; the top-level panel keeps the geometry it was given.
    if (m_asView)
        setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
    layOut();
    show();
    raise();
    // With rows the first is made current and the grid takes the focus; an empty result puts the
    // focus on the exit button.
    if (m_model->rowCount() > 0) {
        grid->setCurrentIndex(m_model->index(0, 0));
        grid->setFocus();
    } else {
        exitButton->setFocus();
    }
}

void SalesPanel::fillBars(const OrderCountResult &result)
{
    // Clearing the series deletes the previous set, so each call starts from no bars.
    bars->clear();
    auto *set = new QBarSet(QStringLiteral("Pedidos"));
    set->setColor(QColor(255, 204, 0));
    set->setBorderColor(Qt::black);
    QStringList labels;
    qint64 highest = 0;
    QStringList said;
    for (int b = 0; b < result.lines.size(); ++b) {
        set->append(double(result.lines[b].orders)); // the drawing's scale only
        highest = qMax(highest, result.lines[b].orders);
        // Monthly steps are labelled by the result's own bucket label; other steps show each
        // bucket's date as day and month.
        labels << (result.steps.step == PaymentEvolution::Step::Month
                       ? result.bucketLabel(b)
                       : result.steps.buckets[b].toString(QStringLiteral("dd/MM")));
        said << result.barText(b);
    }
    bars->append(set);
    m_barLabels->clear();
    m_barLabels->append(labels);
    // More than 12 labels are turned upright and more than 31 are drawn at 8 pixels instead of 10,
    // so that they do not overlap.
    m_barLabels->setLabelsAngle(labels.size() > 12 ? -90 : 0);
    m_barLabels->setTruncateLabels(false);
    QFont small = m_barLabels->labelsFont();
    small.setPixelSize(labels.size() > 31 ? 8 : 10);
    m_barLabels->setLabelsFont(small);
    // The top is 5% above the highest count and never below 1.05, so an all-zero result still gets
    // a range; e.g. a highest of 40 gives 0 to 42 before applyNiceNumbers rounds it.
    m_barValues->setRange(0, double(qMax<qint64>(highest, 1)) * 1.05);
    m_barValues->applyNiceNumbers();
    barChart->chart()->setTitle(QStringLiteral("Pedidos por ") + result.steps.stepWord());
    // What the bars say, for whoever cannot see them.
    barChart->setAccessibleDescription(said.join(QStringLiteral("; ")));
}

void SalesPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    layOut();
}

void SalesPanel::layOut()
{
    const int w = width();
    const int h = height();
    titleLabel->setGeometry(16, 7, w - 160, 17);
    periodLabel->setGeometry(16, 26, w - 32, 17);
    // The comparison line exists only when its text is set; without it the total moves up to 45
    // and the grid to 66.
    const bool compared = !comparisonLabel->text().isEmpty();
    comparisonLabel->setGeometry(16, 45, w - 32, 17);
    comparisonLabel->setVisible(compared);
    totalLabel->setGeometry(16, compared ? 64 : 45, w - 32, 17);
    exitButton->setGeometry(w - 134, 13, 126, 29);
    const int top = compared ? 85 : 66;
    const bool charted = !pie->isHidden() || !barChart->isHidden();
    // The columns, and the scroll bar a long list brings.
    int gridWidth = 4 + grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < m_model->columnCount(); ++c)
        gridWidth += grid->columnWidth(c);
    // Beside a chart the grid takes what its columns need, the chart keeping room of its own.
    gridWidth = charted ? qMax(298, qMin(gridWidth + 4, w - 260)) : w - 10;
    grid->setGeometry(5, top, gridWidth, h - 75 - top);
    // The pie and the bars take the same place right of the grid, at least 100 wide; only one of
    // them is ever shown.
    pie->setGeometry(gridWidth + 11, top, qMax(100, w - gridWidth - 27), h - 12 - top);
    barChart->setGeometry(gridWidth + 11, top, qMax(100, w - gridWidth - 27), h - 12 - top);
    printListingButton->setGeometry(6, h - 67, 297, 25);
    printChartButton->setGeometry(6, h - 37, 297, 25);
    // The view is resized with the panel so it keeps covering it.
    if (ordersView)
        ordersView->setGeometry(0, 0, w, h);
}

bool SalesPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a line lists its orders, as a double click does.
    if (watched == grid && event->type() == QEvent::KeyPress && ordersView
        && std::holds_alternative<SalesSummaryResult>(m_result)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            guarded([this] { onShowOrdersTriggered(); })();
            // The key is consumed so that the table view does not act on it as well.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

bool SalesPanel::focusNextPrevChild(bool next)
{
    // Only a shown view keeps Tab inside itself; a top-level panel uses normal focus order.
    if (!m_asView || isHidden())
        return QFrame::focusNextPrevChild(next);
    // The summary's controls lie under the view: Tab must not reach them.
    cycleFocus({ grid, printListingButton, printChartButton, exitButton }, next);
    return true;
}

void SalesPanel::onExitClicked()
{
    // An open orders view is closed first, so its closed signal can still move the focus before
    // this panel hides.
    closeViews();
    // Read before hide, since hiding moves the focus out of the panel.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    hide();
    if (m_asView && hadFocus) // back to what the view was opened from
        emit closed();
}

void SalesPanel::closeViews()
{
    if (ordersView && !ordersView->isHidden())
        ordersView->onExitClicked();
}

QAbstractButton *SalesPanel::openViewCloseButton() const
{
    // isVisibleTo(window()) is true only while the view and its ancestors up to the window are
    // shown, so a hidden view gives no button.
    if (ordersView && ordersView->isVisibleTo(window()))
        return ordersView->exitButton;
    return nullptr;
}

void SalesPanel::onShowOrdersTriggered()
{
    const auto *summary = std::get_if<SalesSummaryResult>(&m_result);
    const QModelIndex current = grid->currentIndex();
    // A name of the earlier period only has no orders now to list.
    if (!summary || !ordersView || !current.isValid() || current.row() >= summary->groups.size())
        return;
    SalesRequest request;
    request.orders.store = summary->run.store;
    request.orders.orderType = summary->run.orderType;
    request.orders.start = summary->run.start;
    request.orders.end = summary->run.end;
    request.grouping = summary->grouping;
    // The group is sent as the text of its line under the summary's grouping, with the summary's
    // store, order type and period.
    request.group = SalesSummaryResult::lineText(summary->grouping, summary->groups[current.row()]);
    const Outcome<SalesDetailResult> outcome = SalesDetailReport::compute(m_db->main, m_db->interface, request);
    if (!outcome) {
        const Refusal &refusal = outcome.refusal();
        // A busy refusal is dropped without a message and the view is not opened.
        if (refusal.kind == Refusal::Kind::Busy)
            return;
        throw std::runtime_error(
            (refusal.detail.isEmpty() ? refusal.text : refusal.text + QStringLiteral("\n\n") + refusal.detail)
                .toStdString());
    }
    // Taken only after a successful computation, so a refusal leaves the previous opener in place.
    m_viewOpener = QApplication::focusWidget();
    // The view's showResult raises it over the summary and moves the focus into it.
    ordersView->showResult(outcome.result());
}

ReportTable SalesPanel::table() const
{
    return ofResult(m_result, [](const auto &r) { return r.table(); });
}

ReportHeading SalesPanel::heading() const
{
    // Each heading is dated the day it is built, that is, the day of printing.
    return ofResult(m_result, [](const auto &r) { return r.heading(QDate::currentDate()); });
}

QString SalesPanel::listingTitle() const
{
    if (const auto *summary = std::get_if<SalesSummaryResult>(&m_result))
        return SalesSummaryResult::reportTitle(summary->grouping);
    if (std::holds_alternative<OrderCountResult>(m_result))
        return OrderCountResult::reportTitle();
    // Any other held result falls back to the detail title; onPrintListingClicked never reaches
    // here with no result.
    return SalesDetailResult::reportTitle();
}

void SalesPanel::onPrintListingClicked()
{
    // With no result there is no table to print.
    if (std::holds_alternative<std::monostate>(m_result))
        return;
    ListingLayout layout = m_settings->listingLayout();
    layout.title = listingTitle();
    layout.numberFormats.clear();
    PaymentListing::PrintListing(*m_db, layout, table(), heading(), this);
}

void SalesPanel::onPrintChartClicked()
{
    if (const auto *summary = std::get_if<SalesSummaryResult>(&m_result)) {
        ReportHeading store;
        store.storeCnpj = summary->run.store;
        // The store name comes from the main database, so printing the chart needs a working
        // connection.
        readStoreNameInto(m_db->main.mainConnection, store);
        ChartPrinting::printOnDefaultPrinter(summary->pictureLines(ListingRenderer::storeLine(store)), pie->slices(),
                                             QSizeF(pie->size()), summary->chartTitle());
        return;
    }
    const auto *count = std::get_if<OrderCountResult>(&m_result);
    if (!count)
        return;
    // The bars as they stand on the screen, at twice their size so that print keeps them sharp,
    // above the table, as the evolution prints.
    PrintJob job;
    job.layout.bottomMargin = 0.25;
    job.layout.leftMargin = 0.5;
    job.layout.topMargin = 0.5;
    job.layout.unitsPerInch = 1.77;
    job.previewMaximized = true;
    job.selectPaper(m_settings->paperBox->currentText());
    // The listing texts are read once here and handed to EvolutionListing::print along with the
    // chart and table.
    const ListingSettings settings = ListingSettings::read(m_settings->listingTexts());
    QImage chart(barChart->size() * 2, QImage::Format_RGB32);
    // The image is filled white before the chart is rendered onto it.
    chart.fill(Qt::white);
    {
        // The painter is scoped so that it ends before the image is used for printing.
        QPainter painter(&chart);
        barChart->render(&painter);
    }
    job.heading = count->heading(QDate::currentDate());
    job.heading.title = count->titleText();
    readStoreNameInto(m_db->main.mainConnection, job.heading);
    const ReportTable t = count->table();
    const ReportHeading &heading = job.heading;
    // The callbacks capture locals by reference, so they may only run while this function has not
    // returned, which holds as long as execute does not keep them.
    job.onPrint = [&](ReportCanvas &canvas) { EvolutionListing::print(canvas, t, heading, chart, settings); };
    job.exportRows = [&t, &heading](const QString &fileName, OutputChoice::FileFormat format) {
        // Rows are written as XLSX when that format is chosen and in the other format otherwise,
        // under the same heading.
        GridExport::writeRows(t, fileName, format == OutputChoice::FileFormat::Xlsx, heading);
    };
    job.execute(this);
}

} // namespace valorama
