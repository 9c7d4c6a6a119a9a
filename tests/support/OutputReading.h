#pragma once

#include "render/OutputChoice.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QRectF>
#include <QStringList>

QT_BEGIN_NAMESPACE
class QAbstractButton;
QT_END_NAMESPACE

Q_DECLARE_METATYPE(valorama::OutputChoice::FileFormat)

namespace valorama::test {

// Saved outputs read back as lists of lines, so that a test compares them with what it expects
// line by line. A file that cannot be read gives one line saying why, which no expectation holds.
namespace OutputReading {

// Between the pages of the paged outputs (text, PDF, HTML).
inline const QString PageBreak = QStringLiteral("<page break>");
// In expected lines, the day the listing was printed on (see save).
inline const QString PrintDay = QStringLiteral("<print day>");

// Answers the output dialog with the file and format, clicks the button that prints and returns
// the day the output carries. When midnight passes during the save it saves again.
QDate save(QAbstractButton *printButton, OutputChoice::FileFormat format, const QString &fileName);

// The file read back as its format's reader does (below).
QStringList readBack(OutputChoice::FileFormat format, const QString &fileName);

// The text output: its lines with their trailing spaces, a page break for each form feed.
QStringList textLines(const QString &fileName);
// The PDF's lines, rebuilt from the box of each word as pdftotext finds it: a word's column is
// its distance from the page's leftmost word in widths of its own (fixed-pitch) characters.
// (pdftotext -layout guesses the gaps from an average width and moved columns by a space either
// way; the boxes place every word exactly.) Lines end at their last glyph: nothing marks
// trailing spaces on paper. Margins, fonts and heights are not compared.
QStringList pdfLines(const QString &fileName);
// The words of each page of a PDF as pdftotext -bbox finds them, in points from the page's top
// left corner. A file that cannot be read gives one page with one word saying why.
struct PdfWordBox
{
    QRectF box;
    QString text;
};
struct PdfPage
{
    double width = 0;
    double height = 0;
    QList<PdfWordBox> words;
};
QList<PdfPage> pdfWords(const QString &fileName);
// The HTML as a browser shows it, a line per block (tags dropped, entities read): the heading's
// paragraphs and title, then each table row with its cells joined by '|'; the text of a <pre>
// line by line. A page break between two sections (or <pre> pages).
QStringList htmlLines(const QString &fileName);
// The CSV as written: lines split at CR LF only, a byte order mark kept at the start of the first
// and the empty text after the last line end kept too, so that equal lists mean equal files.
QStringList csvLines(const QString &fileName);
// The first worksheet of an XLSX, one line per row: cells in their columns joined by '|', texts
// in double quotes, numbers as stored, cells without a value empty.
QStringList xlsxRows(const QString &fileName);

// What pdfLines can give back of the lines of a text output.
QStringList withoutTrailingSpaces(QStringList lines);

} // namespace OutputReading

} // namespace valorama::test
