#pragma once

#include "reports/payments/PaymentEvolution.h"

#include <QAbstractTableModel>

namespace valorama {

// The evolution as a table: a row per day, week or month and a last row of totals; a column
// for the period's step, one per payment method and one for the total. Read-only.
class EvolutionTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit EvolutionTableModel(QObject *parent = nullptr);

    void setEvolution(const PaymentEvolution &evolution);
    const PaymentEvolution &evolution() const { return m_evolution; }
    // A method's name as a title: "(sem forma)" for the empty one.
    static QString methodTitle(const QString &method);
    static QString amountText(qint64 cents);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    PaymentEvolution m_evolution;
};

} // namespace valorama
