#pragma once

#include "data/Value.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace valorama {

// A report's rows as every renderer takes them: the paged listing (preview, printer, PDF, text,
// HTML), the CSV and the XLSX. Results build one; a grid on the screen gives the same table.
struct ReportTable
{
    struct Column
    {
        QString title; // as the grid heads it: the suite's leading space included
        bool numeric = false; // numbers stand right-aligned
        bool value = false; // numbers and dates: never cut on paper
    };

    struct Cell
    {
        // What the files make of the cell: a typed value (at the places its display format shows), a
        // text worked out by the program (a number when it reads as one), or a name that stays a
        // text whatever it looks like.
        enum class Kind { Value, Worked, Name };
        Kind kind = Kind::Worked;
        QString text; // as the grid shows it
        Value value = {};
        QString displayFormat = {};

        static Cell ofValue(const Value &value, const QString &text, const QString &displayFormat = {})
        {
            return Cell { Kind::Value, text, value, displayFormat };
        }
        // Money as the grids show it ("1234.50"), a number in the files.
        static Cell amount(const Decimal &value)
        {
            const QString format = QStringLiteral("0.00");
            return ofValue(Value { value }, value.format(format), format);
        }
        static Cell count(qint64 value) { return ofValue(Value { value }, QString::number(value)); }
        static Cell worked(const QString &text) { return Cell { Kind::Worked, text }; }
        static Cell name(const QString &text) { return Cell { Kind::Name, text }; }
    };

    QList<Column> columns;
    QList<QList<Cell>> rows;
    int trailingRows = 0; // the last rows are not the work table's (an earlier period's keys)
    QSet<int> boldRows; // rows of a table of its own shown in bold (its total line)
    QStringList totalRow; // the last line, one text per column; none when empty
    QString emptyText = QStringLiteral("Nenhum registro no período"); // in place of no rows

    QString text(int row, int column) const { return rows.value(row).value(column).text; }
};

} // namespace valorama
