/*
 * Shows, over its parent panel, how a payment run's totals spread over time, as a stacked bar
 * chart and a table fed by EvolutionTableModel. showEvolution computes the evolution on the main
 * connection, fills the model and the chart, and warns when the grid's totals no longer match. It
 * then covers the parent and takes the focus. closeView hides the panel and emits closed only when
 * the focus was inside it; while the panel is shown, Tab cycles among the table and the two
 * buttons. print reuses the run kept by the last showEvolution, renders the chart to an image and
 * hands the table and heading to a print job.
 */
#include "app/payments/EvolutionPanel.h"

#include "core/Formats.h"
#include "data/Databases.h"
#include "platform/ErrorReporting.h"
#include "platform/FocusChain.h"
#include "platform/PanelTitle.h"
#include "render/ResultChartBackground.h"
#include "render/GridExport.h"
#include "platform/printing/PrintJob.h"
#include "reports/StoreName.h"
#include "render/EvolutionListing.h"
#include "app/payments/EvolutionTableModel.h"
#include "app/payments/ParameterPanel.h"
#include "reports/payments/PaymentEvolution.h"
#include "app/payments/PaymentListing.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>

#include <stdexcept>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QTableView>
#include <QToolTip>
#include <QValueAxis>

namespace valorama {

EvolutionPanel::EvolutionPanel(QWidget *parent, const ParameterPanel *settings, Databases &db)
    : QFrame(parent), m_settings(settings), m_db(&db), m_model(new EvolutionTableModel(this))
{
    setObjectName(QStringLiteral("PainelEvolucao"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    Title = makePanelTitle(this, QString(), QRect(2, 2, 100, 24));
    Title->setObjectName(QStringLiteral("TituloEvolucao"));

    // The pie's background, so that its colours (white among them) read the same here.
    auto *chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setBackgroundBrush(resultChartBackground());
    chart->setTitleBrush(Qt::white);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(17);
    chart->setTitleFont(titleFont);
    chart->setPlotAreaBackgroundVisible(false);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setLabelColor(Qt::white);
    // Stacked, so each bucket shows one bar made of one segment per payment method.
    Bars = new QStackedBarSeries(chart);
    Bars->setObjectName(QStringLiteral("BarrasEvolucao"));
    chart->addSeries(Bars);
    m_categories = new QBarCategoryAxis(chart);
    m_values = new QValueAxis(chart);
    m_values->setLabelFormat(QStringLiteral("%.0f"));
    // Both axes get white labels and translucent white grid lines, so they read against the result
    // background.
    for (QAbstractAxis *axis : { static_cast<QAbstractAxis *>(m_categories), static_cast<QAbstractAxis *>(m_values) }) {
        axis->setLabelsColor(Qt::white);
        axis->setGridLineColor(QColor(255, 255, 255, 90));
    }
    chart->addAxis(m_categories, Qt::AlignBottom);
    chart->addAxis(m_values, Qt::AlignLeft);
    Bars->attachAxis(m_categories);
    Bars->attachAxis(m_values);
    ChartView = new QChartView(chart, this);
    ChartView->setObjectName(QStringLiteral("GraficoEvolucao"));
    ChartView->setRenderHint(QPainter::Antialiasing);
    ChartView->setRubberBand(QChartView::NoRubberBand);
    ChartView->setAccessibleName(QStringLiteral("Gráfico da evolução"));
    // With no focus on the chart, the keyboard path stays among the table and the buttons that
    // focusNextPrevChild cycles.
    ChartView->setFocusPolicy(Qt::NoFocus);

    Table = new QTableView(this);
    Table->setObjectName(QStringLiteral("TabelaEvolucao"));
    Table->setModel(m_model);
    Table->setAccessibleName(QStringLiteral("Tabela da evolução"));
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->setTabKeyNavigation(false); // Tab goes on to the buttons, as in a list
    Table->verticalHeader()->hide();
    Table->verticalHeader()->setDefaultSectionSize(18);
    Table->horizontalHeader()->setHighlightSections(false);

    DifferenceLine = new QLabel(this);
    DifferenceLine->setObjectName(QStringLiteral("DiferencaEvolucao"));
    DifferenceLine->setStyleSheet(QStringLiteral("font-weight: bold; color: maroon;"));
    DifferenceLine->setWordWrap(true);
    DifferenceLine->hide();
    PrintButton = new QPushButton(QStringLiteral("Imprimir evolução"), this);
    PrintButton->setObjectName(QStringLiteral("ImprimirEvolucao"));
    PrintButton->setStyleSheet(QStringLiteral("font-weight: bold; color: maroon;"));
    CloseButton = new QPushButton(QStringLiteral("Fechar"), this);
    CloseButton->setObjectName(QStringLiteral("FecharEvolucao"));
    CloseButton->setStyleSheet(QStringLiteral("font-weight: bold; color: red;"));
    connect(PrintButton, &QPushButton::clicked, this, guarded([this] { print(); }));
    connect(CloseButton, &QPushButton::clicked, this, guarded([this] { closeView(); }));
    setTabOrder(Table, PrintButton);
    setTabOrder(PrintButton, CloseButton);
    // Enter presses the button that has the focus, as Space does.
    PrintButton->setAutoDefault(true);
    CloseButton->setAutoDefault(true);
    // Hidden until showEvolution fills it and lays it over the parent.
    hide();
}

void EvolutionPanel::showEvolution(const PaymentRun &run, const QList<QPair<QString, Decimal>> &gridValues,
                                   const std::function<QColor(const QString &, int)> &colourOf,
                                   PaymentEvolution::Measure measure)
{
    // Kept so that print can name the store and the period in its heading.
    m_run = run;
    QStringList methods;
    for (const auto &[method, value] : gridValues)
        methods << method;
    // Methods go in grid order, because the check below pairs the evolution's m-th method with the
    // grid's m-th row.
    const Outcome<PaymentEvolution> outcome
        = PaymentEvolution::compute(m_db->main.mainConnection, run, methods, measure);
    // The refusal's text, with its detail after a blank line when there is one, becomes the
    // exception's message.
    if (!outcome) { // told as any lost connection is; a column unreadable with the server's words
        const Refusal &refusal = outcome.refusal();
        throw std::runtime_error(
            (refusal.detail.isEmpty() ? refusal.text : refusal.text + QStringLiteral("\n\n") + refusal.detail)
                .toStdString());
    }
    const PaymentEvolution &evolution = outcome.result();
    m_model->setEvolution(evolution);
    Table->resizeColumnsToContents();
    Title->setText((measure == PaymentEvolution::Measure::Paid ? QStringLiteral("Evolução do valor pago por ")
                                                               : QStringLiteral("Evolução por "))
                   + evolution.stepWord() + QStringLiteral(" — ") + run.orderType
                   + QStringLiteral(", ") + Formats::date(run.start) + QStringLiteral(" a ") + Formats::date(run.end));
    fillChart(evolution, colourOf);

    // Payments entered or changed since the computation: the evolution is today's, the grid is not.
    bool differs = evolution.methods.size() != gridValues.size();
    for (int m = 0; !differs && m < gridValues.size(); ++m)
        differs = evolution.methodTotal(m) != gridValues[m].second.rescaled(2).value_or(Decimal {}).units;
    DifferenceLine->setText(differs ? QStringLiteral("Atenção: os pagamentos do período mudaram desde o cálculo; a "
                                                     "evolução mostra os de agora. Calcule o relatório de novo "
                                                     "para atualizar a tabela.")
                                    : QString());
    // This visibility changes the chart height in layOut, so layOut must run after it, as it does
    // below.
    DifferenceLine->setVisible(differs);

    // The panel takes the parent's full size before layOut computes its children from that size.
    setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
    layOut();
    show();
    raise();
    Table->setFocus();
}

void EvolutionPanel::fillChart(const PaymentEvolution &evolution,
                               const std::function<QColor(const QString &, int)> &colourOf)
{
    QChart *chart = ChartView->chart();
    chart->setTitle(QStringLiteral("Valores por ") + evolution.stepWord() + QStringLiteral(" (R$)"));
    // Clearing the series removes and deletes the previous bar sets, so hover connections from an
    // earlier run go with them.
    Bars->clear();
    // Short labels under the bars (the table has the whole dates): day and month of a day or of
    // a week's Monday, month and year of a month. Turned upright when many.
    QStringList labels;
    // Month buckets use bucketLabel. Week buckets add a two-digit year when there are more than
    // 53, because a longer span can repeat a day and month. For example, 60 weekly buckets give
    // "dd/MM/yy", and 20 give "dd/MM".
    for (int b = 0; b < evolution.buckets.size(); ++b)
        labels << (evolution.step == PaymentEvolution::Step::Month
                       ? evolution.bucketLabel(b)
                       : evolution.buckets[b].toString(evolution.step == PaymentEvolution::Step::Week
                                                               && evolution.buckets.size() > 53
                                                           ? QStringLiteral("dd/MM/yy")
                                                           : QStringLiteral("dd/MM")));
    m_categories->clear();
    m_categories->append(labels);
    // More than 12 labels turn vertical, and more than 31 also shrink to 8 px. For example, 31
    // daily labels are vertical at 10 px, and 32 are vertical at 8 px.
    m_categories->setLabelsAngle(labels.size() > 12 ? -90 : 0);
    m_categories->setTruncateLabels(false); // a date cut to "..." says nothing
    QFont small = m_categories->labelsFont();
    small.setPixelSize(labels.size() > 31 ? 8 : 10);
    m_categories->setLabelsFont(small);
    double highest = 0;
    for (int m = 0; m < evolution.methods.size(); ++m) {
        auto *set = new QBarSet(EvolutionTableModel::methodTitle(evolution.methods[m]));
        for (int b = 0; b < evolution.buckets.size(); ++b)
            set->append(double(evolution.cents[b][m]) / 100.0); // the drawing's scale only
        set->setColor(colourOf(evolution.methods[m], m));
        set->setBorderColor(Qt::black);
        // Hovering a segment shows the whole bucket's total, the same text as the accessible
        // description.
        connect(set, &QBarSet::hovered, this, [this](bool status, int index) {
            if (status)
                QToolTip::showText(QCursor::pos(), barText(index), ChartView);
            else
                QToolTip::hideText();
        });
        Bars->append(set);
    }
    // A stack rises by its positive parts and falls below zero by its negative ones (refunds).
    double lowest = 0;
    // Positive and negative cents are summed apart. A bucket with 500, -200 and 300 rises to 8.00
    // and falls to -2.00, so refunds below zero stay in the range.
    for (int b = 0; b < evolution.buckets.size(); ++b) {
        qint64 up = 0, down = 0;
        for (qint64 c : evolution.cents[b])
            (c > 0 ? up : down) += c;
        highest = qMax(highest, double(up) / 100.0);
        lowest = qMin(lowest, double(down) / 100.0);
    }
    // When every bucket is zero, the range becomes 0 to 1.05 instead of an empty one.
    if (highest == 0 && lowest == 0)
        highest = 1;
    // Five percent of headroom on each side; applyNiceNumbers may widen the range further to round
    // tick values.
    m_values->setRange(lowest * 1.05, highest * 1.05);
    m_values->applyNiceNumbers();
    // What the bars say, for whoever cannot see them: each one's total in turn.
    QStringList said;
    for (int b = 0; b < evolution.buckets.size(); ++b)
        said << barText(b);
    ChartView->setAccessibleDescription(said.join(QStringLiteral("; ")));
}

QString EvolutionPanel::barText(int bucket) const
{
    const PaymentEvolution &e = m_model->evolution();
    // An index outside the buckets, such as one from a stale hover, gives an empty text.
    if (bucket < 0 || bucket >= e.buckets.size())
        return {};
    const QString label = e.step == PaymentEvolution::Step::Week ? QStringLiteral("Semana de ") + e.bucketLabel(bucket)
                                                                 : e.bucketLabel(bucket);
    return label + QStringLiteral(": total R$ ") + EvolutionTableModel::amountText(e.bucketTotal(bucket));
}

void EvolutionPanel::closeView()
{
    // Checked before hide, since hiding moves the focus out of the panel.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    QToolTip::hideText();
    hide();
    if (hadFocus) // back to what the view was opened from
        emit closed();
}

bool EvolutionPanel::focusNextPrevChild(bool next)
{
    // Hidden, the panel takes no part in the focus chain and leaves Tab to the default handling.
    if (isHidden())
        return QFrame::focusNextPrevChild(next);
    // The result panel's controls lie under the view: Tab must not reach them.
    cycleFocus({ Table, PrintButton, CloseButton }, next);
    return true;
}

void EvolutionPanel::layOut()
{
    const int w = width();
    const int h = height();
    Title->setGeometry(2, 2, w - 4, 24);
    // The table gets a third of what remains after the title and 70 px of controls, clamped to
    // between 100 and 190 px. At h = 600 that is 166 px, and the chart gets 600 - 32 - 166 - 45 =
    // 357 px, or 322 px when the difference line shows.
    const int tableHeight = qMin(190, qMax(100, (h - 32 - 70) / 3));
    const int chartHeight = h - 32 - tableHeight - (DifferenceLine->isHidden() ? 45 : 80);
    ChartView->setGeometry(6, 30, w - 12, chartHeight);
    Table->setGeometry(6, 32 + chartHeight, w - 12, tableHeight);
    DifferenceLine->setGeometry(6, h - 75, w - 12, 34);
    PrintButton->setGeometry(6, h - 37, 297, 29);
    CloseButton->setGeometry(w - 132, h - 37, 126, 29);
}

void EvolutionPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    layOut();
}

void EvolutionPanel::print()
{
    PrintJob job;
    job.layout.bottomMargin = 0.25;
    job.layout.leftMargin = 0.5;
    job.layout.topMargin = 0.5;
    job.layout.unitsPerInch = 1.77;
    job.previewMaximized = true;
    job.selectPaper(m_settings->paperBox->currentText());
    // The listing's texts come from the parameter panel, so the printout follows the layout boxes
    // there.
    const ListingSettings settings = ListingSettings::read(m_settings->listingTexts());
    // The chart as it stands on the screen, at twice its size so that print keeps it sharp.
    QImage chart(ChartView->size() * 2, QImage::Format_RGB32);
    chart.fill(Qt::white);
    {
        // The painter's scope ends before the image is used, which finishes the drawing on it.
        QPainter painter(&chart);
        ChartView->render(&painter);
    }
    ReportHeading &heading = job.heading;
    heading.title = Title->text();
    heading.storeCnpj = m_run.store;
    heading.periodStart = m_run.start;
    heading.periodEnd = m_run.end;
    heading.issued = QDate::currentDate();
    // Before the output dialog: a store whose name cannot be read prints nothing.
    readStoreNameInto(m_db->main.mainConnection, heading);
    const ReportTable table = m_model->evolution().table();
    // Both callbacks refer to locals of this call, which stay alive while execute below runs.
    job.onPrint = [&](ReportCanvas &canvas) { EvolutionListing::print(canvas, table, heading, chart, settings); };
    job.exportRows = [&table, &heading](const QString &fileName, OutputChoice::FileFormat format) {
        GridExport::writeRows(table, fileName, format == OutputChoice::FileFormat::Xlsx, heading);
    };
    job.execute(this);
}

} // namespace valorama
