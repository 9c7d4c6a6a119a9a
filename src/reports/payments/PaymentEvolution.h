#pragma once

#include "data/FbAttachment.h"
#include "reports/Refusal.h"
#include "reports/ReportTable.h"
#include "reports/payments/PaymentOrders.h"
#include "reports/payments/PaymentStatusColumns.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace valorama {

class SqlConnection;

// A run's totals per day and payment method, by the rules of the totals themselves: the same
// orders, an order paid in two methods counted in both, an empty method as its own group. A
// period longer than 62 days goes by weeks from Monday, one longer than two years by months.
// Days, weeks and months without sales are there at zero. Kept in memory only.
struct PaymentEvolution
{
    enum class Step { Day, Week, Month };
    // What a day adds up: the payments' values, or the amounts paid of them (the paid report's).
    enum class Measure { Sold, Paid };

    Step step = Step::Day;
    QStringList methods; // the table's columns
    QList<QDate> buckets; // each one's first day (a week's Monday, a month's 1st)
    QList<QList<qint64>> cents; // [bucket][method]

    static Step stepFor(const QDate &start, const QDate &end);
    // Parameters: order type, start date, end date. Columns DATAPEDIDO, FORMAPAG, TOTAL.
    // types: how the suite stores the amounts paid's columns (the paid measure's).
    static QString statement(Measure measure = Measure::Sold, const PaymentStatusColumns::Types &types = {});
    // methods: the columns' order (the result grid's); a method only these rows have follows them.
    static PaymentEvolution read(SqlConnection &connection, const PaymentRun &run, const QStringList &methods,
                                 Measure measure = Measure::Sold, const PaymentStatusColumns::Types &types = {});
    // The same as a computation: a lost server, or a column of the amounts paid missing or
    // unreadable, is a refusal; other errors of the server are thrown.
    static Outcome<PaymentEvolution> compute(SqlConnection &connection, const PaymentRun &run,
                                             const QStringList &methods, Measure measure = Measure::Sold);
    // The same from the statement's rows.
    static PaymentEvolution fromRows(const PaymentRun &run, const QList<Row> &rows, const QStringList &methods);

    // "05/03/26" for a day or the Monday of a week, "03/2026" for a month.
    QString bucketLabel(int bucket) const;
    // "Dia", "Semana de" or "Mês": the title of the labels' column.
    QString stepTitle() const;
    // "dia", "semana" or "mês", as titles say it ("Evolução por dia").
    QString stepWord() const;
    qint64 bucketTotal(int bucket) const;
    // The table the view shows and the outputs render: the labels' column ("Dia", ...), one column
    // per method ("(sem forma)" for the empty one), "Total"; a row per bucket (a day or a week
    // as its date), then the bold total line. Empty without buckets.
    ReportTable table() const;
    static QString methodTitle(const QString &method);
    static QString amountText(qint64 cents);
    qint64 methodTotal(int method) const;
    qint64 total() const;
};

} // namespace valorama
