#pragma once

#include "data/DataSetTableModel.h"
#include "platform/printing/ReportHeading.h"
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
    // The last line, under a rule, one text per column; none when empty.
    QStringList totalRow = {};
    // Printed in place of the rows when there are none.
    QString emptyText = QStringLiteral("Nenhum registro no período");
};

// The fixed-column listing of a grid, drawn page by page on a report canvas.
namespace PaymentListing {

// The print command of the result view: sets up the job with the panel's layout and starts it
// over the grid's rows; its dialogs belong to parent. heading: the report's title, store,
// period (by default the stored one) and comparison. totalRow ends the listing and the grid's
// rows saved as CSV or XLSX. Throws when the store's name cannot be read, before anything is
// printed.
void PrintPaymentListing(const ParameterPanel &panel, DBGrid &grid, QWidget *parent, const ReportHeading &heading,
                         const QStringList &totalRow);
// The same job over any grid and its rows: heading as above (the store's name is read from its
// CNPJ when it has none), totalRow the listing's last line and the files' (none when empty),
// emptyText what a listing without rows says, numberFormats per column.
void PrintListing(const ParameterPanel &panel, DBGrid &grid, ClientDataSet &rows, const ReportHeading &heading,
                  const QStringList &totalRow, const QString &emptyText, QWidget *parent,
                  const QStringList &numberFormats = {});
// The form before headings: a title, no store, the period its heading names (by default the
// payment report's stored one); exportTotalRow ends the paper listing and the files.
void PrintListing(const ParameterPanel &panel, DBGrid &grid, ClientDataSet &rows, const QString &title,
                  const QStringList &numberFormats, const QStringList &exportTotalRow, QWidget *parent,
                  std::optional<ListingPeriod> period = std::nullopt);

// Draws all pages. Reads the settings first (a setting that is not a number throws with the
// conversion message before anything is drawn); the period comes from storedPeriod on every
// page. Moves the dataset to its last row. Every page carries the store and "Página N de M"
// above the title; long texts are cut with "…" so that no column reaches past the paper's
// margin, values never; the total line follows the rows under a rule.
void PrintGridListing(ReportCanvas &canvas, const GridListingSource &grid, const ListingSettingsTexts &texts,
                      const ReportHeading &heading, const std::function<std::optional<ListingPeriod>()> &storedPeriod);

// "Período: 01/03/08 a 31/03/08    Data Emissão: 11/12/26", or "Data Emissão: ..." alone.
QString issueLine(const std::optional<ListingPeriod> &period, const QDate &today);
// "Farmácia Teste    CNPJ: 12.345.678/0001-90"; the CNPJ alone for a store without a name;
// empty without a store.
QString storeLine(const ReportHeading &heading);
// "Página 2 de 5".
QString pageText(int page, int pages);
// The title, followed by the comparison in brackets when there is one.
QString titleText(const ReportHeading &heading);

// The page's top line, above the title in the top margin: the store at the left, the page number
// at the right margin. Leaves the font as the body's.
void printTopLine(ReportCanvas &canvas, const ListingSettings &settings, const QString &store, int page, int pages,
                  double titleBaseline, double titleLineHeight);
// A page's title lines in the title font from the page's first line, then its top line (store
// and page number). Leaves the font as the body's.
void printTitleBlock(ReportCanvas &canvas, const ListingSettings &settings, const QStringList &titleLines,
                     const QString &store, int page, int pages, double titleLineHeight);
// Lines of at most width (as measure gives it) from the text, broken between words; a word
// wider than the line is cut with "…". A text that fits is one line, unchanged.
QStringList wrapped(const QString &text, double width, const std::function<double(const QString &)> &measure);
// The text, cut with "…" when wider than width.
QString elided(const QString &text, double width, const std::function<double(const QString &)> &measure);

} // namespace PaymentListing

} // namespace valorama
