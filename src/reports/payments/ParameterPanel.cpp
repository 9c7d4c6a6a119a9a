/*
 * Builds the report's parameter panel: the left column picks the store, the period, the order type
 * and a comparison, and the right column holds the printed listing's layout as raw texts. The
 * panel starts hidden. Sada2Click resets the layout boxes and sets ParameterPanelMode to 1, then
 * OpenParameterPanel opens and edits the Periodo dataset and shows the panel. The run button
 * commits the date boxes into that dataset, then posts and closes it and hides the panel; only in
 * mode 1 does it then compute the comparison and the totals. Cancel closes the dataset, and
 * listingTexts hands the layout boxes' texts to printing unparsed.
 */
#include "reports/payments/ParameterPanel.h"

#include "core/SharedValues.h"
#include "data/TDM.h"
#include "data/TDM2.h"
#include "platform/DBEdit.h"
#include "platform/ErrorReporting.h"
#include "platform/FocusChain.h"
#include "platform/Messages.h"
#include "platform/PanelTitle.h"
#include "platform/PeriodBoxes.h"
#include "platform/PeriodPresetBox.h"
#include "reports/payments/PaymentTotals.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace valorama {

namespace {

// These are the choices of both font boxes; the boxes are editable, so currentText may also be a
// name typed outside this list.
QStringList fontNames()
{
    return { QStringLiteral("Lucida Console"), QStringLiteral("Courrier New"), QStringLiteral("Courrier"),
             QStringLiteral("Arial"), QStringLiteral("Times New Roman") };
}

// Sizes run from 5 to 10.5 in half steps (12 entries, indices 0 to 11), then whole sizes 11 to 26
// (indices 12 to 27). resetListingSettings picks by index, so index 14 is 13 and index 10 is 10.
QStringList fontSizes()
{
    QStringList sizes;
    // An odd half count gets ".5" after its integer half: 11 gives "5.5", 12 gives "6".
    for (int half = 10; half <= 21; ++half) // 5 to 10.5 in half points
        sizes << (half % 2 ? QString::number(half / 2) + QStringLiteral(".5") : QString::number(half / 2));
    for (int size = 11; size <= 26; ++size)
        sizes << QString::number(size);
    return sizes;
}

// noFirst puts "N" at index 0, so a box reset to index 0 reads "N" rather than "S"; ComboBox14 is
// the only box that uses it.
QStringList yesNo(bool noFirst = false)
{
    return noFirst ? QStringList { QStringLiteral("N"), QStringLiteral("S") }
                   : QStringList { QStringLiteral("S"), QStringLiteral("N") };
}

} // namespace

// Every widget gets a fixed geometry in the 657 by 417 frame; the panel ends hidden until
// OpenParameterPanel shows it.
ParameterPanel::ParameterPanel(QWidget *parent, SharedValues &values) : QFrame(parent), m_values(values)
{
    setObjectName(QStringLiteral("PainelConfig"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    resize(657, 417);
    QLabel *title = makePanelTitle(this, QStringLiteral("Parâmetros do relatório"), QRect(2, 2, 653, 26));
    title->setObjectName(QStringLiteral("Panel3"));

    auto label = [this](const QString &text, int x, int y, int w, Qt::Alignment align = Qt::AlignLeft) {
        auto *l = new QLabel(text, this);
        l->setGeometry(x, y, w, 17);
        l->setAlignment(align | Qt::AlignVCenter);
        return l;
    };
    // The boxes are editable with NoInsert: a typed value is what currentText returns, but it is
    // never added as an item.
    auto combo = [this](const QString &name, const QStringList &items, int x, int y, int w) {
        auto *c = new QComboBox(this);
        c->setObjectName(name);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->addItems(items);
        c->setGeometry(x, y, w, 21);
        return c;
    };

    // Left column: what the report computes.
    label(QStringLiteral("Loja (CNPJ):"), 12, 43, 78);
    // The store box starts without items; runReport reads its text, cut to 20 characters, as the
    // CNPJ.
    ComboBox2 = combo(QStringLiteral("ComboBox2"), {}, 91, 41, 133);
    label(QStringLiteral("Período:"), 12, 77, 60);
    DBEdit9 = new DBEdit(QStringLiteral("DBEdit9"), this);
    DBEdit9->setGeometry(73, 75, 73, 21);
    label(QStringLiteral("a"), 153, 77, 10);
    DBEdit10 = new DBEdit(QStringLiteral("DBEdit10"), this);
    DBEdit10->setGeometry(166, 75, 73, 21);
    PeriodoRapido = new PeriodPresetBox(DBEdit9, DBEdit10, this);
    PeriodoRapido->setGeometry(246, 75, 106, 21);
    label(QStringLiteral("Tipo de Pedido"), 12, 111, 92);
    ComboBox1 = combo(QStringLiteral("ComboBox1"),
                      { QStringLiteral("Pedido"), QStringLiteral("Orçam"), QStringLiteral("Repos"),
                        QStringLiteral("Cancel"), QStringLiteral("Próprio") },
                      106, 109, 86);
    label(QStringLiteral("Comparar com"), 12, 145, 92);
    comparisonBox = new QComboBox(this);
    comparisonBox->setObjectName(QStringLiteral("comparisonBox"));
    // runReport passes this box's index to PeriodComparison::kindAt, so the items must stay in
    // choiceTexts' order.
    comparisonBox->addItems(PeriodComparison::choiceTexts());
    comparisonBox->setGeometry(106, 143, 246, 21);
    comparisonBox->setAccessibleName(QStringLiteral("Comparar com"));
    BitBtn1 = new QPushButton(QStringLiteral("Valor Total por Forma de Pagamento"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(24, 190, 313, 39);
    BitBtn1->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    BitBtn2 = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(24, 241, 313, 39);
    BitBtn2->setStyleSheet(QStringLiteral("font-weight: bold; color: red;"));

    // Right column: the printed listing's layout; labels right-aligned against the boxes.
    constexpr int BoxLeft = 532;
    // The labels end at the boxes and begin right of the period presets, which they must not
    // cover: a label lies above the controls made before it and would swallow their clicks.
    auto setting = [&](const QString &text, int top) { label(text, 360, top + 2, 166, Qt::AlignRight); };
    // The lines-per-page choices run from 10 to 80, so index 50, the reset default, is 60.
    QStringList lines;
    for (int n = 10; n <= 80; ++n)
        lines << QString::number(n);
    setting(QStringLiteral("Por período"), 38);
    ComboBox3 = combo(QStringLiteral("ComboBox3"), yesNo(), BoxLeft, 38, 39);
    setting(QStringLiteral("Linhas por Pagina"), 64);
    ComboBox15 = combo(QStringLiteral("ComboBox15"), lines, BoxLeft, 64, 39);
    setting(QStringLiteral("Papel"), 88);
    ComboBox7 = combo(QStringLiteral("ComboBox7"),
                      { QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("Letter") }, BoxLeft, 88, 67);
    setting(QStringLiteral("Fonte Título"), 113);
    ComboBox9 = combo(QStringLiteral("ComboBox9"), fontNames(), BoxLeft, 113, 109);
    setting(QStringLiteral("Tam. Fonte Título"), 138);
    ComboBox10 = combo(QStringLiteral("ComboBox10"), fontSizes(), BoxLeft, 138, 54);
    setting(QStringLiteral("Sublinhar Título"), 163);
    ComboBox6 = combo(QStringLiteral("ComboBox6"), yesNo(), BoxLeft, 163, 39);
    setting(QStringLiteral("Negritar Título"), 188);
    ComboBox8 = combo(QStringLiteral("ComboBox8"), yesNo(), BoxLeft, 188, 39);
    setting(QStringLiteral("Mag. Esq. Título"), 213);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(BoxLeft, 213, 37, 21);
    setting(QStringLiteral("Sublinhar Títulos Colunas"), 237);
    ComboBox13 = combo(QStringLiteral("ComboBox13"), yesNo(), BoxLeft, 237, 39);
    setting(QStringLiteral("Negritar Títulos Colunas"), 262);
    ComboBox14 = combo(QStringLiteral("ComboBox14"), yesNo(true), BoxLeft, 262, 39);
    setting(QStringLiteral("Fonte Corpo"), 287);
    ComboBox11 = combo(QStringLiteral("ComboBox11"), fontNames(), BoxLeft, 287, 109);
    setting(QStringLiteral("Tam. Fonte Corpo"), 312);
    ComboBox12 = combo(QStringLiteral("ComboBox12"), fontSizes(), BoxLeft, 312, 54);
    setting(QStringLiteral("Mag. Sup. do Corpo"), 337);
    Edit4 = new QLineEdit(this);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit4->setGeometry(BoxLeft, 337, 37, 21);
    setting(QStringLiteral("Mag. Esq. do Corpo"), 362);
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setGeometry(BoxLeft, 362, 37, 21);

    // Each setTabOrder moves the second widget right after the first. The two calls after the loop
    // insert the presets after DBEdit10 and the comparison after ComboBox1, so Tab runs DBEdit10,
    // PeriodoRapido, ComboBox1, comparisonBox, BitBtn1.
    const QList<QWidget *> order = { ComboBox2,  DBEdit9,    DBEdit10,  ComboBox1, BitBtn1, ComboBox15, ComboBox7,
                                     ComboBox9,  ComboBox10, ComboBox6, ComboBox8, Edit2,   ComboBox13, ComboBox14,
                                     ComboBox11, ComboBox12, Edit4,     Edit3,     BitBtn2, ComboBox3 };
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The presets go in last, between the end date and the order type: chained in the loop, Qt
    // 6.4 leaves a drop-down without an edit box out of the chain.
    setTabOrder(DBEdit10, PeriodoRapido);
    setTabOrder(ComboBox1, comparisonBox);
    // An editable combo's keys reach its line edit, so the filter goes on that line edit as well.
    // The comparison box is not editable and has no line edit, which the check skips.
    for (QWidget *w : { static_cast<QWidget *>(DBEdit9), static_cast<QWidget *>(DBEdit10),
                        static_cast<QWidget *>(ComboBox1), static_cast<QWidget *>(ComboBox2),
                        static_cast<QWidget *>(comparisonBox) }) {
        w->installEventFilter(this);
        if (auto *c = qobject_cast<QComboBox *>(w); c && c->lineEdit())
            c->lineEdit()->installEventFilter(this);
    }
    connect(BitBtn1, &QPushButton::clicked, this, guarded([this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, guarded([this] { BitBtn2Click(); }));
    hide();
}

void ParameterPanel::bindData()
{
    // The date boxes are tied to DATAINICIAL and DATAFINAL, which runReport reads back after
    // committing the boxes.
    DBEdit9->bind(&DM2->DS_Periodo, QStringLiteral("DATAINICIAL"));
    DBEdit10->bind(&DM2->DS_Periodo, QStringLiteral("DATAFINAL"));
}

bool ParameterPanel::eventFilter(QObject *watched, QEvent *event)
{
    // DBEdit9KeyPress, DBEdit10KeyPress, ComboBox1KeyPress, ComboBox2KeyPress: Enter walks on.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            auto *w = qobject_cast<QWidget *>(watched);
            // A key seen by a combo's line edit is stepped from the combo itself, so focus leaves
            // the combo instead of moving within it.
            if (auto *c = qobject_cast<QComboBox *>(w->parentWidget()))
                w = c;
            focusNextInTabOrder(w);
            // The presets and the comparison are Tab stops, not steps of the Enter walk.
            if (focusWidget() == PeriodoRapido)
                focusNextInTabOrder(PeriodoRapido);
            // Enter on the comparison itself moves once, to the run button; only when the walk
            // arrives at the comparison from ComboBox1 is it skipped as well.
            if (focusWidget() == comparisonBox && w != comparisonBox)
                focusNextInTabOrder(comparisonBox);
            // Returning true consumes Enter, so the watched widget never receives it.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// Every opening through here starts from the default layout and mode 1, discarding the layout
// typed before.
void ParameterPanel::Sada2Click()
{
    resetListingSettings();
    OpenParameterPanel();
}

void ParameterPanel::resetListingSettings()
{
    // The defaults are 60 lines per page (index 50), title size 13 (index 14) and body size 10
    // (index 10). The yes/no boxes take index 0, which is "S" except for ComboBox14's "N".
    Edit2->setText(QStringLiteral("2"));
    Edit4->setText(QStringLiteral("1.5"));
    Edit3->setText(QStringLiteral("2"));
    ComboBox3->setCurrentIndex(0);
    ComboBox15->setCurrentIndex(50);
    ComboBox7->setCurrentIndex(0);
    ComboBox9->setCurrentIndex(0);
    ComboBox10->setCurrentIndex(14);
    ComboBox6->setCurrentIndex(0);
    ComboBox8->setCurrentIndex(0);
    ComboBox13->setCurrentIndex(0);
    ComboBox14->setCurrentIndex(0);
    ComboBox11->setCurrentIndex(0);
    ComboBox12->setCurrentIndex(10);
    StringGrid1 = { QString(), QString(), QStringLiteral("0.00") };
    ReportTitle = QStringLiteral("Valor Total por Forma de Pagamento");
    // Mode 1 is the only mode in which runReport computes anything after storing the period.
    ParameterPanelMode = 1;
}

void ParameterPanel::OpenParameterPanel()
{
    ClientDataSet &periodo = DM2->Periodo;
    // Whether Periodo was already open decides below whether the boxes reload from the fields.
    const bool wasOpen = periodo.active();
    periodo.open();
    periodo.edit(); // an empty PERIODO gets a new row, stored by the run button
    setGeometry(8, 8, 657, 417);
    show();
    if (!wasOpen) { // opened again, the boxes keep what is being typed
        DBEdit9->showField();
        DBEdit10->showField();
    }
}

void ParameterPanel::BitBtn2Click()
{
    DM2->Periodo.close(); // a period typed but not stored is dropped
    hide();
}

void ParameterPanel::BitBtn1Click()
{
    emit runStarted();
    PeriodBoxes period(DM2->Periodo, DBEdit9, DBEdit10);
    // The boxes' texts are captured first, because runReport commits, posts and closes the period
    // along its way.
    const PeriodBoxes::Texts typed = period.typed();
    try {
        runReport(period);
    } catch (...) {
        // What the user typed stays for the next run; the error itself is reported as usual.
        period.restore(typed);
        // runReport hides the panel before computing, so a failure shows it again with the
        // restored texts.
        show();
        throw;
    }
}

void ParameterPanel::runReport(PeriodBoxes &period)
{
    // The CNPJ, cut to 20 characters, is stored before any check, so StoreCnpj changes even when
    // the period turns out empty.
    m_values.StoreCnpj = ComboBox2->currentText().left(20);
    const QString orderType = ComboBox1->currentText().left(25);
    ClientDataSet &periodo = DM2->Periodo;
    // Editing must be on before the boxes commit their texts into the fields; the null checks
    // below read those fields, not the boxes.
    period.ensureEditing();
    DBEdit9->commit();
    DBEdit10->commit();
    if (periodo.fieldByName(QStringLiteral("DATAINICIAL")).isNull()
        || periodo.fieldByName(QStringLiteral("DATAFINAL")).isNull()) {
        // When both dates are empty the start box gets focus. The panel stays open and the dataset
        // stays in edit, unposted.
        Messages::show(PaymentTotals::emptyPeriodMessage());
        (periodo.fieldByName(QStringLiteral("DATAINICIAL")).isNull() ? DBEdit9 : DBEdit10)->setFocus();
        return;
    }
    periodo.post();
    // The dates are copied into run before the dataset is closed.
    const PaymentRun run { orderType, periodo.fieldByName(QStringLiteral("DATAINICIAL")).asDate(),
                           periodo.fieldByName(QStringLiteral("DATAFINAL")).asDate() };
    periodo.close();
    hide();
    // Outside mode 1 the period is stored and the panel hidden, but nothing is computed and
    // resultReady is not emitted.
    if (ParameterPanelMode != 1)
        return;
    // The earlier period first: should reading it fail, the rows and their comparison on the
    // screen stay those of the run before.
    std::optional<PaymentComparison> comparison;
    // When comparedPeriod gives nothing, no comparison is read and a successful run leaves
    // m_lastComparison empty.
    const auto earlier = PeriodComparison::comparedPeriod(PeriodComparison::kindAt(comparisonBox->currentIndex()),
                                                          run.start, run.end);
    if (earlier)
        comparison = PaymentComparison { *earlier,
                                         PaymentTotals::methodTotals(DM->sqlcon1, orderType, earlier->start, earlier->end) };
    // The callback lets pending interface events run while the totals are computed.
    PaymentTotals totals(*DM, *DM2, m_values, [] { QApplication::processEvents(); });
    // m_lastRun and m_lastComparison change only when ComputePaymentTotals reports success, so
    // they stay paired with the rows of the run that produced them. ValorFP is opened and
    // resultReady emitted either way.
    if (totals.ComputePaymentTotals(orderType)) {
        m_lastRun = run;
        m_lastComparison = comparison;
    }
    DM->ValorFP.open();
    emit resultReady();
}

ListingSettingsTexts ParameterPanel::listingTexts() const
{
    // The texts are copied exactly as typed; ListingSettings::read parses them when the listing is
    // printed.
    ListingSettingsTexts t;
    t.periodLine = ComboBox3->currentText();
    t.linesPerPage = ComboBox15->currentText();
    t.paper = ComboBox7->currentText();
    t.titleFont = ComboBox9->currentText();
    t.titleSize = ComboBox10->currentText();
    t.titleUnderline = ComboBox6->currentText();
    t.titleBold = ComboBox8->currentText();
    t.titleLeft = Edit2->text();
    t.columnsUnderline = ComboBox13->currentText();
    t.columnsBold = ComboBox14->currentText();
    t.bodyFont = ComboBox11->currentText();
    t.bodySize = ComboBox12->currentText();
    t.bodyTop = Edit4->text();
    t.bodyLeft = Edit3->text();
    return t;
}

} // namespace valorama
