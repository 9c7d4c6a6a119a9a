/*
 * Runs the sales-commission report: a period, a summary per attendant with optional comparison
 * columns, and a detail of one attendant's orders in a panel laid over the summary. The
 * constructor builds the period controls. bindData builds the grids and the detail panel and
 * stores the database pointer, so it must run before open, calculate or any grid action. open
 * switches between summary mode, which shows the comparison choice, and detail mode, which shows
 * the attendant box and "Detalhar". calculate posts the typed period, asks CommissionReport for
 * the result and lays out the comparison columns. The attendant box is cached by period in
 * m_attendantsStart and m_attendantsEnd, and m_chosenAttendant keeps the user's pick across failed
 * reads.
 */
#include "app/commissions/CommissionPanel.h"

#include "core/Formats.h"
#include "core/PeriodComparison.h"
#include "data/Databases.h"
#include "data/ValueText.h"
#include "platform/DBEdit.h"
#include "platform/DBGrid.h"
#include "platform/ErrorReporting.h"
#include "platform/PanelTitle.h"
#include "platform/PeriodBoxes.h"
#include "platform/PeriodPresetBox.h"
#include "reports/ComparisonRows.h"
#include "platform/Messages.h"
#include "reports/commissions/CommissionReport.h"
#include "reports/payments/PaymentShares.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <stdexcept>

namespace valorama {

// Only the controls that need no data are made here; the panel stays hidden until a menu item
// opens it.
CommissionPanel::CommissionPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("commissionPanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    makePanelTitle(this, QStringLiteral("Comissões de venda"), QRect(2, 2, 925, 24));
    auto *periodLabel = new QLabel(QStringLiteral("Período:"), this);
    periodLabel->setGeometry(16, 42, 52, 17);
    periodStartEdit = new DBEdit(QStringLiteral("commissionPeriodStartEdit"), this);
    periodStartEdit->setGeometry(70, 40, 73, 21);
    auto *a = new QLabel(QStringLiteral("a"), this);
    a->setGeometry(150, 42, 10, 17);
    periodEndEdit = new DBEdit(QStringLiteral("commissionPeriodEndEdit"), this);
    periodEndEdit->setGeometry(164, 40, 73, 21);
    calculateButton = new QPushButton(QStringLiteral("Calcular comissões"), this);
    calculateButton->setObjectName(QStringLiteral("calculateButton"));
    calculateButton->setGeometry(252, 36, 180, 29);
    calculateButton->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    exitButton = new QPushButton(QStringLiteral("Sair"), this);
    exitButton->setObjectName(QStringLiteral("commissionExitButton"));
    exitButton->setGeometry(795, 36, 126, 29);
    exitButton->setStyleSheet(QStringLiteral("font-weight: bold; color: red;"));
    // The preset box writes its periods straight into the two date edits it is given.
    periodPresetBox = new PeriodPresetBox(periodStartEdit, periodEndEdit, this);
    periodPresetBox->setGeometry(440, 40, 120, 21);
    comparisonLabel = new QLabel(QStringLiteral("Comparar com"), this);
    comparisonLabel->setGeometry(16, 74, 84, 17);
    comparisonBox = new QComboBox(this);
    comparisonBox->setObjectName(QStringLiteral("commissionComparisonBox"));
    comparisonBox->addItems(PeriodComparison::choiceTexts());
    comparisonBox->setGeometry(100, 72, 260, 21);
    comparisonBox->setAccessibleName(QStringLiteral("Comparar com"));
    comparisonTitle = new QLabel(this);
    comparisonTitle->setObjectName(QStringLiteral("commissionComparisonTitle"));
    comparisonTitle->setGeometry(372, 74, 420, 17);
    comparisonTitle->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
    setTabOrder(periodStartEdit, periodEndEdit);
    setTabOrder(periodEndEdit, periodPresetBox);
    setTabOrder(periodPresetBox, calculateButton);
    setTabOrder(calculateButton, exitButton);
    // After the others: chained among them, Qt 6.4 leaves a drop-down without an edit box out.
    setTabOrder(periodPresetBox, comparisonBox);
    // The detail's choice stands where the comparison does.
    attendantLabel = new QLabel(QStringLiteral("Atendente"), this);
    attendantLabel->setGeometry(16, 74, 84, 17);
    attendantBox = new QComboBox(this);
    attendantBox->setObjectName(QStringLiteral("attendantBox"));
    attendantBox->setGeometry(100, 72, 260, 21);
    attendantBox->setAccessibleName(QStringLiteral("Atendente"));
    attendantLabel->setBuddy(attendantBox);
    detailButton = new QPushButton(QStringLiteral("Detalhar"), this);
    detailButton->setObjectName(QStringLiteral("detailButton"));
    detailButton->setGeometry(372, 68, 150, 29);
    detailButton->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    detailButton->setAutoDefault(true);
    // After the presets the comparison (the summary's) or the attendant and "Detalhar" (the
    // detail's): the others are hidden.
    setTabOrder(comparisonBox, attendantBox);
    setTabOrder(attendantBox, detailButton);
    setTabOrder(detailButton, calculateButton);
    // These three stay hidden until open(true) shows them in place of the comparison pair.
    for (QWidget *w : { static_cast<QWidget *>(attendantLabel), static_cast<QWidget *>(attendantBox),
                        static_cast<QWidget *>(detailButton) })
        w->hide();
    connect(detailButton, &QPushButton::clicked, this, guarded([this] { onDetailClicked(); }));
    // Each keystroke in either date asks for the attendants again; refreshAttendants does nothing
    // in summary mode, or while a date does not parse or is unchanged.
    connect(periodStartEdit, &QLineEdit::textChanged, this, guarded([this] { refreshAttendants(); }));
    connect(periodEndEdit, &QLineEdit::textChanged, this, guarded([this] { refreshAttendants(); }));
    connect(calculateButton, &QPushButton::clicked, this, guarded([this] { onCalculateClicked(); }));
    connect(exitButton, &QPushButton::clicked, this, guarded([this] { onExitClicked(); }));
    hide();
}

void CommissionPanel::bindData(Databases &db)
{
    // Every later use of m_db relies on this call.
    m_db = &db;
    periodStartEdit->bind(&m_db->main.DS_Periodo, QStringLiteral("DATAINICIAL"));
    periodEndEdit->bind(&m_db->main.DS_Periodo, QStringLiteral("DATAFINAL"));

    summaryGrid = new DBGrid(QStringLiteral("summaryGrid"), &m_db->main.DS_RelComiss,
                             { { QStringLiteral("ATENDENTE"), QStringLiteral("ATENDENTE") },
                               { QStringLiteral("COMISSAO"), QStringLiteral("COMISSÃO (R$)") } },
                             this);
    summaryGrid->setGeometry(16, 100, 420, 426);
    // The comparison rows follow the Comiss dataset, keyed by ATENDENTE with COMISSAO as the value
    // compared.
    m_comparison = std::make_unique<ComparisonRows>(m_db->main.Comiss, QStringLiteral("ATENDENTE"),
                                                    QStringLiteral("COMISSAO"));
    // A row typed over or deleted may bring an attendant of the earlier period back, or take one away.
    auto follow = [this] {
        // The grid is redrawn only when refresh reports a change.
        if (m_comparison->refresh())
            m_comparison->showIn(*summaryGrid->dataModel());
    };
    // Both a full reload and a single edited row recompute the comparison, so the earlier-period
    // columns stay in step with the rows.
    connect(&m_db->main.Comiss, &ClientDataSet::dataReset, this, follow);
    connect(&m_db->main.Comiss, &ClientDataSet::rowChanged, this, follow);
    summaryGrid->setColumnWidth(0, 250);
    summaryGrid->setColumnWidth(1, 120);
    summaryGridMenu = summaryGrid->createPopupMenu(QStringLiteral("summaryGridMenu"));
    detailCommissionAction = summaryGridMenu->addAction(QStringLiteral("Detalhar comissão "));
    detailCommissionAction->setObjectName(QStringLiteral("detailCommissionAction"));
    connect(detailCommissionAction, &QAction::triggered, this, guarded([this] { onDetailCommissionTriggered(); }));

    // The detail panel is a child of this panel and stays hidden until showDetail or the grid's
    // popup item brings it up.
    detailPanel = new QFrame(this);
    detailPanel->setObjectName(QStringLiteral("detailPanel"));
    detailPanel->setFrameShape(QFrame::Panel);
    detailPanel->setAutoFillBackground(true);
    detailPanel->setStyleSheet(QStringLiteral("QFrame#detailPanel { background: white; }"));
    detailTitle = makePanelTitle(detailPanel, QString(), QRect(2, 2, 906, 24));
    detailTitle->setObjectName(QStringLiteral("detailTitle"));
    detailGrid = new DBGrid(QStringLiteral("detailGrid"), &m_db->main.DS_ComissDet,
                            { { QStringLiteral("ATENDENTE"), QStringLiteral("Atendente") },
                              { QStringLiteral("DATA"), QStringLiteral("Data") },
                              { QStringLiteral("PEDIDO"), QStringLiteral("Pedido") },
                              { QStringLiteral("CLIENTE"), QStringLiteral("Nome do Cliente") },
                              { QStringLiteral("VALOR"), QStringLiteral("Valor Pedido (R$)") },
                              { QStringLiteral("COMISSAO"), QStringLiteral("Comissão (R$)") } },
                            detailPanel);
    detailGrid->setGeometry(8, 32, 894, 400);
    detailGrid->setColumnWidth(0, 160);
    detailGrid->setColumnWidth(3, 260);
    detailGrid->setColumnWidth(4, 120);
    detailGrid->setColumnWidth(5, 110);
    closeDetailButton = new QPushButton(QStringLiteral("Fechar"), detailPanel);
    closeDetailButton->setObjectName(QStringLiteral("closeDetailButton"));
    closeDetailButton->setGeometry(776, 440, 126, 29);
    closeDetailButton->setStyleSheet(QStringLiteral("font-weight: bold; color: red;"));
    connect(closeDetailButton, &QPushButton::clicked, this, guarded([this] { onCloseDetailClicked(); }));
    detailPanel->hide();
}

void CommissionPanel::onCommissionSummaryTriggered()
{
    open(false);
}

void CommissionPanel::onCommissionDetailTriggered()
{
    open(true);
}

void CommissionPanel::open(bool detailing)
{
    // Exactly one pair is visible: the comparison label and box in summary mode, or the attendant
    // label, box and "Detalhar" in detail mode.
    for (QWidget *w : { static_cast<QWidget *>(comparisonLabel), static_cast<QWidget *>(comparisonBox) })
        w->setVisible(!detailing);
    for (QWidget *w : { static_cast<QWidget *>(attendantLabel), static_cast<QWidget *>(attendantBox),
                        static_cast<QWidget *>(detailButton) })
        w->setVisible(detailing);
    if (detailing) // the comparison is the summary's; the detail is one attendant's orders
        comparisonBox->setCurrentIndex(0);
    // Forgetting the cached period makes the next refreshAttendants read the attendants even when
    // the dates have not changed.
    m_attendantsStart = m_attendantsEnd = QDate();
    setGeometry(8, 8, 929, 543);
    show();
    raise();
    m_db->main.Periodo.open();
    m_db->main.Periodo.edit(); // a new row when PERIODO is empty
    // The edits show the current Periodo row.
    periodStartEdit->showField();
    periodEndEdit->showField();
    periodStartEdit->setFocus();
    // The period shown may be the one shown before: its attendants are read now.
    if (detailing)
        refreshAttendants();
}

void CommissionPanel::onCalculateClicked()
{
    // An empty attendant means the summary alone.
    calculate(QString());
}

void CommissionPanel::onDetailClicked()
{
    // An empty box means the last read found no attendants or never happened, so it is read once
    // more here.
    if (attendantBox->count() == 0) { // the server may have been away when the dates were typed
        refreshAttendants();
        // Another attendant than the one chosen is not detailed in its place.
        if (!m_chosenAttendant.isEmpty() && attendantBox->count() > 0
            && attendantBox->findText(m_chosenAttendant) < 0) {
            Messages::show(QStringLiteral("Escolha o atendente."));
            attendantBox->setFocus();
            return;
        }
    }
    const QString attendant = attendantBox->currentText();
    // currentText is empty only when the box is still empty after the reread.
    if (attendant.isEmpty()) {
        Messages::show(QStringLiteral("Nenhum atendente tem pedidos no período."));
        periodStartEdit->setFocus();
        return;
    }
    if (calculate(attendant))
        showDetail(m_db->main.ComissDet.active() && !m_db->main.ComissDet.isEmpty()
                       ? m_db->main.ComissDet.fieldByName(QStringLiteral("ATENDENTE")).asString()
                       : attendant);
}

void CommissionPanel::refreshAttendants()
{
    // Nothing happens before bindData or in summary mode, where the box is hidden.
    if (!m_db || attendantBox->isHidden())
        return;
    // Both dates are parsed with the preset box's current year passed in; a date that does not
    // parse or is invalid clears the box.
    const std::optional<QDate> start = Formats::parseDate(periodStartEdit->text(), periodPresetBox->today().year());
    const std::optional<QDate> end = Formats::parseDate(periodEndEdit->text(), periodPresetBox->today().year());
    if (!start || !end || !start->isValid() || !end->isValid()) {
        attendantBox->clear();
        // The cache is emptied too, so the first valid date typed afterwards triggers a read.
        m_attendantsStart = m_attendantsEnd = QDate();
        return;
    }
    // An unchanged period reads nothing, so the selection survives keystrokes that leave the dates
    // the same.
    if (*start == m_attendantsStart && *end == m_attendantsEnd)
        return;
    // The attendant chosen outlives a read that failed with the server away.
    const QString chosen = attendantBox->count() > 0 ? attendantBox->currentText() : m_chosenAttendant;
    m_chosenAttendant = chosen;
    attendantBox->clear();
    m_attendantsStart = m_attendantsEnd = QDate();
    attendantBox->addItems(CommissionReport::attendantsOf(m_db->main, *start, *end));
    // Remembered once read: with the server away the same period is asked again.
    m_attendantsStart = *start;
    m_attendantsEnd = *end;
    // When the old choice is not in the new list, findText gives −1 and qMax turns it into 0, the
    // first attendant.
    attendantBox->setCurrentIndex(qMax(0, attendantBox->findText(chosen)));
}

bool CommissionPanel::calculate(const QString &attendant)
{
    // The typed texts are saved before anything runs, so the catch below can put them back.
    PeriodBoxes period(m_db->main.Periodo, periodStartEdit, periodEndEdit);
    const PeriodBoxes::Texts typed = period.typed();
    try {
        // The old summary rows are dropped before the new period is posted.
        m_db->main.Comiss.close();
        clearComparison(); // the old one goes with its rows, whatever comes of this calculation
        QApplication::processEvents();
        // The period row is put into edit, if it is not already, before the editors' text is
        // written into its fields.
        period.ensureEditing();
        periodStartEdit->commit();
        periodEndEdit->commit();
        // A period not in edit is one whose dates did not change: the stored one is used. A post
        // the server refuses, or a lost connection, stops here: nothing is computed over a period
        // other than the one typed.
        if (m_db->main.Periodo.state() != ClientDataSet::State::Browse)
            m_db->main.Periodo.post();
        CommissionRequest request;
        request.start = m_db->main.Periodo.fieldByName(QStringLiteral("DATAINICIAL")).asDate();
        request.end = m_db->main.Periodo.fieldByName(QStringLiteral("DATAFINAL")).asDate();
        // The comparison kind comes from the position of the box's choice.
        request.comparison = PeriodComparison::kindAt(comparisonBox->currentIndex());
        request.today = periodPresetBox->today();
        request.attendant = attendant;
        const Outcome<CommissionResult> outcome = CommissionReport::compute(m_db->main, request);
        if (!outcome) {
            const Refusal &refusal = outcome.refusal();
            // A lost server is raised as an exception; the catch below restores the typed dates
            // and passes it on.
            if (refusal.kind == Refusal::Kind::ServerLost)
                throw std::runtime_error((refusal.text + QStringLiteral("\n\n") + refusal.detail).toStdString());
            if (refusal.kind == Refusal::Kind::PeriodChanged)
                m_db->main.Comiss.close(); // the rows are of another workstation's period
            // A busy report is refused without a message; every other refusal is shown, and false
            // makes onDetailClicked skip the detail.
            if (refusal.kind != Refusal::Kind::Busy)
                Messages::show(refusal.text);
            return false;
        }
        showComparison(outcome.result());
        return true;
    } catch (...) {
        // What the user typed stays for the next calculation; the error is reported as usual.
        period.restore(typed);
        throw;
    }
}

CommissionPanel::~CommissionPanel() = default;

void CommissionPanel::clearComparison()
{
    // Empties the comparison rows and title, then the layout shrinks the grid back to its
    // 420-pixel width.
    m_comparison->clear();
    comparisonTitle->clear();
    layOutComparison();
}

void CommissionPanel::layOutComparison()
{
    // The two comparison columns go from column 2 onward, after ATENDENTE and COMISSÃO.
    m_comparison->applyTo(*summaryGrid->dataModel(), 2, QStringLiteral("COMPARAÇÃO (R$)"),
                          QStringLiteral("VARIAÇÃO %"));
    // The two columns more widen the grid.
    summaryGrid->resize(m_comparison->isSet() ? 620 : 420, summaryGrid->height());
    if (m_comparison->isSet()) {
        summaryGrid->setColumnWidth(2, 120);
        summaryGrid->setColumnWidth(3, 90);
    }
}

void CommissionPanel::showComparison(const CommissionResult &result)
{
    // The summary alone until the earlier period is read: a failure leaves no stale column.
    clearComparison();
    if (!result.comparison)
        return;
    // The earlier totals are also kept here for summaryTotalRow, which works from the grid's
    // current rows.
    m_earlierTotals = result.earlierTotals;
    m_comparison->set(result.comparison->period, result.earlierTotals);
    comparisonTitle->setText(result.comparison->title());
    layOutComparison();
}

void CommissionPanel::onExitClicked()
{
    // Closing Periodo, Comiss and the comparison before hiding leaves the panel empty the next
    // time it opens.
    m_db->main.Periodo.close(); // an unsaved change of the period is dropped
    m_db->main.Comiss.close();
    clearComparison();
    hide();
}

void CommissionPanel::showDetail(const QString &attendant)
{
    // Like the popup item, this puts the detail panel over the summary at a fixed place.
    detailPanel->setGeometry(8, 48, 910, 481);
    detailPanel->show();
    detailPanel->raise();
    detailTitle->setText(QStringLiteral("Detalhamento da comissão de ") + attendant);
    detailGrid->setFocus();
}

void CommissionPanel::onDetailCommissionTriggered()
{
    // The panel and its title appear before the detail is read, so they are already on screen if
    // the read fails.
    detailPanel->setGeometry(8, 48, 910, 481);
    detailPanel->show();
    detailPanel->raise();
    ClientDataSet &comiss = m_db->main.Comiss;
    // The name is taken from Comiss's current row, cut to 60 characters, or is empty when there
    // are no rows.
    QString name = comiss.active() && !comiss.isEmpty()
        ? comiss.fieldByName(QStringLiteral("ATENDENTE")).asString().left(60)
        : QString();
    // A row of the earlier period only is not one of the summary's: its name is the grid's.
    const QModelIndex current = summaryGrid->currentIndex();
    // A trailing row, one beyond the summary's rows, takes the name from the grid's first column
    // instead.
    if (comiss.active() && current.isValid() && summaryGrid->dataModel()->isTrailingRow(current.row()))
        name = summaryGrid->dataModel()->index(current.row(), 0).data(Qt::EditRole).toString().left(60);
    detailTitle->setText(QStringLiteral("Detalhamento da comissão de ") + name);
    QApplication::processEvents();
    const Outcome<CommissionResult> outcome = CommissionReport::detail(m_db->main, name);
    // Any refusal is raised as an exception, including kinds that calculate handles without one.
    if (!outcome)
        throw std::runtime_error(
            (outcome.refusal().text + QStringLiteral("\n\n") + outcome.refusal().detail).toStdString());
}

QStringList CommissionPanel::summaryTotalRow() const
{
    // The rows as they stand (the grid edits them), set against the last calculation's earlier period.
    const std::optional<PeriodComparison::Period> earlier
        = m_comparison->isSet() ? m_comparison->period() : std::nullopt;
    // The total is rebuilt from Comiss as it stands, so grid edits count; the period arguments are
    // left empty.
    return CommissionResult::ofSummary(CommissionResult::summaryRowsOf(m_db->main.Comiss), {}, {}, earlier,
                                       m_earlierTotals)
        .summaryTotalRow();
}

QStringList CommissionPanel::detailTotalRow() const
{
    // The detail's total is summed from ComissDet's current rows.
    return CommissionResult::ofDetail({}, CommissionResult::detailRowsOf(m_db->main.ComissDet), {}, {})
        .detailTotalRow();
}

void CommissionPanel::onCloseDetailClicked()
{
    // The detail rows are closed with the panel, so the next detail starts from a fresh read.
    m_db->main.ComissDet.close();
    detailPanel->hide();
}

} // namespace valorama
