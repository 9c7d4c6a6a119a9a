#pragma once

#include "data/DataSetTableModel.h"
#include "reports/payments/ListingSettings.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <optional>

namespace valorama {

class ClientDataSet;
class ReportCanvas;
class DBGrid;
class ParameterPanel;

struct ListingPeriod
{
    QDate start;
    QDate end;
};

// What the listing prints: the grid's columns over its dataset's rows.
struct GridListingSource
{
    ClientDataSet *dataSet = nullptr;
    QList<DataSetTableModel::Column> columns;
    QStringList numberFormats; // per column; an empty entry leaves the cell as it is
    // The grid's model, whose rows after the dataset's are listed after them; none by default.
    const DataSetTableModel *model = nullptr;
};

// The fixed-column listing of a grid, drawn page by page on a report canvas.
namespace PaymentListing {

// The print command of the result view: sets up the job with the panel's layout and starts it
// over the grid's rows; its dialogs belong to parent. The grid's rows saved as CSV or XLSX end
// with exportTotalRow when it is given. comparedTitle, when given, follows the report's title;
// period, when given, is the heading's (by default the stored one).
void PrintPaymentListing(const ParameterPanel &panel, DBGrid &grid, QWidget *parent,
                         const QStringList &exportTotalRow = {}, const QString &comparedTitle = {},
                         std::optional<ListingPeriod> period = std::nullopt);
// The same job over any grid and its rows, with its own title and per-column number formats.
// period: the period its heading names; by default the payment report's stored one.
void PrintListing(const ParameterPanel &panel, DBGrid &grid, ClientDataSet &rows, const QString &title,
                  const QStringList &numberFormats, const QStringList &exportTotalRow, QWidget *parent,
                  std::optional<ListingPeriod> period = std::nullopt);

// Draws all pages. Reads the settings first (a setting that is not a number throws with the
// conversion message before anything is drawn); the period comes from storedPeriod on every
// page. Moves the dataset to its last row.
void PrintGridListing(ReportCanvas &canvas, const GridListingSource &grid, const ListingSettingsTexts &texts,
                      const QString &reportTitle, const std::function<std::optional<ListingPeriod>()> &storedPeriod,
                      const QDate &today);

// "Periodo: 01/03/08 a 31/03/08    Data Emissão: 11/12/26", or "Data Emissão: ..." alone.
QString issueLine(const std::optional<ListingPeriod> &period, const QDate &today);

} // namespace PaymentListing

} // namespace valorama
