#pragma once

#include "reports/ComparedValues.h"

#include <QDate>
#include <QFrame>

#include <memory>

QT_BEGIN_NAMESPACE
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
QT_END_NAMESPACE

namespace valorama {

class ComparisonRows;
class Databases;
struct CommissionResult;
class DBEdit;
class DBGrid;
class PeriodPresetBox;

// "Comissões de venda": the period, the summary per attendant and, over it, the detail of one
// attendant's orders.
class CommissionPanel : public QFrame
{
    Q_OBJECT

public:
    explicit CommissionPanel(QWidget *parent);
    ~CommissionPanel() override;
    void bindData(Databases &db);

    DBEdit *periodStartEdit = nullptr;
    DBEdit *periodEndEdit = nullptr;
    PeriodPresetBox *periodPresetBox = nullptr; // beyond the design: the usual periods in one step
    QPushButton *calculateButton = nullptr; // Calcular comissões
    QPushButton *exitButton = nullptr; // Sair
    QLabel *comparisonLabel = nullptr;
    QComboBox *comparisonBox = nullptr; // "Comparar com"
    // "Comissões / Detalhado": the attendants with orders in the typed period, and the button
    // that details the one chosen.
    QLabel *attendantLabel = nullptr;
    QComboBox *attendantBox = nullptr;
    QPushButton *detailButton = nullptr; // Detalhar
    QLabel *comparisonTitle = nullptr;
    DBGrid *summaryGrid = nullptr;
    QMenu *summaryGridMenu = nullptr;
    QAction *detailCommissionAction = nullptr;

    QFrame *detailPanel = nullptr;
    QLabel *detailTitle = nullptr;
    DBGrid *detailGrid = nullptr;
    QPushButton *closeDetailButton = nullptr; // Fechar

    void onCommissionSummaryTriggered();
    void onCommissionDetailTriggered();
    void onCalculateClicked();
    void onDetailClicked();
    void onExitClicked();
    void onDetailCommissionTriggered();
    void onCloseDetailClicked();

    // The last line of the summary's and of the detail's listings and files: "Total" and the
    // sums of the money columns (with the comparison's total and change when one is set).
    QStringList summaryTotalRow() const;
    QStringList detailTotalRow() const;

private:
    void open(bool detailing);
    // Calculates the summary over the typed period and, for an attendant, the detail; false
    // when refused (told).
    bool calculate(const QString &attendant);
    // The attendants of the typed period in the box, when both dates read and changed.
    void refreshAttendants();
    void showDetail(const QString &attendant);
    // Sets the grid's columns for the earlier period of the calculation, when it has one.
    void showComparison(const CommissionResult &result);
    void clearComparison();
    void layOutComparison();

    std::unique_ptr<ComparisonRows> m_comparison;
    QList<ComparedValues::Earlier> m_earlierTotals;
    Databases *m_db = nullptr;
    QDate m_attendantsStart, m_attendantsEnd; // the period the box was filled for
    QString m_chosenAttendant;
};

} // namespace valorama
