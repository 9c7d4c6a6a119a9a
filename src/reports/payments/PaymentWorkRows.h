#pragma once

#include "data/Value.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace valorama {

class MainDatabase;

// The work rows of the payment reports: the rows of one store and station in VALORPORFP.
namespace PaymentWorkRows {

// A row's own columns (FORMAPAG, VALOR, ...) and their values.
using Fields = QList<QPair<QString, Value>>;

// Replaces the store's and station's rows with those read() gives, each carrying the period,
// title, store and station. The old rows and the new ones change together or not at all: read()
// runs inside the same transaction, after the delete, and anything it throws keeps the old
// rows. A second run of the same station (the same user on two machines) waits for this one
// instead of adding its rows beside these. Leaves ValorFP open on the new rows, largest VALOR
// first.
void replace(MainDatabase &mainDb, const QString &store, const QString &station, const QString &period,
             const QString &title, const std::function<QList<Fields>()> &read);

} // namespace PaymentWorkRows

} // namespace valorama
