/*
 * Lets the user enter a period in two bound date boxes and calculate the commission summary per
 * attendant into a grid. The summary can be compared with an earlier period, and a detail frame
 * shows one attendant's orders. The constructor builds only widgets that need no data. bindData
 * creates DBGrid2, m_comparison and the detail frame, which every handler and clearComparison use,
 * so it must run before any click. Resumido1Click opens the period for editing, BitBtn7Click
 * commits it and calculates, showComparison then widens the grid for compared columns, and
 * BitBtn6Click closes everything again.
 */
#include "reports/commissions/CommissionPanel.h"

#include "data/TDM.h"
#include "platform/DBEdit.h"
#include "platform/DBGrid.h"
#include "platform/ErrorReporting.h"
#include "platform/PanelTitle.h"
#include "platform/PeriodBoxes.h"
#include "platform/PeriodPresetBox.h"
#include "core/PeriodComparison.h"
#include "data/ValueText.h"
#include "reports/ComparisonRows.h"
#include "reports/commissions/CommissionCalculation.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace valorama {

// Places every widget at fixed pixel geometry and wires the two buttons through guarded. The panel
// starts hidden until Resumido1Click shows it.
CommissionPanel::CommissionPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PainelComissoes"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    makePanelTitle(this, QStringLiteral("Comissões de venda"), QRect(2, 2, 925, 24));
    auto *periodLabel = new QLabel(QStringLiteral("Período:"), this);
    periodLabel->setGeometry(16, 42, 52, 17);
    DBEdit1 = new DBEdit(QStringLiteral("DBEdit1"), this);
    DBEdit1->setGeometry(70, 40, 73, 21);
    auto *a = new QLabel(QStringLiteral("a"), this);
    a->setGeometry(150, 42, 10, 17);
    DBEdit2 = new DBEdit(QStringLiteral("DBEdit2"), this);
    DBEdit2->setGeometry(164, 40, 73, 21);
    BitBtn7 = new QPushButton(QStringLiteral("Calcular comissões"), this);
    BitBtn7->setObjectName(QStringLiteral("BitBtn7"));
    BitBtn7->setGeometry(252, 36, 180, 29);
    BitBtn7->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    BitBtn6 = new QPushButton(QStringLiteral("Sair"), this);
    BitBtn6->setObjectName(QStringLiteral("BitBtn6"));
    BitBtn6->setGeometry(795, 36, 126, 29);
    BitBtn6->setStyleSheet(QStringLiteral("font-weight: bold; color: red;"));
    // The preset box is handed both date edits, so choosing a preset acts on the same two boxes
    // the user types in.
    PeriodoRapido = new PeriodPresetBox(DBEdit1, DBEdit2, this);
    PeriodoRapido->setGeometry(440, 40, 120, 21);
    auto *compareLabel = new QLabel(QStringLiteral("Comparar com"), this);
    compareLabel->setGeometry(16, 74, 84, 17);
    comparisonBox = new QComboBox(this);
    comparisonBox->setObjectName(QStringLiteral("comparisonBox"));
    // showComparison maps the current index back with PeriodComparison::kindAt, so the combo's
    // items must keep the order of choiceTexts.
    comparisonBox->addItems(PeriodComparison::choiceTexts());
    comparisonBox->setGeometry(100, 72, 260, 21);
    comparisonBox->setAccessibleName(QStringLiteral("Comparar com"));
    comparisonTitle = new QLabel(this);
    comparisonTitle->setObjectName(QStringLiteral("comparisonTitle"));
    comparisonTitle->setGeometry(372, 74, 420, 17);
    comparisonTitle->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
    setTabOrder(DBEdit1, DBEdit2);
    setTabOrder(DBEdit2, PeriodoRapido);
    setTabOrder(PeriodoRapido, BitBtn7);
    setTabOrder(BitBtn7, BitBtn6);
    // After the others: chained among them, Qt 6.4 leaves a drop-down without an edit box out.
    setTabOrder(PeriodoRapido, comparisonBox);
    // Each handler is wrapped by guarded, so what it throws is handled there instead of escaping
    // the signal.
    connect(BitBtn7, &QPushButton::clicked, this, guarded([this] { BitBtn7Click(); }));
    connect(BitBtn6, &QPushButton::clicked, this, guarded([this] { BitBtn6Click(); }));
    hide();
}

// Each call creates a new summary grid, comparison helper, menu, detail frame and a new pair of
// connections, so it is meant to run once, after DM is ready.
void CommissionPanel::bindData()
{
    DBEdit1->bind(&DM->DS_Periodo, QStringLiteral("DATAINICIAL"));
    DBEdit2->bind(&DM->DS_Periodo, QStringLiteral("DATAFINAL"));

    DBGrid2 = new DBGrid(QStringLiteral("DBGrid2"), &DM->DS_RelComiss,
                         { { QStringLiteral("ATENDENTE"), QStringLiteral("ATENDENTE") },
                           { QStringLiteral("COMISSAO"), QStringLiteral("COMISSÃO (R$)") } },
                         this);
    DBGrid2->setGeometry(16, 100, 420, 426);
    // The comparison keys rows on ATENDENTE and compares their COMISSAO values from Comiss. It
    // must exist before the follow lambda below can fire.
    m_comparison = std::make_unique<ComparisonRows>(DM->Comiss, QStringLiteral("ATENDENTE"), QStringLiteral("COMISSAO"));
    // A row typed over or deleted may bring an attendant of the earlier period back, or take one away.
    auto follow = [this] {
        // The grid is redrawn only when refresh reports that the compared rows changed.
        if (m_comparison->refresh())
            m_comparison->showIn(*DBGrid2->dataModel());
    };
    // Both a reset of the whole set and a change to a single row re-run the comparison against the
    // current Comiss rows.
    connect(&DM->Comiss, &ClientDataSet::dataReset, this, follow);
    connect(&DM->Comiss, &ClientDataSet::rowChanged, this, follow);
    DBGrid2->setColumnWidth(0, 250);
    DBGrid2->setColumnWidth(1, 120);
    // The summary grid's popup holds a single action, which opens the detail of the current row's
    // attendant.
    PopupMenu2 = DBGrid2->createPopupMenu(QStringLiteral("PopupMenu2"));
    Detalharcomisso1 = PopupMenu2->addAction(QStringLiteral("Detalhar comissão "));
    Detalharcomisso1->setObjectName(QStringLiteral("Detalharcomisso1"));
    connect(Detalharcomisso1, &QAction::triggered, this, guarded([this] { Detalharcomisso1Click(); }));

    // The detail frame is a child of this panel. Detalharcomisso1Click lays it over the summary
    // and BitBtn8Click hides it again.
    PainelDetalhaComissao = new QFrame(this);
    PainelDetalhaComissao->setObjectName(QStringLiteral("PainelDetalhaComissao"));
    PainelDetalhaComissao->setFrameShape(QFrame::Panel);
    PainelDetalhaComissao->setAutoFillBackground(true);
    PainelDetalhaComissao->setStyleSheet(QStringLiteral("QFrame#PainelDetalhaComissao { background: white; }"));
    // The title starts empty and is set to the attendant's name each time the detail is opened.
    Panel2 = makePanelTitle(PainelDetalhaComissao, QString(), QRect(2, 2, 906, 24));
    Panel2->setObjectName(QStringLiteral("Panel2"));
    DBGrid3 = new DBGrid(QStringLiteral("DBGrid3"), &DM->DS_ComissDet,
                         { { QStringLiteral("ATENDENTE"), QStringLiteral("Atendente") },
                           { QStringLiteral("DATA"), QStringLiteral("Data") },
                           { QStringLiteral("PEDIDO"), QStringLiteral("Pedido") },
                           { QStringLiteral("CLIENTE"), QStringLiteral("Nome do Cliente") },
                           { QStringLiteral("VALOR"), QStringLiteral("Valor Pedido (R$)") },
                           { QStringLiteral("COMISSAO"), QStringLiteral("Comissão (R$)") } },
                         PainelDetalhaComissao);
    DBGrid3->setGeometry(8, 32, 894, 400);
    DBGrid3->setColumnWidth(0, 160);
    DBGrid3->setColumnWidth(3, 260);
    DBGrid3->setColumnWidth(4, 120);
    DBGrid3->setColumnWidth(5, 110);
    BitBtn8 = new QPushButton(QStringLiteral("Fechar"), PainelDetalhaComissao);
    BitBtn8->setObjectName(QStringLiteral("BitBtn8"));
    BitBtn8->setGeometry(776, 440, 126, 29);
    BitBtn8->setStyleSheet(QStringLiteral("font-weight: bold; color: red;"));
    connect(BitBtn8, &QPushButton::clicked, this, guarded([this] { BitBtn8Click(); }));
    PainelDetalhaComissao->hide();
}

// Shows the panel on top, opens Periodo and puts it in edit, so the two boxes type into the period
// row. showField refreshes both boxes from that row.
void CommissionPanel::Resumido1Click()
{
    setGeometry(8, 8, 929, 543);
    show();
    raise();
    DM->Periodo.open();
    DM->Periodo.edit(); // a new row when PERIODO is empty
    DBEdit1->showField();
    DBEdit2->showField();
    DBEdit1->setFocus();
}

void CommissionPanel::BitBtn7Click()
{
    // The typed texts are captured before anything changes, so the catch below can put them back
    // if any later step throws.
    PeriodBoxes period(DM->Periodo, DBEdit1, DBEdit2);
    const PeriodBoxes::Texts typed = period.typed();
    try {
        // Comiss is closed first, so the grid shows no rows of the previous calculation.
        // processEvents lets that repaint happen before the long calculation.
        DM->Comiss.close();
        QApplication::processEvents();
        // Periodo is asked to be in editing state, so the two commits below write into the row
        // before post.
        period.ensureEditing();
        try {
            DBEdit1->commit();
            DBEdit2->commit();
            DM->Periodo.post();
        } catch (const std::exception &) {
            // Not being edited, or refused: the stored period is the one used.
        }
        // The calculation is given a callback that runs processEvents, so the window keeps
        // painting while the summary is built.
        CommissionCalculation(*DM, [] { QApplication::processEvents(); }).calculateSummary();
        // Runs after the summary, because the comparison lines up against the new Comiss rows.
        showComparison();
    } catch (...) {
        // What the user typed stays for the next calculation; the error is reported as usual.
        period.restore(typed);
        throw;
    }
}

CommissionPanel::~CommissionPanel() = default;

// Drops the comparison data and title and trims the grid back to ATENDENTE and COMISSAO at its 420
// width. Called on exit, so the next opening starts without compared columns.
void CommissionPanel::clearComparison()
{
    m_comparison->clear();
    comparisonTitle->clear();
    // mid(0, 2) keeps at most the first two columns. A grid already at two columns stays
    // unchanged.
    DBGrid2->dataModel()->setColumns(DBGrid2->dataModel()->columns().mid(0, 2));
    m_comparison->showIn(*DBGrid2->dataModel());
    DBGrid2->resize(420, DBGrid2->height());
}

void CommissionPanel::showComparison()
{
    // Rebuilds the first two columns, plus the two compared ones only while the comparison is set,
    // and sizes the grid to match.
    auto applyColumns = [this] {
        QList<DataSetTableModel::Column> columns = DBGrid2->dataModel()->columns().mid(0, 2);
        if (m_comparison->isSet())
            columns << m_comparison->columns(QStringLiteral("COMPARAÇÃO (R$)"), QStringLiteral("VARIAÇÃO %"));
        DBGrid2->dataModel()->setColumns(columns);
        m_comparison->showIn(*DBGrid2->dataModel());
        // The two columns more widen the grid.
        DBGrid2->resize(m_comparison->isSet() ? 620 : 420, DBGrid2->height());
        if (m_comparison->isSet()) {
            DBGrid2->setColumnWidth(2, 120);
            DBGrid2->setColumnWidth(3, 90);
        }
    };
    // The summary alone until the earlier period is read: a failure leaves no stale column.
    m_comparison->clear();
    comparisonTitle->clear();
    applyColumns();
    // After the clearing above, choosing no comparison leaves the summary alone.
    const PeriodComparison::Kind kind = PeriodComparison::kindAt(comparisonBox->currentIndex());
    if (kind == PeriodComparison::Kind::None)
        return;
    // The period this workstation stored for the calculation; the one on the server when it
    // stored none.
    Value start, end;
    ClientDataSet &period = DM->Periodo;
    // The period row is trusted only when Periodo is open, browsing (so posted) and has a row. In
    // edit or insert it may hold unsaved typing.
    if (period.active() && period.state() == ClientDataSet::State::Browse && !period.isEmpty()) {
        start = period.fieldByName(QStringLiteral("DATAINICIAL")).value();
        end = period.fieldByName(QStringLiteral("DATAFINAL")).value();
    } else {
        const ResultTable stored = DM->sqlcon1.query(QStringLiteral("select DATAINICIAL, DATAFINAL from PERIODO"));
        // With no row in PERIODO, value(0) yields a default Value. That is not a QDate, so the
        // comparison stops below.
        start = stored.rows.value(0).value(0);
        end = stored.rows.value(0).value(1);
    }
    const auto *from = std::get_if<QDate>(&start);
    const auto *to = std::get_if<QDate>(&end);
    // If either end is not a date, or comparedPeriod gives no period, the method returns with the
    // summary alone.
    const auto earlier = from && to ? PeriodComparison::comparedPeriod(kind, *from, *to) : std::nullopt;
    if (!earlier)
        return;
    // The earlier period's commissions are read, stored with the period, and the second
    // applyColumns call adds the compared columns and the title.
    const QList<ComparisonRows::Earlier> values = CommissionCalculation(*DM).summaryOf(earlier->start, earlier->end);
    m_comparison->set(*earlier, values);
    comparisonTitle->setText(PeriodComparison::comparedTitle(*earlier));
    applyColumns();
}

// Closing Comiss empties the summary grid, and clearComparison restores its two columns, so
// reopening the panel shows no old result.
void CommissionPanel::BitBtn6Click()
{
    DM->Periodo.close(); // an unsaved change of the period is dropped
    DM->Comiss.close();
    clearComparison();
    hide();
}

// The name starts from Comiss's current row, cut to 60 characters. It is empty when Comiss is
// closed or has no rows, and the detail then runs for an empty name.
void CommissionPanel::Detalharcomisso1Click()
{
    PainelDetalhaComissao->setGeometry(8, 48, 910, 481);
    PainelDetalhaComissao->show();
    PainelDetalhaComissao->raise();
    CommissionCalculation calculation(*DM);
    ClientDataSet &comiss = DM->Comiss;
    QString name = comiss.active() && !comiss.isEmpty()
        ? comiss.fieldByName(QStringLiteral("ATENDENTE")).asString().left(60)
        : QString();
    // A row of the earlier period only is not one of the summary's: its name is the grid's.
    const QModelIndex current = DBGrid2->currentIndex();
    // Trailing rows are those the comparison appends for attendants found only in the earlier
    // period. Comiss has no row for them, so the name is read from the grid's first column.
    if (comiss.active() && current.isValid() && DBGrid2->dataModel()->isTrailingRow(current.row()))
        name = DBGrid2->dataModel()->index(current.row(), 0).data(Qt::EditRole).toString().left(60);
    Panel2->setText(QStringLiteral("Detalhamento da comissão de ") + name);
    // Paints the frame and its new title before calculateDetail blocks the window.
    QApplication::processEvents();
    calculation.calculateDetail(name);
}

// Closing ComissDet empties the detail grid before the frame is hidden.
void CommissionPanel::BitBtn8Click()
{
    DM->ComissDet.close();
    PainelDetalhaComissao->hide();
}

} // namespace valorama
