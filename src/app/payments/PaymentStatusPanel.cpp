/*
 * Shows the result of the paid or the open report: a grid of payment methods beside a pie, with
 * title, period, an optional comparison line and a total line. showResult closes any open
 * sub-view, stores the result, fills the model and labels, sizes the columns, lays out and sets
 * the focus. From the grid, a double click, Enter or the context menu opens the payments sub-view
 * for the current row; only the paid report also offers the evolution sub-view. Both sub-views
 * cover the panel, and on closing they give the focus back to the widget that had it when they
 * opened, or else to the grid. Listing and chart prints use the stored result, reading the store's
 * name from the main connection.
 */
#include "app/payments/PaymentStatusPanel.h"

#include "app/ReportTableModel.h"
#include "app/payments/ChartPrinting.h"
#include "app/payments/EvolutionPanel.h"
#include "app/payments/ParameterPanel.h"
#include "app/payments/PaymentListing.h"
#include "app/payments/PaymentStatusPaymentsPanel.h"
#include "app/payments/PieView.h"
#include "data/Databases.h"
#include "platform/ErrorReporting.h"
#include "render/ListingRenderer.h"
#include "reports/StoreName.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

namespace valorama {

namespace {

// Creates a named, styled label owned by parent; its text is set later.
QLabel *textLabel(QWidget *parent, const QString &name, const QString &style)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setStyleSheet(style);
    return label;
}

} // namespace

// The model is a child of the panel, and the grid shows it.
PaymentStatusPanel::PaymentStatusPanel(QWidget *parent, ParameterPanel *settings, Databases &db)
    : QFrame(parent), m_settings(settings), m_db(&db), m_model(new ReportTableModel(this))
{
    setObjectName(QStringLiteral("paymentStatusPanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    titleLabel = textLabel(this, QStringLiteral("statusTitleLabel"),
                           QStringLiteral("font-family: Arial; font-size: 15px; font-weight: bold; color: navy;"));
    periodLabel = textLabel(this, QStringLiteral("statusPeriodLabel"),
                            QStringLiteral("font-family: Arial; font-size: 13px; color: navy;"));
    comparisonLabel = textLabel(this, QStringLiteral("statusComparisonLabel"),
                                QStringLiteral("font-family: Arial; font-size: 13px; color: maroon;"));
    totalLabel = textLabel(this, QStringLiteral("statusTotalLabel"),
                           QStringLiteral("font-family: Arial; font-size: 13px; font-weight: bold; color: navy;"));
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("statusGrid"));
    grid->setModel(m_model);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setTabKeyNavigation(false);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter)
                                                  | Qt::Alignment(int(Qt::TextWordWrap)));
    // Room for headers that wrap onto three text lines, plus 6 pixels.
    grid->horizontalHeader()->setMinimumHeight(3 * grid->fontMetrics().height() + 6);
    // The filter on the grid lets Enter open the payments view (see eventFilter).
    grid->installEventFilter(this);
    pie = new PieView(this);
    pie->setObjectName(QStringLiteral("statusPie"));

    exitButton = new QPushButton(QStringLiteral("Sair"), this);
    exitButton->setObjectName(QStringLiteral("statusExitButton"));
    exitButton->setStyleSheet(QStringLiteral("font-weight: bold; color: red; font-size: 13px;"));
    evolutionButton = new QPushButton(QStringLiteral("Ver evolução"), this);
    evolutionButton->setObjectName(QStringLiteral("statusEvolutionButton"));
    evolutionButton->setStyleSheet(QStringLiteral("font-weight: bold; color: navy; font-size: 13px;"));
    printListingButton = new QPushButton(QStringLiteral("Imprimir relatório"), this);
    printListingButton->setObjectName(QStringLiteral("statusPrintListingButton"));
    printListingButton->setStyleSheet(QStringLiteral("font-weight: bold; color: maroon;"));
    printListingButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    // Right-to-left layout puts the icon after the text.
    printListingButton->setLayoutDirection(Qt::RightToLeft);
    printChartButton = new QPushButton(QStringLiteral("Imprimir gráfico"), this);
    printChartButton->setObjectName(QStringLiteral("statusPrintChartButton"));
    printChartButton->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    printChartButton->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    printChartButton->setLayoutDirection(Qt::RightToLeft);
    for (QPushButton *b : { exitButton, evolutionButton, printListingButton, printChartButton })
        b->setAutoDefault(true); // Enter presses the one with the focus

    gridMenu = new QMenu(grid);
    gridMenu->setObjectName(QStringLiteral("statusGridMenu"));
    showPaymentsAction = gridMenu->addAction(QStringLiteral("Ver pagamentos desta forma de pagamento"));
    showPaymentsAction->setObjectName(QStringLiteral("showPaymentsAction"));
    evolutionAction = gridMenu->addAction(QStringLiteral("Ver evolução"));
    evolutionAction->setObjectName(QStringLiteral("statusEvolutionAction"));
    // The menu's state is worked out at each popup from the current result. Listing payments is
    // disabled when there are no rows, and the evolution entry shows only for the paid report.
    connect(grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        showPaymentsAction->setEnabled(!m_result.rows.isEmpty());
        evolutionAction->setVisible(m_result.kind == PaymentStatusKind::Paid);
        gridMenu->popup(grid->viewport()->mapToGlobal(at));
    });
    connect(showPaymentsAction, &QAction::triggered, this, guarded([this] { onShowPaymentsTriggered(); }));
    connect(evolutionAction, &QAction::triggered, this, guarded([this] { showEvolution(); }));
    connect(grid, &QAbstractItemView::doubleClicked, this, guarded([this](const QModelIndex &) {
                onShowPaymentsTriggered();
            }));
    connect(exitButton, &QPushButton::clicked, this, guarded([this] { onExitClicked(); }));
    connect(evolutionButton, &QPushButton::clicked, this, guarded([this] { showEvolution(); }));
    connect(printListingButton, &QPushButton::clicked, this, guarded([this] { onPrintListingClicked(); }));
    connect(printChartButton, &QPushButton::clicked, this, guarded([this] { onPrintChartClicked(); }));
    setTabOrder(grid, printListingButton);
    setTabOrder(printListingButton, printChartButton);
    setTabOrder(printChartButton, evolutionButton);
    setTabOrder(evolutionButton, exitButton);

    paymentsView = new PaymentStatusPaymentsPanel(this, m_settings, *m_db);
    evolutionView = new EvolutionPanel(this, m_settings, *m_db);
    // The widget that opened a view gets the focus back only while it still exists and is visible;
    // otherwise the grid takes it.
    auto back = [this] {
        (m_viewOpener && m_viewOpener->isVisible() ? m_viewOpener.data() : static_cast<QWidget *>(grid))->setFocus();
    };
    connect(paymentsView, &PaymentStatusPaymentsPanel::closed, this, back);
    connect(evolutionView, &EvolutionPanel::closed, this, back);
    hide();
}

void PaymentStatusPanel::showResult(const PaymentStatusResult &result)
{
    // Any sub-view of the previous result is closed, so it does not stay over the new one.
    closeViews();
    m_result = result;
    m_model->setTable(result.table());
    titleLabel->setText(result.titleText());
    titleLabel->setAccessibleName(result.titleText());
    periodLabel->setText(result.periodText()); // the position is the total line's

    comparisonLabel->setText(result.comparisonTitle());
    totalLabel->setText(result.totalLine());
    pie->setSlices(PiePicture::slicesOf(result.slices()));
    evolutionButton->setVisible(result.kind == PaymentStatusKind::Paid);
    // The open report's nine columns: the titles wrap on up to three lines, each amount column as wide as
    // its widest amount, so that the grid shows them all beside a pie.
    grid->resizeColumnsToContents();
    const QFontMetrics metrics(grid->font());
    for (int c = 1; c < m_model->columnCount(); ++c) {
        int widest = 0;
        for (int r = 0; r < m_model->rowCount(); ++r)
            widest = qMax(widest, metrics.horizontalAdvance(m_model->table().text(r, c)));
        grid->setColumnWidth(c, qMin(grid->columnWidth(c), qMax(widest + 12, 70)));
    }
    grid->setColumnWidth(0, qMin(grid->columnWidth(0), 140)); // a long method's name is cut, not the amounts
    layOut();
    show(); // where the window stacks it: above the totals' result, under the commissions and the login
    // With rows, the first row becomes current and takes the focus; an empty result leaves the
    // focus on Sair.
    if (m_model->rowCount() > 0) {
        grid->setCurrentIndex(m_model->index(0, 0));
        grid->setFocus();
    } else {
        exitButton->setFocus();
    }
}

void PaymentStatusPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    layOut();
}

void PaymentStatusPanel::layOut()
{
    const int w = width();
    const int h = height();
    titleLabel->setGeometry(16, 7, w - 300, 17);
    periodLabel->setGeometry(16, 26, w - 32, 17);
    // A comparison line is present exactly when its text is non-empty. It pushes the total line
    // and the grid down 19 pixels.
    const bool compared = !comparisonLabel->text().isEmpty();
    comparisonLabel->setGeometry(16, 45, w - 32, 17);
    comparisonLabel->setVisible(compared);
    totalLabel->setGeometry(16, compared ? 64 : 45, w - 32, 17);
    exitButton->setGeometry(w - 134, 13, 126, 29);
    evolutionButton->setGeometry(w - 274, 13, 134, 29);
    const int top = compared ? 85 : 66;
    // The open report's grid has its buckets: it takes more of the width.
    int gridWidth = 4;
    for (int c = 0; c < m_model->columnCount(); ++c)
        gridWidth += grid->columnWidth(c);
    // Take w = 1000 and columns summing to 600. The width is 4 + 600 + 4 = 608, within [298, 760],
    // so the pie starts at 619 and is 365 wide. The grid's height leaves 75 pixels at the bottom
    // for the two print buttons.
    gridWidth = qMax(298, qMin(gridWidth + 4, w - 240)); // the pie keeps room for its marks
    grid->setGeometry(5, top, gridWidth, h - 75 - top);
    pie->setGeometry(gridWidth + 11, top, qMax(100, w - gridWidth - 27), h - 12 - top);
    printListingButton->setGeometry(6, h - 67, 297, 25);
    printChartButton->setGeometry(6, h - 37, 297, 25);
    // The sub-views are sized to cover the whole panel.
    paymentsView->setGeometry(0, 0, w, h);
    evolutionView->setGeometry(0, 0, w, h);
}

bool PaymentStatusPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a method lists its payments, as a double click does.
    if (watched == grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true consumes the key, so the grid does not also handle Enter.
            guarded([this] { onShowPaymentsTriggered(); })();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void PaymentStatusPanel::onExitClicked()
{
    closeViews();
    hide();
}

void PaymentStatusPanel::closeViews()
{
    // Only a shown sub-view is closed, so a closed signal is never sent for a view that was
    // already hidden.
    if (!paymentsView->isHidden())
        paymentsView->closeView();
    if (!evolutionView->isHidden())
        evolutionView->closeView();
}

QAbstractButton *PaymentStatusPanel::openViewCloseButton() const
{
    // The payments view is checked first. Null means neither view is visible within the window.
    if (paymentsView->isVisibleTo(window()))
        return paymentsView->closeButton;
    if (evolutionView->isVisibleTo(window()))
        return evolutionView->CloseButton;
    return nullptr;
}

void PaymentStatusPanel::onShowPaymentsTriggered()
{
    const QModelIndex current = grid->currentIndex();
    // A method of the earlier period only has nothing now to list.
    if (!current.isValid() || current.row() >= m_result.rows.size())
        return;
    // The focus holder is recorded before the view opens, so closing it can give the focus back.
    m_viewOpener = QApplication::focusWidget();
    const int row = current.row();
    // The row's value as the grid shows it goes along, to compare with the payments found now.
    paymentsView->showPayments(m_result.kind, m_result.rows[row].method, m_result.run, m_result.position,
                               m_result.values[row]);
}

void PaymentStatusPanel::showEvolution()
{
    // Evolution exists only for the paid report with a valid run.
    if (m_result.kind != PaymentStatusKind::Paid || !m_result.run.isValid())
        return;
    // Each method is paired with its grid value, row by row.
    QList<QPair<QString, Decimal>> gridValues;
    for (int row = 0; row < m_result.rows.size(); ++row)
        gridValues.append({ m_result.rows[row].method, m_result.values[row] });
    closeViews();
    m_viewOpener = QApplication::focusWidget();
    // Each method in its pie colour: the slices take the palette in turn, smallest first.
    const QList<PaymentResult::Slice> slices = m_result.slices();
    const QList<QColor> &palette = PiePicture::palette();
    evolutionView->showEvolution(
        m_result.run, gridValues,
        [slices, palette](const QString &method, int index) {
            for (int i = 0; i < slices.size(); ++i)
                if (slices[i].method == method)
                    return palette[i % palette.size()];
            return palette[(slices.size() + index) % palette.size()];
        },
        PaymentEvolution::Measure::Paid);
}

QStringList PaymentStatusPanel::chartPictureLines() const
{
    ReportHeading store;
    store.storeCnpj = m_result.run.store;
    // The store's name is read again at each chart print, from the run's CNPJ.
    readStoreNameInto(m_db->main.mainConnection, store);
    return m_result.pictureLines(ListingRenderer::storeLine(store));
}

void PaymentStatusPanel::printChart(QPrinter &printer) const
{
    // The pie's on-screen size is passed along with its slices.
    ChartPrinting::print(printer, chartPictureLines(), pie->slices(), QSizeF(pie->size()));
}

void PaymentStatusPanel::onPrintChartClicked()
{
    ChartPrinting::printOnDefaultPrinter(chartPictureLines(), pie->slices(), QSizeF(pie->size()));
}

void PaymentStatusPanel::onPrintListingClicked()
{
    // The report's own title replaces the layout's title, and the number formats are cleared. The
    // heading is dated today.
    ListingLayout layout = m_settings->listingLayout();
    layout.title = PaymentStatusResult::reportTitle(m_result.kind);
    layout.numberFormats.clear();
    PaymentListing::PrintListing(*m_db, layout, m_result.table(), m_result.heading(QDate::currentDate()), this);
}

} // namespace valorama
