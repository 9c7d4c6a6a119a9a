/*
 * Records a report's drawing calls instead of drawing them: each print becomes a text op
 * (position, text, copy of the current font) on the last page, and pictures go into the same
 * page's image list. Positions are in report units, and every width and line height comes from Qt
 * font metrics taken on a 72-dot-per-inch image and scaled by the layout's units per inch. The
 * cursor (m_x, m_y) and the current font are shared state: print, printLeft and newLine move the
 * cursor, and later measurements use whatever font was set last. pageLines turns a recorded page
 * back into plain text lines for the text and HTML outputs.
 */
#include "render/ReportDocument.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QMap>

#include <algorithm>

namespace valorama {

namespace {

// Font metrics measured on a device of 72 dots per inch, so that one dot is one point.
const QImage &pointDevice()
{
    // Built once on first use and shared by every measurement; a one-pixel image is enough because
    // only its resolution matters.
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        // 72 / 0.0254 is about 2834.6 dots per meter, rounded to 2835, so the image reports 72
        // dots per inch on both axes.
        img.setDotsPerMeterX(int(72 / 0.0254 + 0.5));
        img.setDotsPerMeterY(int(72 / 0.0254 + 0.5));
        return img;
    }();
    return device;
}

// The suite's fixed-width fonts, and the misspelt names its settings offer, become the
// fixed-width fonts this system has; the columns line up only with such fonts.
void installFontSubstitutions()
{
    // The static's initialiser runs only once per process, so the substitutions are registered
    // once however many fonts are built.
    static const bool done = [] {
        const QStringList mono = { QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                                   QStringLiteral("Courier New"), QStringLiteral("monospace") };
        // Both the misspelt and the correctly spelt names get the same fallback list, tried in its
        // order.
        for (const char *name : { "Lucida Console", "Courrier New", "Courrier", "Courier New", "Courier" })
            QFont::insertSubstitutions(QString::fromLatin1(name), mono);
        QFont::insertSubstitutions(QStringLiteral("Arial"),
                                   { QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans") });
        QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                                   { QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif") });
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace

QFont ReportDocument::qfont(const ReportFont &f)
{
    installFontSubstitutions();
    QFont font(f.name);
    font.setPointSizeF(f.points);
    font.setBold(f.bold);
    font.setUnderline(f.underline);
    // When the named family is missing, the TypeWriter hint steers Qt towards a fixed-pitch face,
    // which the column alignment needs.
    font.setStyleHint(QFont::TypeWriter, QFont::PreferMatch);
    return font;
}

ReportDocument::ReportDocument(const ReportLayout &layout) : m_layout(layout)
{
    // The document always holds at least one page, so add can append to the last page before any
    // newPage.
    m_pages.append(ReportPage {});
    m_font.name = QStringLiteral("Lucida Console");
    m_x = m_layout.leftMargin * m_layout.unitsPerInch;
    // The cursor starts at the first baseline: left margin, and the top margin plus one line of
    // the default font (10 points, not bold or underlined).
    m_y = m_layout.topMargin * m_layout.unitsPerInch + lineHeight();
}

double ReportDocument::lineHeightOf(const ReportFont &font, double unitsPerInch)
{
    const QFontMetricsF fm(qfont(font), &pointDevice());
    // lineSpacing is in points on the 72-dpi device; dividing by 72 gives inches. Example: 12
    // points of spacing at 1.77 units per inch is 12 / 72 × 1.77 = 0.295 units.
    return fm.lineSpacing() / 72.0 * unitsPerInch;
}

double ReportDocument::textWidthOf(const ReportFont &font, const QString &text, double unitsPerInch)
{
    const QFontMetricsF fm(qfont(font), &pointDevice());
    return fm.horizontalAdvance(text) / 72.0 * unitsPerInch;
}

double ReportDocument::descentOf(const ReportFont &font, double unitsPerInch)
{
    const QFontMetricsF fm(qfont(font), &pointDevice());
    return fm.descent() / 72.0 * unitsPerInch;
}

double ReportDocument::lineHeight() const
{
    return lineHeightOf(m_font, m_layout.unitsPerInch);
}

double ReportDocument::descent() const
{
    return descentOf(m_font, m_layout.unitsPerInch);
}

double ReportDocument::textWidth(const QString &text) const
{
    return textWidthOf(m_font, text, m_layout.unitsPerInch);
}

QPointF ReportDocument::position() const
{
    return { m_x, m_y };
}

QRectF ReportDocument::pageArea() const
{
    // With the default A4 paper (about 8.27 × 11.69 inches) the right edge is (8.27 − 0.25) × 1.77
    // ≈ 14.2 units.
    const QSizeF paper = m_layout.pageSize.size(QPageSize::Inch);
    const double u = m_layout.unitsPerInch;
    return QRectF(QPointF(m_layout.leftMargin * u, m_layout.topMargin * u),
                  QPointF((paper.width() - m_layout.rightMargin) * u, (paper.height() - m_layout.bottomMargin) * u));
}

void ReportDocument::describeTable(const PrintedTable &table)
{
    // The table is only kept for the HTML output; nothing is added to the pages.
    m_tables.append(table);
}

void ReportDocument::setFont(const QString &name, double points)
{
    m_font.name = name;
    m_font.points = points;
}

void ReportDocument::setUnderline(bool on)
{
    m_font.underline = on;
}

void ReportDocument::setBold(bool on)
{
    m_font.bold = on;
}

void ReportDocument::gotoXY(double x, double y)
{
    m_x = x;
    m_y = y;
}

void ReportDocument::add(double x, const QString &text)
{
    // Stamped at the current baseline with a copy of the current font, so later font changes do
    // not alter text already recorded.
    m_pages.last().ops.append({ x, m_y, text, m_font });
    // The cursor moves past the text, so a following print() continues on the same line; printLeft
    // moves it too.
    m_x = x + textWidth(text);
}

void ReportDocument::print(const QString &text)
{
    add(m_x, text);
}

void ReportDocument::printLeft(const QString &text, double x)
{
    add(x, text);
}

void ReportDocument::newLine()
{
    // Uses the font current at the time of the call, so changing the font before newLine changes
    // the spacing.
    m_y += lineHeight();
    m_x = m_layout.leftMargin * m_layout.unitsPerInch;
}

void ReportDocument::drawImage(const QRectF &area, const QImage &image)
{
    m_pages.last().images.append({ area, image });
}

void ReportDocument::newPage()
{
    m_pages.append(ReportPage {});
    // home measures with the current font, so the new page's first baseline depends on the font
    // set before newPage.
    home();
}

void ReportDocument::home()
{
    m_x = m_layout.leftMargin * m_layout.unitsPerInch;
    m_y = m_layout.topMargin * m_layout.unitsPerInch + lineHeight();
}

// page must be an index into pages(); nothing checks it.
QStringList ReportDocument::pageLines(int page) const
{
    // Rounding the baseline to millionths lets texts whose y differs only by floating-point noise
    // share a line; the map's ascending keys give the lines top to bottom. Baselines with no text
    // produce no line.
    QMap<qint64, QList<const ReportTextOp *>> lines; // keyed by baseline in micro-units
    for (const ReportTextOp &op : m_pages[page].ops)
        lines[qint64(op.y * 1e6 + 0.5)].append(&op);
    auto advance = [this](const ReportTextOp &op, const QString &text) {
        return textWidthOf(op.font, text, m_layout.unitsPerInch);
    };
    QStringList out;
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        QList<const ReportTextOp *> ops = it.value();
        // A stable sort keeps texts placed at the same x in the order they were recorded.
        std::stable_sort(ops.begin(), ops.end(), [](auto *a, auto *b) { return a->x < b->x; });
        QString line;
        const ReportTextOp *previous = nullptr;
        for (const ReportTextOp *op : ops) {
            // A text placed further along (a page number at the right edge) keeps its distance.
            if (previous) {
                // Measured with each text's own font, from where the previous text ended;
                // overlapping texts give a negative gap and are joined directly.
                const double gap = op->x - (previous->x + advance(*previous, previous->text));
                const double space = advance(*op, QStringLiteral(" "));
                // A gap of more than half a space becomes whole spaces. Example: a gap of 2.6
                // spaces gives 3 spaces, and a gap of 0.4 spaces gives none.
                if (space > 0 && gap > space / 2)
                    line += QString(qRound(gap / space), QLatin1Char(' '));
            }
            line += op->text;
            previous = op;
        }
        out << line;
    }
    return out;
}

} // namespace valorama
