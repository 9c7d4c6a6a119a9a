#pragma once

#include <QString>

namespace valorama {

class SqlConnection;
struct ReportHeading;

// The store's name as the suite keeps it: FARMACIA of the DADOSGER row whose CGC is the CNPJ;
// empty when the store has no row. Throws std::runtime_error naming the column when the column
// is missing or cannot be read; a lost connection stays a DatabaseError.
QString readStoreName(SqlConnection &mainConnection, const QString &storeCnpj);

// Gives a heading with a store's CNPJ the store's name from the main database.
void readStoreNameInto(SqlConnection &mainConnection, ReportHeading &heading);

} // namespace valorama
