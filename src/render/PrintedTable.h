#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace valorama {

// A printed listing as a table, for the outputs that keep it one (HTML): the heading's lines, the
// columns, every row's cells whole and the total line. The paged outputs draw the same table
// fitted to the paper.
struct PrintedTable
{
    struct Column
    {
        QString title;
        bool numeric = false; // right-aligned
    };

    QString storeLine; // above the title: the store's name and CNPJ
    QString title;
    // Under the title: the comparison, the period and the issue date, as printed.
    QStringList headingLines;
    QImage picture; // above the table (the evolution's chart); none by default
    QList<Column> columns;
    QList<QStringList> rows;
    QStringList totalRow; // none when empty
    QString emptyText; // in place of the rows when there are none
};

} // namespace valorama
