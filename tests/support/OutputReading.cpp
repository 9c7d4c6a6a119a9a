/*
 * Turns saved outputs back into lists of lines that tests compare with expected ones. save answers
 * the print dialog with a file and format through the print-job chooser, and readBack dispatches
 * to one reader per format. The readers rely on the external tools pdftotext and unzip for PDF and
 * XLSX, on Qt's XML reader for their XML, and on regular expressions for HTML. Every failure to
 * read becomes a single "cannot read" line, so it can never equal an expectation.
 */
#include "OutputReading.h"

#include "platform/printing/PrintJob.h"

#include <QAbstractButton>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>

namespace valorama::test {

namespace {

QStringList cannotRead(const QString &fileName, const QString &why)
{
    return { QStringLiteral("cannot read %1: %2").arg(fileName, why) };
}

// The standard output of a tool; false and why when it failed.
bool runTool(const QString &program, const QStringList &arguments, QByteArray *output, QString *why)
{
    // A run fails on a start error, a timeout of 60 s, a crash or a non-zero exit code; why then
    // holds the command line and either the start error or the tool's standard error.
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        *why = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ")
            + (tool.error() == QProcess::FailedToStart ? tool.errorString()
                                                       : QString::fromLocal8Bit(tool.readAllStandardError()).trimmed());
        return false;
    }
    *output = tool.readAllStandardOutput();
    return true;
}

bool readFile(const QString &fileName, QByteArray *bytes, QString *why)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        *why = f.errorString();
        return false;
    }
    *bytes = f.readAll();
    return true;
}

// UTF-8 as written: a byte order mark stays a character (U+FEFF), bytes that are not UTF-8 read
// as U+FFFD; no expected line holds either by chance.
QString utf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

// A word's box in points; middle is the vertical centre used to group words into lines.
struct PdfWord
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    QString text;
    double middle() const { return (top + bottom) / 2; }
};

// One page's words as lines of text: top to bottom, each word at its column.
QStringList pageText(QList<PdfWord> words)
{
    if (words.isEmpty())
        return {};
    // Columns are measured from the leftmost word on the page, so the page margin adds no leading
    // spaces.
    const double pageLeft
        = std::min_element(words.cbegin(), words.cend(), [](auto &a, auto &b) { return a.left < b.left; })->left;
    std::stable_sort(words.begin(), words.end(), [](auto &a, auto &b) { return a.middle() < b.middle(); });
    QList<QList<PdfWord>> lines;
    for (const PdfWord &w : words) {
        // A word starts a new line when its middle lies below the bottom of the current line's
        // first word. Example: that word spans 100 to 110, so a word with middle 108 joins the
        // line and one with middle 111 opens the next.
        if (lines.isEmpty() || w.middle() > lines.last().first().bottom)
            lines.append(QList<PdfWord>());
        lines.last().append(w);
    }
    QStringList out;
    for (QList<PdfWord> &line : lines) {
        std::stable_sort(line.begin(), line.end(), [](auto &a, auto &b) { return a.left < b.left; });
        QString text;
        for (const PdfWord &w : line) {
            // Rounding absorbs the drawn font's size in whole device pixels, a fraction of a
            // percent off the size the columns were laid out with.
            const double advance = (w.right - w.left) / double(w.text.size());
            const int column = qRound((w.left - pageLeft) / advance);
            // leftJustified only pads and never truncates, so a word whose column falls inside
            // earlier text is appended straight after it.
            text = text.leftJustified(column, QLatin1Char(' ')) + w.text;
        }
        out << text;
    }
    return out;
}

QString decodeEntities(const QString &text)
{
    // Matches hexadecimal (&#x41;), decimal (&#65;) and named (&amp;) forms.
    static const QRegularExpression entity(QStringLiteral("&(#[xX][0-9a-fA-F]+|#[0-9]+|[a-zA-Z]+);"));
    static const QMap<QString, QString> named { { QStringLiteral("lt"), QStringLiteral("<") },
                                                { QStringLiteral("gt"), QStringLiteral(">") },
                                                { QStringLiteral("amp"), QStringLiteral("&") },
                                                { QStringLiteral("quot"), QStringLiteral("\"") },
                                                { QStringLiteral("apos"), QStringLiteral("'") } };
    QString out;
    qsizetype from = 0;
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(from, m.capturedStart() - from);
        const QString name = m.captured(1);
        bool ok = false;
        char32_t code = 0;
        // A number that fails to convert leaves ok false; the "#..." name then misses the named
        // map and the entity stays as written, as do names such as nbsp that are not in the map.
        if (name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive))
            code = name.mid(2).toUInt(&ok, 16);
        else if (name.startsWith(QLatin1Char('#')))
            code = name.mid(1).toUInt(&ok, 10);
        if (ok)
            out += QString::fromUcs4(&code, 1);
        else
            out += named.value(name, m.captured(0)); // unknown: shown as written
        // The text between matches is copied unchanged, and the rest is added after the loop.
        from = m.capturedEnd();
    }
    return out + text.mid(from);
}

// "BC" -> 54: the column index of a cell reference, from 0.
int columnOf(const QString &reference)
{
    // Letters are read as base 26 with A as 1: "BC" gives 2 × 26 + 3 = 55, minus 1 = 54. Reading
    // stops at the first digit, so "BC7" also gives 54; an empty reference gives -1.
    int column = 0;
    for (const QChar c : reference) {
        if (!c.isLetter())
            break;
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return column - 1;
}

} // namespace

// The chooser answers the print dialog without showing it. The previous chooser is restored
// afterwards, so nested uses are kept.
QDate OutputReading::save(QAbstractButton *printButton, OutputChoice::FileFormat format, const QString &fileName)
{
    const PrintJob::Chooser previous = PrintJob::setChooser([=](const PrintJob &) {
        OutputChoice c;
        c.destination = OutputChoice::Destination::File;
        c.format = format;
        c.fileName = fileName;
        return std::optional<OutputChoice>(c);
    });
    QDate day;
    // The day is read before the click and compared after it, so the returned day is the one the
    // whole save ran on.
    do {
        day = QDate::currentDate();
        QFile::remove(fileName); // never read an earlier save
        QTest::mouseClick(printButton, Qt::LeftButton);
    } while (day != QDate::currentDate());
    PrintJob::setChooser(previous);
    return day;
}

QStringList OutputReading::readBack(OutputChoice::FileFormat format, const QString &fileName)
{
    switch (format) {
    case OutputChoice::FileFormat::Text:
        return textLines(fileName);
    case OutputChoice::FileFormat::Pdf:
        return pdfLines(fileName);
    case OutputChoice::FileFormat::Html:
        return htmlLines(fileName);
    case OutputChoice::FileFormat::Csv:
        return csvLines(fileName);
    case OutputChoice::FileFormat::Xlsx:
        return xlsxRows(fileName);
    }
    // Reached only for a value outside the enumeration; an empty list equals no expectation that
    // has lines.
    return {};
}

QStringList OutputReading::textLines(const QString &fileName)
{
    QByteArray bytes;
    QString why;
    if (!readFile(fileName, &bytes, &why))
        return cannotRead(fileName, why);
    const QString text = utf8(bytes);
    QStringList lines = text.split(QLatin1Char('\n'));
    // Splitting a text that ends in a line end leaves an empty last piece; without a final line
    // end the last piece is real text, which is added back below.
    lines.removeLast(); // the text after the last line end
    QStringList out;
    for (QString line : std::as_const(lines)) {
        // Each leading form feed gives one page break, so two form feeds give two. A CR before a
        // line end stays in the line.
        while (line.startsWith(QLatin1Char('\f'))) {
            out << PageBreak;
            line.remove(0, 1);
        }
        out << line;
    }
    if (!text.endsWith(QLatin1Char('\n')))
        out << text.section(QLatin1Char('\n'), -1) << QStringLiteral("<no line end at the end>");
    return out;
}

QList<OutputReading::PdfPage> OutputReading::pdfWords(const QString &fileName)
{
    QByteArray boxes;
    QString why;
    // The failure page has width 0 and one word with a null box, which is the shape pdfLines looks
    // for.
    auto failed = [&fileName](const QString &reason) {
        PdfPage page;
        page.words.append(PdfWordBox { {}, cannotRead(fileName, reason).join(QString()) });
        return QList<PdfPage> { page };
    };
    if (!runTool(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), fileName, QStringLiteral("-") }, &boxes, &why))
        return failed(why);
    QList<PdfPage> pages;
    QXmlStreamReader xml(boxes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        // Words found before any page element are ignored; readElementText also consumes the
        // word's end tag.
        if (xml.name() == u"page") {
            pages.append(PdfPage {
                a.value(QLatin1String("width")).toDouble(), a.value(QLatin1String("height")).toDouble(), {} });
        } else if (xml.name() == u"word" && !pages.isEmpty()) {
            const QRectF box(
                QPointF(a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble()),
                QPointF(a.value(QLatin1String("xMax")).toDouble(), a.value(QLatin1String("yMax")).toDouble()));
            const QString text = xml.readElementText();
            if (!text.isEmpty())
                pages.last().words.append(PdfWordBox { box, text });
        }
    }
    // An XML error discards every page already read.
    if (xml.hasError())
        return failed(QStringLiteral("pdftotext -bbox gave no XHTML: ") + xml.errorString());
    return pages;
}

QStringList OutputReading::pdfLines(const QString &fileName)
{
    QStringList out;
    for (const PdfPage &page : pdfWords(fileName)) {
        if (page.width == 0 && page.words.size() == 1 && page.words[0].box.isNull())
            return { page.words[0].text }; // could not be read
        QList<PdfWord> words;
        for (const PdfWordBox &w : page.words)
            words.append(PdfWord { w.box.left(), w.box.top(), w.box.right(), w.box.bottom(), w.text });
        // A break is added before every page except the first one with text; a page without words
        // adds nothing, so no break is put before the page after it.
        if (!out.isEmpty())
            out << PageBreak;
        out << pageText(words);
    }
    return out;
}

QStringList OutputReading::htmlLines(const QString &fileName)
{
    QByteArray bytes;
    QString why;
    if (!readFile(fileName, &bytes, &why))
        return cannotRead(fileName, why);
    // Without a declared charset a browser falls back to Windows-1252; Latin-1 loses the same accents.
    static const QRegularExpression charset(QStringLiteral("<meta\\s+charset=\"?utf-8\"?\\s*/?>"),
                                            QRegularExpression::CaseInsensitiveOption);
    // The charset tag is ASCII, so searching the Latin-1 view finds it whatever the real encoding
    // is.
    const QString latin1 = QString::fromLatin1(bytes);
    const QString html = charset.match(latin1).hasMatch() ? utf8(bytes) : latin1;
    // The back-reference makes each block end at its own closing tag; a bare section opening tag
    // leaves the first group empty and marks a page.
    static const QRegularExpression block(QStringLiteral("<(pre|p|h1|tr)\\b[^>]*>(.*?)</\\1\\s*>|<section\\b[^>]*>"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(QStringLiteral("<t[hd]\\b[^>]*>(.*?)</t[hd]\\s*>"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    auto text = [](QString t) {
        t.remove(tag);
        return decodeEntities(t);
    };
    QStringList out;
    bool started = false; // a page (section or <pre>) has begun
    for (auto it = block.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString kind = m.captured(1).toLower();
        // A section adds no line itself; a pre both starts a page and gives its text line by line.
        if (kind.isEmpty() || kind == u"pre") { // a new page
            if (started)
                out << PageBreak;
            started = true;
            if (kind.isEmpty())
                continue;
            QString t = text(m.captured(2));
            if (t.startsWith(QLatin1Char('\n'))) // a browser skips a line end right after <pre>
                t.remove(0, 1);
            // A final line end is dropped so that it does not add an empty line.
            if (t.endsWith(QLatin1Char('\n')))
                t.chop(1);
            out << t.split(QLatin1Char('\n'));
        } else if (kind == u"tr") {
            QStringList cells;
            for (auto c = cell.globalMatch(m.captured(2)); c.hasNext();)
                cells << text(c.next().captured(1));
            out << cells.join(QLatin1Char('|'));
        } else {
            const QString t = text(m.captured(2));
            if (!t.isEmpty()) // a picture's paragraph holds no text
                out << t;
        }
    }
    // A file with no recognised block gives the single "cannot read" line.
    if (out.isEmpty())
        return cannotRead(fileName, QStringLiteral("no table or <pre> page in it"));
    return out;
}

QStringList OutputReading::csvLines(const QString &fileName)
{
    QByteArray bytes;
    QString why;
    if (!readFile(fileName, &bytes, &why))
        return cannotRead(fileName, why);
    // A lone LF stays inside its line, and a file ending in CR LF gives an empty last entry.
    return utf8(bytes).split(QStringLiteral("\r\n"));
}

QStringList OutputReading::xlsxRows(const QString &fileName)
{
    QByteArray sheet;
    QString why;
    if (!runTool(QStringLiteral("unzip"),
                 { QStringLiteral("-p"), fileName, QStringLiteral("xl/worksheets/sheet1.xml") }, &sheet, &why))
        return cannotRead(fileName, why);
    QStringList shared;
    QByteArray sst;
    // The shared strings are optional: if unzip fails, the list stays empty and any cell of type s
    // shows as a missing shared string.
    if (runTool(QStringLiteral("unzip"), { QStringLiteral("-p"), fileName, QStringLiteral("xl/sharedStrings.xml") },
                &sst, &why)) {
        QXmlStreamReader xml(sst);
        while (!xml.atEnd()) {
            xml.readNext();
            // Each si opens an entry, and every t inside it is appended, so rich-text runs join
            // into one string.
            if (xml.isStartElement() && xml.name() == u"si")
                shared.append(QString());
            else if (xml.isStartElement() && xml.name() == u"t" && !shared.isEmpty())
                shared.last() += xml.readElementText();
        }
        if (xml.hasError())
            return cannotRead(fileName, QStringLiteral("xl/sharedStrings.xml: ") + xml.errorString());
    }

    QMap<int, QMap<int, QString>> cells; // row, column (from 0) -> cell as the line shows it
    QXmlStreamReader xml(sheet);
    int row = -1;
    int column = -1;
    QString type;
    QString value;
    bool inlineText = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"row") {
                // Row numbers in the sheet start at 1. Touching the entry keeps a row that has no
                // cells.
                row = xml.attributes().value(QLatin1String("r")).toInt() - 1;
                cells[row];
            } else if (xml.name() == u"c") {
                // Each cell starts with no value and no inline text, so nothing carries over from
                // the previous cell.
                column = columnOf(xml.attributes().value(QLatin1String("r")).toString());
                type = xml.attributes().value(QLatin1String("t")).toString();
                value.clear();
                inlineText = false;
            } else if (xml.name() == u"v") {
                value = xml.readElementText();
            } else if (xml.name() == u"is") {
                inlineText = true;
            } else if (xml.name() == u"t" && inlineText) {
                value += xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == u"c") {
            QString shown = value; // a number as stored, or nothing
            if (type == u"s") {
                bool ok = false;
                const int index = value.toInt(&ok);
                shown = ok && index >= 0 && index < shared.size() ? QLatin1Char('"') + shared[index] + QLatin1Char('"')
                                                                  : QStringLiteral("<no shared string %1>").arg(value);
            } else if (type == u"str" || type == u"inlineStr") {
                shown = QLatin1Char('"') + value + QLatin1Char('"');
            } else if (!type.isEmpty() && type != u"n") {
                shown = type + QLatin1Char(':') + value;
            }
            cells[row][column] = shown;
        }
    }
    if (xml.hasError())
        return cannotRead(fileName, QStringLiteral("xl/worksheets/sheet1.xml: ") + xml.errorString());
    QStringList out;
    for (auto r = cells.cbegin(); r != cells.cend(); ++r) {
        // Skipped rows become empty lines: after a first row 0, a row 3 adds two empty lines
        // before its own.
        while (out.size() < r.key())
            out << QString(); // a row without cells
        QStringList line;
        for (auto c = r->cbegin(); c != r->cend(); ++c) {
            // Skipped columns become empty cells: a row whose only cell is in column C gives "||"
            // followed by that value.
            while (line.size() < c.key())
                line << QString();
            line << c.value();
        }
        out << line.join(QLatin1Char('|'));
    }
    return out;
}

QStringList OutputReading::withoutTrailingSpaces(QStringList lines)
{
    // Only spaces are removed; tabs and other blanks stay.
    for (QString &line : lines) {
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
    }
    return lines;
}

} // namespace valorama::test
