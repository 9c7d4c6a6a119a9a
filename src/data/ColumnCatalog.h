#pragma once

#include <QHash>
#include <QString>

namespace valorama {

class SqlConnection;

// How one of the suite's tables stores its columns, as the server's catalogue says it. The suite
// has columns whose types differ from one installation to another: a report reads each through
// the cast its stored type calls for.
namespace ColumnCatalog {

// Server type codes (RDB$FIELD_TYPE) of the kinds a report tells apart.
enum TypeCode : qint64 {
    SmallInt = 7,
    Integer = 8,
    Float = 10,
    Date = 12,
    BigInt = 16, // NUMERIC and DECIMAL are stored as these integers too
    DoublePrecision = 27,
    Timestamp = 35,
    Char = 14,
    VarChar = 37,
};

// Each column of the table (its name trimmed) with its type code. Server errors are thrown.
QHash<QString, qint64> fieldTypes(SqlConnection &connection, const QString &table);

bool isNumber(qint64 typeCode);
bool isText(qint64 typeCode);

} // namespace ColumnCatalog

} // namespace valorama
