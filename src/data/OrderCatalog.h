#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace valorama {

class SqlConnection;

// What the suite's orders (PEDIDOS) hold across the whole history, for checking what a user
// names. Each reads the whole table: for the unusual case only, not for every run. Throw
// DatabaseError when PEDIDOS cannot be read.
namespace OrderCatalog {

// The order types there are (TIPOPEDIDO), each once, empty ones left out, in the database's
// order of text.
QStringList orderTypes(SqlConnection &mainConnection);
// The attendant (RECEBIDOPOR) that name stands for, as the suite keeps it: compared without
// regard to case or to spaces at the ends and repeated inside. nullopt when no order has one.
std::optional<QString> attendant(SqlConnection &mainConnection, const QString &name);

} // namespace OrderCatalog

} // namespace valorama
