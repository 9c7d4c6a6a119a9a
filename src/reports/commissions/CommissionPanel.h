#pragma once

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
    void bindData();

    DBEdit *DBEdit1 = nullptr;
    DBEdit *DBEdit2 = nullptr;
    PeriodPresetBox *PeriodoRapido = nullptr; // beyond the design: the usual periods in one step
    QPushButton *BitBtn7 = nullptr; // Calcular comissões
    QPushButton *BitBtn6 = nullptr; // Sair
    QComboBox *comparisonBox = nullptr; // "Comparar com"
    QLabel *comparisonTitle = nullptr;
    DBGrid *DBGrid2 = nullptr;
    QMenu *PopupMenu2 = nullptr;
    QAction *Detalharcomisso1 = nullptr;

    QFrame *PainelDetalhaComissao = nullptr;
    QLabel *Panel2 = nullptr;
    DBGrid *DBGrid3 = nullptr;
    QPushButton *BitBtn8 = nullptr; // Fechar

    void Resumido1Click();
    void BitBtn7Click();
    void BitBtn6Click();
    void Detalharcomisso1Click();
    void BitBtn8Click();

private:
    // Reads the earlier period's commissions when a comparison is chosen and sets the grid's
    // columns for it.
    void showComparison();
    void clearComparison();

    std::unique_ptr<ComparisonRows> m_comparison;
};

} // namespace valorama
