#pragma once

#include "reports/ReportHeading.h"
#include "reports/ReportRequests.h"
#include "reports/ReportTable.h"

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace valorama {

class ClientDataSet;
class Databases;
class DBGrid;

// The window's print command for a report's table: the suite's listing job, to the preview, a
// printer or a file, as the user picks in the output dialog.
namespace PaymentListing {

// heading: the report's title, store (its name read from the CNPJ when it has none), period
// (by default the payment report's stored one) and comparison. The table's total row ends the
// listing and its files. Throws when the store's name cannot be read, before anything is
// printed; the dialogs belong to parent.
// rows: the work rows the table was made of, which the suite's listing leaves on their last row
// once it has drawn its pages (the grid over them follows); none by default.
void PrintListing(Databases &db, const ListingLayout &layout, const ReportTable &table, const ReportHeading &heading,
                  QWidget *parent, ClientDataSet *rows = nullptr);
// A grid's rows as the table to print: totalRow the last line, emptyText what a listing without
// rows says.
ReportTable gridTable(const DBGrid &grid, const QStringList &totalRow, const QString &emptyText);

} // namespace PaymentListing

} // namespace valorama
