#pragma once

#include "reports/ReportHeading.h"
#include "reports/ReportTable.h"
#include "reports/payments/ListingSettings.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <optional>

namespace valorama {

class ReportCanvas;

struct ListingPeriod
{
    QDate start;
    QDate end;
};

// The fixed-column listing of a report's table, drawn page by page on a report canvas.
namespace ListingRenderer {

// Draws all pages. Reads the settings first (a setting that is not a number throws with the
// conversion message before anything is drawn); the period comes from storedPeriod on every
// page. Every page carries the store and "Página N de M"
// above the title; long texts are cut with "…" so that no column reaches past the paper's
// margin, values never; the total line follows the rows under a rule.
// numberFormats: per column, an empty entry leaving the cell as it is.
void PrintGridListing(ReportCanvas &canvas, const ReportTable &table, const QStringList &numberFormats,
                      const ListingSettingsTexts &texts, const ReportHeading &heading,
                      const std::function<std::optional<ListingPeriod>()> &storedPeriod);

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

} // namespace ListingRenderer

} // namespace valorama
