/*
 * Builds the SQL that reads the undocumented order columns in whatever form each suite stores
 * them. typesOf asks the catalogue once which columns are stored differently from how they are
 * wanted. expression then wraps each column in the cast that list calls for. ordersOfPeriod
 * supplies the shared FROM and WHERE, with three parameters. unreadable is meant for after a
 * report statement has failed: it runs one statement per column to find the first one the server
 * cannot convert.
 */
#include "reports/sales/SalesColumns.h"

#include "data/ColumnCatalog.h"
#include "data/DatabaseError.h"
#include "data/SqlConnection.h"
#include "reports/ColumnReading.h"

namespace valorama {

namespace {

// Name columns are wanted as text and the rest as numbers. This choice drives both the cast in
// expression and the catalogue check in typesOf.
bool isName(SalesColumns::Column column)
{
    using C = SalesColumns::Column;
    return column == C::Doctor || column == C::Crm || column == C::Agreement || column == C::Seller;
}

} // namespace

QString SalesColumns::name(Column column)
{
    switch (column) {
    case Column::Formulas:
        return QStringLiteral("QDEFORMULAS");
    case Column::GrossValue:
        return QStringLiteral("PRECOTOTAL");
    case Column::Discount:
        return QStringLiteral("DESCONTO");
    case Column::Doctor:
        return QStringLiteral("MEDICO");
    case Column::Crm:
        return QStringLiteral("CRM");
    case Column::Agreement:
        return QStringLiteral("CONVENIO");
    case Column::Seller:
        return QStringLiteral("VENDEDOR");
    }
    return {};
}

QString SalesColumns::expression(Column column, const Types &types)
{
    const QString field = QStringLiteral("PEDIDOS.") + name(column);
    const bool converted = types.converted.contains(column);
    if (isName(column)) // text as it is stored, so that the server groups it as the suite does
        return converted ? QStringLiteral("CAST(") + field + QStringLiteral(" AS VARCHAR(40))") : field;
    // Formulas are a count, so they become BIGINT, and money keeps two decimals. For example, a
    // converted GrossValue becomes CAST(NULLIF(TRIM(PEDIDOS.PRECOTOTAL), '') AS NUMERIC(18,2)).
    const QString target = column == Column::Formulas ? QStringLiteral("BIGINT") : QStringLiteral("NUMERIC(18,2)");
    // A number stored as text: a blank one is none.
    const QString read = converted ? QStringLiteral("NULLIF(TRIM(") + field + QStringLiteral("), '')") : field;
    return QStringLiteral("CAST(") + read + QStringLiteral(" AS ") + target + QLatin1Char(')');
}

QString SalesColumns::ordersOfPeriod()
{
    return QStringLiteral("FROM PEDIDOS WHERE (PEDIDOS.TIPOPEDIDO = CAST(? AS VARCHAR(25))) "
                          "and (PEDIDOS.DATAPEDIDO between ? and ?) ");
}

Outcome<SalesColumns::Types> SalesColumns::typesOf(SqlConnection &connection, const QList<Column> &columns,
                                                   const QString &reportTitle)
{
    const QHash<QString, qint64> typeOf = ColumnCatalog::fieldTypes(connection, QStringLiteral("PEDIDOS"));
    Types types;
    for (Column column : columns) {
        // The loop stops at the first column the catalogue lacks, so only that one is named in the
        // refusal.
        if (!typeOf.contains(name(column)))
            return ColumnReading::missing(QStringLiteral("PEDIDOS"), name(column), reportTitle);
        const qint64 type = typeOf.value(name(column));
        // A column goes into converted only when its stored type differs from the wanted one.
        // Columns already stored as wanted are read bare.
        if (isName(column) ? !ColumnCatalog::isText(type) : !ColumnCatalog::isNumber(type))
            types.converted.append(column);
    }
    return types;
}

std::optional<Refusal> SalesColumns::unreadable(SqlConnection &connection, const QList<Column> &columns,
                                                const Types &types, const PaymentRun &run,
                                                const QString &reportTitle)
{
    for (Column column : columns) {
        try {
            // COUNT over the cast makes the server convert the column for every order of the run,
            // so a bad value fails this statement. The count itself is discarded.
            connection.query(QStringLiteral("SELECT COUNT(") + expression(column, types) + QStringLiteral(") ")
                                 + ordersOfPeriod(),
                             { run.orderType, run.start, run.end });
        } catch (const DatabaseError &e) {
            // A lost connection is not the column's fault, so it is rethrown and the caller can
            // report the server as gone.
            if (e.isConnectionLost())
                throw;
            const QString readAs = isName(column) ? QStringLiteral("um texto")
                : column == Column::Formulas ? QStringLiteral("uma quantidade (número ou texto como 3)")
                                             : QStringLiteral("um valor (número ou texto como 12.50)");
            return ColumnReading::unreadable(QStringLiteral("PEDIDOS"), name(column), QStringLiteral("pedido"), readAs,
                                             reportTitle, e.message());
        }
    }
    return std::nullopt;
}

} // namespace valorama
