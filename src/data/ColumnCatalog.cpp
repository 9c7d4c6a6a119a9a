/*
 * Reads a table's column names and server type codes from the system catalogue, and tells number
 * codes and text codes apart.
 */
#include "data/ColumnCatalog.h"

#include "data/SqlConnection.h"

namespace valorama {

QHash<QString, qint64> ColumnCatalog::fieldTypes(SqlConnection &connection, const QString &table)
{
    // The field name is trimmed so that the keys match plain column names, and the table name goes
    // in as a bound parameter.
    const ResultTable fields = connection.query(
        QStringLiteral("select TRIM(RF.RDB$FIELD_NAME), CAST(F.RDB$FIELD_TYPE AS INTEGER) from RDB$RELATION_FIELDS RF "
                       "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                       "where RF.RDB$RELATION_NAME = CAST(? AS VARCHAR(63))"),
        { table });
    QHash<QString, qint64> typeOf;
    for (const Row &row : fields.rows) {
        const auto *field = std::get_if<QString>(&row[0]);
        const auto *type = std::get_if<qint64>(&row[1]);
        // Rows whose name is not text are skipped, and a missing type is stored as 0, which
        // neither isNumber nor isText accepts.
        if (field)
            typeOf.insert(*field, type ? *type : 0);
    }
    return typeOf;
}

bool ColumnCatalog::isNumber(qint64 typeCode)
{
    return typeCode == SmallInt || typeCode == Integer || typeCode == BigInt || typeCode == Float
        || typeCode == DoublePrecision;
}

bool ColumnCatalog::isText(qint64 typeCode)
{
    return typeCode == Char || typeCode == VarChar;
}

} // namespace valorama
