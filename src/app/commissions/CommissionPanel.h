#pragma once

#include "reports/ComparedValues.h"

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
    QComboBox *comparisonBox = nullptr; // "Comparar com"
    QLabel *comparisonTitle = nullptr;
    DBGrid *summaryGrid = nullptr;
    QMenu *summaryGridMenu = nullptr;
    QAction *detailCommissionAction = nullptr;

    QFrame *detailPanel = nullptr;
    QLabel *detailTitle = nullptr;
    DBGrid *detailGrid = nullptr;
    QPushButton *closeDetailButton = nullptr; // Fechar

    void onCommissionSummaryTriggered();
    void onCalculateClicked();
    void onExitClicked();
    void onDetailCommissionTriggered();
    void onCloseDetailClicked();

    // The last line of the summary's and of the detail's listings and files: "Total" and the
    // sums of the money columns (with the comparison's total and change when one is set).
    QStringList summaryTotalRow() const;
    QStringList detailTotalRow() const;

private:
    // Sets the grid's columns for the earlier period of the calculation, when it has one.
    void showComparison(const CommissionResult &result);
    void clearComparison();
    void layOutComparison();

    std::unique_ptr<ComparisonRows> m_comparison;
    QList<ComparedValues::Earlier> m_earlierTotals;
    Databases *m_db = nullptr;
};

} // namespace valorama
