#pragma once

#include "core/PeriodComparison.h"
#include "reports/ReportRequests.h"
#include "reports/payments/PaymentTotals.h"
#include "reports/payments/ListingSettings.h"
#include "reports/payments/PaymentOrders.h"
#include "reports/payments/PaymentStatusResult.h"
#include "reports/sales/SalesResult.h"

#include <QFrame>

#include <optional>

QT_BEGIN_NAMESPACE
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
QT_END_NAMESPACE

namespace valorama {

class Databases;
class DBEdit;
class PeriodBoxes;
class PeriodPresetBox;
struct SharedValues;


// "Parâmetros do relatório": store, period and order type of the payment-method report, and
// the layout of its printed listing.
class ParameterPanel : public QFrame
{
    Q_OBJECT

public:
    // values: the run-time values the report reads and sets (store, station, markers).
    ParameterPanel(QWidget *parent, SharedValues &values);

    QComboBox *storeBox; // the stores, by CNPJ
    DBEdit *periodStartEdit;
    DBEdit *periodEndEdit;
    PeriodPresetBox *periodPresetBox; // beyond the design: the usual periods in one step
    QComboBox *orderTypeBox;
    QComboBox *comparisonBox; // "Comparar com"
    QLabel *titleLabel; // "Parâmetros do relatório", and the report's title for the paid and open ones
    QLabel *positionLabel;
    QLineEdit *positionEdit; // "Posição em": the open report's alone
    QLabel *groupingLabel;
    QComboBox *groupingBox; // "Agrupar por": the sales summary's alone
    QPushButton *runButton;
    QPushButton *cancelButton; // Cancelar
    QComboBox *periodLineBox, *linesPerPageBox, *paperBox, *titleFontBox, *titleFontSizeBox, *titleUnderlineBox,
        *titleBoldBox;
    QLineEdit *titleLeftMarginEdit;
    QComboBox *columnTitlesUnderlineBox, *columnTitlesBoldBox, *bodyFontBox, *bodyFontSizeBox;
    QLineEdit *bodyTopMarginEdit, *bodyLeftMarginEdit;

    // Per-column number formats of the listing.
    QStringList listingNumberFormats;
    int ParameterPanelMode = 0;
    QString ReportTitle;

    void bindData(Databases &db);
    // The menu's payment, quantity and sales reports: the run button makes the one chosen last.
    enum class Report { Totals, Paid, Open, OrderCount, SalesSummary, SalesDetail };
    void onPaymentTotalsTriggered();
    void onPaidTotalsTriggered();
    void onOpenTotalsTriggered();
    void onOrderCountTriggered();
    void onSalesSummaryTriggered();
    void onSalesDetailTriggered();
    Report report() const { return m_report; }
    // The listing's layout settings, title and mode as the menu command sets them.
    void resetListingSettings();
    void OpenParameterPanel();
    void onRunClicked();
    void onCancelClicked();

    // The listing settings as typed in the right column.
    ListingSettingsTexts listingTexts() const;
    // Those settings with the report's title, paper and number formats.
    ListingLayout listingLayout() const;
    // The order type and period of the rows the result panel shows: those of the last run that
    // computed them (invalid before the first); a run that computed nothing leaves it as it was.
    const PaymentRun &lastRun() const { return m_lastRun; }
    // The comparison of that run: none when it had none.
    const std::optional<PaymentComparison> &lastComparison() const { return m_lastComparison; }
    // The last result of the paid or the open report.
    const PaymentStatusResult &lastStatus() const { return m_lastStatus; }
    // The last result of a quantity or sales report.
    const SalesResult &lastSales() const { return m_lastSales; }

signals:
    // The run button was pressed: whatever lists the old result is stale from now on.
    void runStarted();
    // The totals are in ValorFP: the result panel is to be shown over them.
    void resultReady();
    // The paid or the open report computed: its result panel is to be shown (lastStatus()).
    void statusResultReady();
    // A quantity or sales report computed: its result panel is to be shown (lastSales()).
    void salesResultReady();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void runReport(PeriodBoxes &period);
    void openFor(Report report);
    void runStatusReport(const PaymentRequest &request);
    void runSalesReport(const PaymentRequest &request);
    // A refusal of the paid, open, quantity or sales reports: told, the panel up again.
    void showRefusal(const Refusal &refusal);

    SharedValues &m_values;
    Databases *m_db = nullptr;
    PaymentRun m_lastRun;
    std::optional<PaymentComparison> m_lastComparison;
    Report m_report = Report::Totals;
    PaymentStatusResult m_lastStatus;
    SalesResult m_lastSales;
};

} // namespace valorama
