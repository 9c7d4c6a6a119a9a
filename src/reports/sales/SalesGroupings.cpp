/*
 * Maps each SalesGrouping to its display word, lower-case command word, unnamed-line text, SQL
 * grouping expression and the extra order columns it needs. ofCommandWord inverts commandWord by
 * trying each grouping in all(). The detail report uses unnamedText and expression to select one
 * summary line's orders.
 */
#include "reports/sales/SalesGroupings.h"

namespace valorama {

using Column = SalesColumns::Column;

QList<SalesGrouping> SalesGroupings::all()
{
    return { SalesGrouping::Attendant, SalesGrouping::Seller, SalesGrouping::Doctor, SalesGrouping::Agreement };
}

QString SalesGroupings::word(SalesGrouping grouping)
{
    switch (grouping) {
    case SalesGrouping::Attendant:
        return QStringLiteral("Atendente");
    case SalesGrouping::Seller:
        return QStringLiteral("Vendedor");
    case SalesGrouping::Doctor:
        return QStringLiteral("Médico");
    case SalesGrouping::Agreement:
        return QStringLiteral("Convênio");
    }
    return {};
}

QString SalesGroupings::commandWord(SalesGrouping grouping)
{
    switch (grouping) {
    case SalesGrouping::Attendant:
        return QStringLiteral("atendente");
    case SalesGrouping::Seller:
        return QStringLiteral("vendedor");
    case SalesGrouping::Doctor:
        return QStringLiteral("medico");
    case SalesGrouping::Agreement:
        return QStringLiteral("convenio");
    }
    return {};
}

std::optional<SalesGrouping> SalesGroupings::ofCommandWord(const QString &word)
{
    // The input is trimmed and lower-cased, so " Medico " matches. The accented "médico" does not,
    // since the command words carry no accents.
    for (SalesGrouping g : all())
        if (commandWord(g) == word.trimmed().toLower())
            return g;
    return std::nullopt;
}

QString SalesGroupings::unnamedText(SalesGrouping grouping)
{
    return grouping == SalesGrouping::Agreement ? QStringLiteral("Particular") : QStringLiteral("(não informado)");
}

QString SalesGroupings::expression(SalesGrouping grouping, const SalesColumns::Types &types)
{
    switch (grouping) {
    case SalesGrouping::Attendant:
        // The attendant column is read bare, with no cast, so columnsRead adds nothing for it.
        return QStringLiteral("PEDIDOS.RECEBIDOPOR");
    case SalesGrouping::Seller:
        return SalesColumns::expression(Column::Seller, types);
    case SalesGrouping::Doctor:
        return SalesColumns::expression(Column::Doctor, types);
    case SalesGrouping::Agreement:
        return SalesColumns::expression(Column::Agreement, types);
    }
    return {};
}

QList<SalesColumns::Column> SalesGroupings::columnsRead(SalesGrouping grouping)
{
    // Every grouping reads the three figure columns. Only its own name column is added, and the
    // doctor grouping also reads CRM.
    QList<Column> columns { Column::Formulas, Column::GrossValue, Column::Discount };
    switch (grouping) {
    case SalesGrouping::Attendant:
        break;
    case SalesGrouping::Seller:
        columns << Column::Seller;
        break;
    case SalesGrouping::Doctor:
        columns << Column::Doctor << Column::Crm;
        break;
    case SalesGrouping::Agreement:
        columns << Column::Agreement;
        break;
    }
    return columns;
}

} // namespace valorama
