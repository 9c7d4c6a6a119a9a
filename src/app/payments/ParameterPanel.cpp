/*
 * Builds and drives the panel where a report's parameters are typed: store, period, order type,
 * comparison and, for some reports, a position date or a grouping, plus the printed listing's
 * layout settings. Each on...Triggered slot picks a report through openFor, which resets the
 * listing settings, retitles the panel and opens PERIODO for editing. The run button posts the
 * period and passes a PaymentRequest to the totals, status or sales computation. That computation
 * keeps the last result and emits the matching ready signal, while refusals are shown, ignored or
 * rethrown according to their kind. bindData must come before any opening, because openFor reaches
 * m_db.
 */
#include "app/payments/ParameterPanel.h"

#include "core/SharedValues.h"
#include "data/Databases.h"
#include "platform/DBEdit.h"
#include "platform/ErrorReporting.h"
#include "platform/FocusChain.h"
#include "platform/Messages.h"
#include "platform/PanelTitle.h"
#include "platform/PeriodBoxes.h"
#include "platform/PeriodPresetBox.h"
#include "core/Formats.h"
#include "reports/payments/PaymentStatusReport.h"
#include "reports/payments/PaymentTotals.h"
#include "reports/sales/OrderCountReport.h"
#include "reports/sales/SalesDetailReport.h"
#include "reports/sales/SalesGroupings.h"
#include "reports/sales/SalesSummaryReport.h"

#include <QApplication>

#include <stdexcept>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace valorama {

namespace {

// The font choices for the listing's title and body; resetListingSettings selects the first one
// for both.
QStringList fontNames()
{
    return { QStringLiteral("Lucida Console"), QStringLiteral("Courrier New"), QStringLiteral("Courrier"),
             QStringLiteral("Arial"), QStringLiteral("Times New Roman") };
}

// Builds 5, 5.5 up to 10.5 and then 11 to 26, which is 28 entries: index 10 is "10" and index 14
// is "13".
QStringList fontSizes()
{
    QStringList sizes;
    for (int half = 10; half <= 21; ++half) // 5 to 10.5 in half points
        sizes << (half % 2 ? QString::number(half / 2) + QStringLiteral(".5") : QString::number(half / 2));
    for (int size = 11; size <= 26; ++size)
        sizes << QString::number(size);
    return sizes;
}

// The yes/no choices are S and N. noFirst puts N at index 0, so resetListingSettings' index 0
// means no for the column titles' bold and yes for every other yes/no box.
QStringList yesNo(bool noFirst = false)
{
    return noFirst ? QStringList { QStringLiteral("N"), QStringLiteral("S") }
                   : QStringList { QStringLiteral("S"), QStringLiteral("N") };
}

} // namespace

ParameterPanel::ParameterPanel(QWidget *parent, SharedValues &values) : QFrame(parent), m_values(values)
{
    setObjectName(QStringLiteral("parameterPanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    // The panel and all its widgets use fixed pixel geometry; OpenParameterPanel sets the same
    // size again at each opening.
    resize(657, 417);
    titleLabel = makePanelTitle(this, QStringLiteral("Parâmetros do relatório"), QRect(2, 2, 653, 26));
    titleLabel->setObjectName(QStringLiteral("parametersTitle"));

    // Every label is 17 pixels high and vertically centred; the alignment argument only chooses
    // the horizontal side.
    auto label = [this](const QString &text, int x, int y, int w, Qt::Alignment align = Qt::AlignLeft) {
        auto *l = new QLabel(text, this);
        l->setGeometry(x, y, w, 17);
        l->setAlignment(align | Qt::AlignVCenter);
        return l;
    };
    // Each combo from this helper is editable with NoInsert, so typed text is read through
    // currentText and never becomes a new item.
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
    // No stores are listed: the CNPJ is typed, and runReport cuts it to 20 characters.
    storeBox = combo(QStringLiteral("storeBox"), {}, 91, 41, 133);
    label(QStringLiteral("Período:"), 12, 77, 60);
    periodStartEdit = new DBEdit(QStringLiteral("periodStartEdit"), this);
    periodStartEdit->setGeometry(73, 75, 73, 21);
    label(QStringLiteral("a"), 153, 77, 10);
    periodEndEdit = new DBEdit(QStringLiteral("periodEndEdit"), this);
    periodEndEdit->setGeometry(166, 75, 73, 21);
    periodPresetBox = new PeriodPresetBox(periodStartEdit, periodEndEdit, this);
    periodPresetBox->setGeometry(246, 75, 106, 21);
    label(QStringLiteral("Tipo de Pedido"), 12, 111, 92);
    orderTypeBox = combo(QStringLiteral("orderTypeBox"),
                         PaymentTotals::orderTypes(),
                         106, 109, 86);
    positionLabel = label(QStringLiteral("Posição em"), 200, 111, 64);
    positionEdit = new QLineEdit(this);
    positionEdit->setObjectName(QStringLiteral("positionEdit"));
    // The mask takes DD/MM/AA. runReport parses it against the presets' current year and stops on
    // an invalid date.
    positionEdit->setInputMask(QStringLiteral("99/99/99;_"));
    positionEdit->setGeometry(266, 109, 73, 21);
    positionEdit->setAccessibleName(QStringLiteral("Posição em"));
    positionLabel->setBuddy(positionEdit);
    // Hidden until openFor picks the open report.
    positionLabel->hide();
    positionEdit->hide();
    // The sales summary's grouping stands where the open report's position does.
    groupingLabel = label(QStringLiteral("Agrupar por"), 200, 111, 70);
    groupingBox = new QComboBox(this);
    groupingBox->setObjectName(QStringLiteral("groupingBox"));
    for (SalesGrouping grouping : SalesGroupings::all())
        groupingBox->addItem(SalesGroupings::word(grouping));
    groupingBox->setGeometry(272, 109, 80, 21);
    groupingBox->setAccessibleName(QStringLiteral("Agrupar por"));
    groupingLabel->setBuddy(groupingBox);
    groupingLabel->hide();
    groupingBox->hide();
    label(QStringLiteral("Comparar com"), 12, 145, 92);
    comparisonBox = new QComboBox(this);
    comparisonBox->setObjectName(QStringLiteral("comparisonBox"));
    comparisonBox->addItems(PeriodComparison::choiceTexts());
    comparisonBox->setGeometry(106, 143, 246, 21);
    comparisonBox->setAccessibleName(QStringLiteral("Comparar com"));
    runButton = new QPushButton(QStringLiteral("Valor Total por Forma de Pagamento"), this);
    runButton->setObjectName(QStringLiteral("runButton"));
    runButton->setGeometry(24, 190, 313, 39);
    runButton->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    cancelButton = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setGeometry(24, 241, 313, 39);
    cancelButton->setStyleSheet(QStringLiteral("font-weight: bold; color: red;"));

    // Right column: the printed listing's layout; labels right-aligned against the boxes.
    constexpr int BoxLeft = 532;
    // The labels end at the boxes and begin right of the period presets, which they must not
    // cover: a label lies above the controls made before it and would swallow their clicks.
    auto setting = [&](const QString &text, int top) { label(text, 360, top + 2, 166, Qt::AlignRight); };
    // Lines per page from 10 to 80, so the index 50 chosen by resetListingSettings is 60 lines.
    QStringList lines;
    for (int n = 10; n <= 80; ++n)
        lines << QString::number(n);
    setting(QStringLiteral("Por período"), 38);
    periodLineBox = combo(QStringLiteral("periodLineBox"), yesNo(), BoxLeft, 38, 39);
    setting(QStringLiteral("Linhas por Pagina"), 64);
    linesPerPageBox = combo(QStringLiteral("linesPerPageBox"), lines, BoxLeft, 64, 39);
    setting(QStringLiteral("Papel"), 88);
    paperBox = combo(QStringLiteral("paperBox"),
                     { QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("Letter") }, BoxLeft, 88, 67);
    setting(QStringLiteral("Fonte Título"), 113);
    titleFontBox = combo(QStringLiteral("titleFontBox"), fontNames(), BoxLeft, 113, 109);
    setting(QStringLiteral("Tam. Fonte Título"), 138);
    titleFontSizeBox = combo(QStringLiteral("titleFontSizeBox"), fontSizes(), BoxLeft, 138, 54);
    setting(QStringLiteral("Sublinhar Título"), 163);
    titleUnderlineBox = combo(QStringLiteral("titleUnderlineBox"), yesNo(), BoxLeft, 163, 39);
    setting(QStringLiteral("Negritar Título"), 188);
    titleBoldBox = combo(QStringLiteral("titleBoldBox"), yesNo(), BoxLeft, 188, 39);
    setting(QStringLiteral("Mag. Esq. Título"), 213);
    titleLeftMarginEdit = new QLineEdit(this);
    titleLeftMarginEdit->setObjectName(QStringLiteral("titleLeftMarginEdit"));
    titleLeftMarginEdit->setGeometry(BoxLeft, 213, 37, 21);
    setting(QStringLiteral("Sublinhar Títulos Colunas"), 237);
    columnTitlesUnderlineBox = combo(QStringLiteral("columnTitlesUnderlineBox"), yesNo(), BoxLeft, 237, 39);
    setting(QStringLiteral("Negritar Títulos Colunas"), 262);
    columnTitlesBoldBox = combo(QStringLiteral("columnTitlesBoldBox"), yesNo(true), BoxLeft, 262, 39);
    setting(QStringLiteral("Fonte Corpo"), 287);
    bodyFontBox = combo(QStringLiteral("bodyFontBox"), fontNames(), BoxLeft, 287, 109);
    setting(QStringLiteral("Tam. Fonte Corpo"), 312);
    bodyFontSizeBox = combo(QStringLiteral("bodyFontSizeBox"), fontSizes(), BoxLeft, 312, 54);
    setting(QStringLiteral("Mag. Sup. do Corpo"), 337);
    bodyTopMarginEdit = new QLineEdit(this);
    bodyTopMarginEdit->setObjectName(QStringLiteral("bodyTopMarginEdit"));
    bodyTopMarginEdit->setGeometry(BoxLeft, 337, 37, 21);
    setting(QStringLiteral("Mag. Esq. do Corpo"), 362);
    bodyLeftMarginEdit = new QLineEdit(this);
    bodyLeftMarginEdit->setObjectName(QStringLiteral("bodyLeftMarginEdit"));
    bodyLeftMarginEdit->setGeometry(BoxLeft, 362, 37, 21);

    // The main Tab chain runs through the left column's inputs, the run button, the layout
    // settings and cancel, and ends with the period line choice; the presets, comparison, position
    // and grouping are spliced in below.
    const QList<QWidget *> order = { storeBox,
                                     periodStartEdit,
                                     periodEndEdit,
                                     orderTypeBox,
                                     runButton,
                                     linesPerPageBox,
                                     paperBox,
                                     titleFontBox,
                                     titleFontSizeBox,
                                     titleUnderlineBox,
                                     titleBoldBox,
                                     titleLeftMarginEdit,
                                     columnTitlesUnderlineBox,
                                     columnTitlesBoldBox,
                                     bodyFontBox,
                                     bodyFontSizeBox,
                                     bodyTopMarginEdit,
                                     bodyLeftMarginEdit,
                                     cancelButton,
                                     periodLineBox };
    // Each call links one widget to the next, so the list's order becomes the Tab order.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The presets and the comparison go in last, after the end date and the order type: chained
    // in the loop, Qt 6.4 leaves a drop-down without an edit box out of the chain.
    setTabOrder(periodEndEdit, periodPresetBox);
    setTabOrder(orderTypeBox, comparisonBox);
    // setTabOrder(a, b) places b right after a. These two calls therefore put the position after
    // the order type and the grouping after the position, both ahead of the comparison linked just
    // before.
    setTabOrder(orderTypeBox, positionEdit); // the open report's, between the type and the comparison
    setTabOrder(positionEdit, groupingBox); // the sales summary's, in the same place
    // These widgets get the Enter walk in eventFilter. An editable combo's inner line edit
    // receives the keys first, so it is filtered too.
    for (QWidget *w : { static_cast<QWidget *>(periodStartEdit), static_cast<QWidget *>(periodEndEdit),
                        static_cast<QWidget *>(orderTypeBox), static_cast<QWidget *>(storeBox),
                        static_cast<QWidget *>(comparisonBox), static_cast<QWidget *>(positionEdit),
                        static_cast<QWidget *>(groupingBox) }) {
        w->installEventFilter(this);
        if (auto *c = qobject_cast<QComboBox *>(w); c && c->lineEdit())
            c->lineEdit()->installEventFilter(this);
    }
    connect(runButton, &QPushButton::clicked, this, guarded([this] { onRunClicked(); }));
    connect(cancelButton, &QPushButton::clicked, this, guarded([this] { onCancelClicked(); }));
    // Created hidden; OpenParameterPanel shows it when a report is opened.
    hide();
}

void ParameterPanel::bindData(Databases &db)
{
    // Keeps the databases for the run and cancel steps and binds the two date edits to DATAINICIAL
    // and DATAFINAL of DS_Periodo.
    m_db = &db;
    periodStartEdit->bind(&m_db->interface.DS_Periodo, QStringLiteral("DATAINICIAL"));
    periodEndEdit->bind(&m_db->interface.DS_Periodo, QStringLiteral("DATAFINAL"));
}

// Only Return and Enter are handled here; every other event goes on to QFrame.
bool ParameterPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the store, period, order type and comparison boxes walks on.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            auto *w = qobject_cast<QWidget *>(watched);
            // A key from an editable combo's inner line edit is treated as coming from the combo,
            // so the walk starts from the combo's place in the chain.
            if (auto *c = qobject_cast<QComboBox *>(w->parentWidget()))
                w = c;
            // The presets and the comparison are Tab stops, not steps of the Enter walk.
            focusNextInTabOrder(w);
            // The loop skips any run of these two. For example, Enter on the end date passes over
            // the presets and lands on the next stop after them.
            while (focusWidget() == periodPresetBox || focusWidget() == comparisonBox)
                focusNextInTabOrder(focusWidget());
            // Returning true stops the key here, so the watched box never acts on this Enter
            // itself.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// Each menu slot only picks its report; openFor does the rest.
void ParameterPanel::onPaymentTotalsTriggered()
{
    openFor(Report::Totals);
}

void ParameterPanel::onPaidTotalsTriggered()
{
    openFor(Report::Paid);
}

void ParameterPanel::onOpenTotalsTriggered()
{
    openFor(Report::Open);
}

void ParameterPanel::onOrderCountTriggered()
{
    openFor(Report::OrderCount);
}

void ParameterPanel::onSalesSummaryTriggered()
{
    openFor(Report::SalesSummary);
}

void ParameterPanel::onSalesDetailTriggered()
{
    openFor(Report::SalesDetail);
}

void ParameterPanel::openFor(Report report)
{
    m_report = report;
    // Each opening starts from the listing defaults, which also put back the totals' title that
    // the switch below starts from.
    resetListingSettings();
    QString reportTitle = ReportTitle;
    switch (report) {
    // The totals keep the default title that was just restored.
    case Report::Totals:
        break;
    case Report::Paid:
    case Report::Open:
        reportTitle = PaymentStatusResult::reportTitle(report == Report::Paid ? PaymentStatusKind::Paid
                                                                              : PaymentStatusKind::Open);
        break;
    case Report::OrderCount:
        reportTitle = OrderCountResult::reportTitle();
        break;
    case Report::SalesSummary:
        reportTitle = QStringLiteral("Vendas - Resumido");
        break;
    case Report::SalesDetail:
        reportTitle = SalesDetailResult::reportTitle();
        break;
    }
    ReportTitle = reportTitle;
    const bool grouped = report == Report::SalesSummary;
    groupingLabel->setVisible(grouped);
    groupingBox->setVisible(grouped);
    // The detail lists orders: there is nothing to set against another period (the choice
    // stays for the other reports).
    comparisonBox->setEnabled(report != Report::SalesDetail);
    runButton->setText(reportTitle);
    titleLabel->setText(report == Report::Totals ? QStringLiteral("Parâmetros do relatório")
                                                 : QStringLiteral("Parâmetros do relatório: ") + reportTitle);
    const bool open = report == Report::Open;
    positionLabel->setVisible(open);
    positionEdit->setVisible(open);
    if (open) // today, as the period presets count it
        positionEdit->setText(Formats::date(periodPresetBox->today()));
    OpenParameterPanel();
}

void ParameterPanel::resetListingSettings()
{
    titleLeftMarginEdit->setText(QStringLiteral("2"));
    bodyTopMarginEdit->setText(QStringLiteral("1.5"));
    bodyLeftMarginEdit->setText(QStringLiteral("2"));
    periodLineBox->setCurrentIndex(0);
    linesPerPageBox->setCurrentIndex(50);
    paperBox->setCurrentIndex(0);
    titleFontBox->setCurrentIndex(0);
    // In fontSizes' order, index 14 is 13 points for the title and index 10 below is 10 points for
    // the body.
    titleFontSizeBox->setCurrentIndex(14);
    titleUnderlineBox->setCurrentIndex(0);
    titleBoldBox->setCurrentIndex(0);
    columnTitlesUnderlineBox->setCurrentIndex(0);
    columnTitlesBoldBox->setCurrentIndex(0);
    bodyFontBox->setCurrentIndex(0);
    bodyFontSizeBox->setCurrentIndex(10);
    // Two empty formats and "0.00" for the third; listingLayout passes them on unchanged.
    listingNumberFormats = { QString(), QString(), QStringLiteral("0.00") };
    ReportTitle = QStringLiteral("Valor Total por Forma de Pagamento");
    // runReport only goes on to compute in mode 1; in any other mode it stops after storing the
    // period.
    ParameterPanelMode = 1;
}

void ParameterPanel::OpenParameterPanel()
{
    ClientDataSet &periodo = m_db->interface.Periodo;
    const bool wasOpen = periodo.active();
    periodo.open();
    periodo.edit(); // an empty PERIODO gets a new row, stored by the run button
    // Each opening puts the panel back at its fixed place and size.
    setGeometry(8, 8, 657, 417);
    show();
    if (!wasOpen) { // opened again, the boxes keep what is being typed
        periodStartEdit->showField();
        periodEndEdit->showField();
    }
}

void ParameterPanel::onCancelClicked()
{
    m_db->interface.Periodo.close(); // a period typed but not stored is dropped
    hide();
}

void ParameterPanel::onRunClicked()
{
    // Emitted before anything is checked, so it fires even when the run stops on a message.
    emit runStarted();
    PeriodBoxes period(m_db->interface.Periodo, periodStartEdit, periodEndEdit);
    // Snapshot of the boxes' texts, taken before runReport commits, posts and closes PERIODO.
    const PeriodBoxes::Texts typed = period.typed();
    try {
        runReport(period);
    } catch (...) {
        // What the user typed stays for the next run; the error itself is reported as usual.
        period.restore(typed);
        show();
        throw;
    }
}

void ParameterPanel::runReport(PeriodBoxes &period)
{
    // The position is checked first: a wrong one leaves the period as it is being typed.
    QDate position;
    if (m_report == Report::Open) {
        // Two-digit years are read against the year of the presets' today. A failed parse or an
        // invalid date stops the run with the focus on the edit, before PERIODO is touched.
        const std::optional<QDate> typed = Formats::parseDate(positionEdit->text(), periodPresetBox->today().year());
        if (!typed || !typed->isValid()) {
            Messages::show(QStringLiteral("Informe a data da posição (DD/MM/AA)."));
            positionEdit->setFocus();
            return;
        }
        position = *typed;
    }
    // The store CNPJ is shared through m_values and cut to 20 characters; the order type is cut to
    // 25.
    m_values.StoreCnpj = storeBox->currentText().left(20);
    const QString orderType = orderTypeBox->currentText().left(25);
    ClientDataSet &periodo = m_db->interface.Periodo;
    // PERIODO is made editable and the typed dates are committed into it first, because the null
    // test below reads the data set, not the edits.
    period.ensureEditing();
    periodStartEdit->commit();
    periodEndEdit->commit();
    if (periodo.fieldByName(QStringLiteral("DATAINICIAL")).isNull()
        || periodo.fieldByName(QStringLiteral("DATAFINAL")).isNull()) {
        Messages::show(PaymentTotals::emptyPeriodMessage());
        (periodo.fieldByName(QStringLiteral("DATAINICIAL")).isNull() ? periodStartEdit : periodEndEdit)->setFocus();
        return;
    }
    // Posted, read back and closed, so the period is stored even when the computation below is
    // refused.
    periodo.post();
    const QDate start = periodo.fieldByName(QStringLiteral("DATAINICIAL")).asDate();
    const QDate end = periodo.fieldByName(QStringLiteral("DATAFINAL")).asDate();
    periodo.close();
    hide();
    if (ParameterPanelMode != 1)
        return;
    PaymentRequest request;
    request.store = m_values.StoreCnpj;
    request.orderType = orderType;
    request.start = start;
    request.end = end;
    request.comparison = PeriodComparison::kindAt(comparisonBox->currentIndex());
    request.today = periodPresetBox->today();
    // Paid and open runs need the position; every other report except the totals takes the sales
    // path.
    if (m_report == Report::Paid || m_report == Report::Open) {
        request.position = position;
        runStatusReport(request);
        return;
    }
    if (m_report != Report::Totals) {
        runSalesReport(request);
        return;
    }
    const Outcome<PaymentResult> outcome
        = PaymentTotals::compute(m_db->main, m_db->interface, m_values.session(), request);
    // On success the run and its comparison are kept. On any refusal that is not a lost server,
    // ValorFP is still opened and resultReady is still emitted below.
    if (outcome) {
        m_lastRun = outcome->run;
        m_lastComparison = outcome->against;
    } else if (outcome.refusal().kind == Refusal::Kind::ServerLost) {
        // Told as any lost connection is, and the panel stays up with what was typed.
        throw std::runtime_error(
            (outcome.refusal().text + QStringLiteral("\n\n") + outcome.refusal().detail).toStdString());
    } else if (outcome.refusal().kind != Refusal::Kind::Busy) { // busy: the run under way shows its own
        Messages::show(outcome.refusal().text);
    }
    m_db->main.ValorFP.open();
    emit resultReady();
}

void ParameterPanel::runStatusReport(const PaymentRequest &request)
{
    const PaymentStatusKind kind = m_report == Report::Paid ? PaymentStatusKind::Paid : PaymentStatusKind::Open;
    const Outcome<PaymentStatusResult> outcome
        = PaymentStatusReport::compute(m_db->main, m_db->interface, m_values.session(), request, kind);
    if (outcome) {
        m_lastStatus = outcome.result();
        emit statusResultReady();
        return;
    }
    showRefusal(outcome.refusal());
}

void ParameterPanel::runSalesReport(const PaymentRequest &request)
{
    // The grouping is looked up by the box's index in SalesGroupings::all(), the order the box was
    // filled in; the third member is left empty.
    const SalesRequest sales { request, SalesGroupings::all().value(groupingBox->currentIndex()), std::nullopt };
    // Shared by the three sales reports: a refusal goes to showRefusal, and a result is kept in
    // m_lastSales and announced.
    auto keep = [this](const auto &outcome) {
        if (!outcome) {
            showRefusal(outcome.refusal());
            return;
        }
        m_lastSales = outcome.result();
        emit salesResultReady();
    };
    // The order count takes the plain request; the summary and the detail take the sales request
    // with its grouping.
    if (m_report == Report::OrderCount)
        keep(OrderCountReport::compute(m_db->main, m_db->interface, request));
    else if (m_report == Report::SalesSummary)
        keep(SalesSummaryReport::compute(m_db->main, m_db->interface, m_values.session(), sales));
    else
        keep(SalesDetailReport::compute(m_db->main, m_db->interface, sales));
}

void ParameterPanel::showRefusal(const Refusal &refusal)
{
    if (refusal.kind == Refusal::Kind::Busy) // the run under way shows its own
        return;
    if (refusal.kind == Refusal::Kind::ServerLost) // told as any lost connection is, the panel kept
        throw std::runtime_error((refusal.text + QStringLiteral("\n\n") + refusal.detail).toStdString());
    // The panel stays up for another try, above a result shown before.
    Messages::show(refusal.detail.isEmpty() ? refusal.text : refusal.text + QStringLiteral("\n\n") + refusal.detail);
    // runReport closed PERIODO and hid the panel before computing, so both are reopened here.
    OpenParameterPanel();
    raise();
}

// Bundles the listing settings' texts with the current title, paper and number formats.
ListingLayout ParameterPanel::listingLayout() const
{
    ListingLayout layout;
    layout.settings = listingTexts();
    layout.title = ReportTitle;
    layout.paper = paperBox->currentText();
    layout.numberFormats = listingNumberFormats;
    return layout;
}

// Reads every box's text as it stands, typed values included, without checking any of them.
ListingSettingsTexts ParameterPanel::listingTexts() const
{
    ListingSettingsTexts t;
    t.periodLine = periodLineBox->currentText();
    t.linesPerPage = linesPerPageBox->currentText();
    t.paper = paperBox->currentText();
    t.titleFont = titleFontBox->currentText();
    t.titleSize = titleFontSizeBox->currentText();
    t.titleUnderline = titleUnderlineBox->currentText();
    t.titleBold = titleBoldBox->currentText();
    t.titleLeft = titleLeftMarginEdit->text();
    t.columnsUnderline = columnTitlesUnderlineBox->currentText();
    t.columnsBold = columnTitlesBoldBox->currentText();
    t.bodyFont = bodyFontBox->currentText();
    t.bodySize = bodyFontSizeBox->currentText();
    t.bodyTop = bodyTopMarginEdit->text();
    t.bodyLeft = bodyLeftMarginEdit->text();
    return t;
}

} // namespace valorama
