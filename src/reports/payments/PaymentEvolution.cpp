/*
 * Turns a run's payments into a grid of cents per time bucket and payment method, then into the
 * report table. statement builds the grouped query and read runs it with the run's order type and
 * dates. fromRows then lays out every bucket of the period before adding each row's sum to its
 * cell. compute wraps read, going through PaymentStatusColumns::reading for the paid measure and
 * turning a lost connection into a refusal. The totals, the labels and table all read the finished
 * grid.
 */
#include "reports/payments/PaymentEvolution.h"

#include "core/Formats.h"
#include "data/DatabaseError.h"
#include "data/SqlConnection.h"
#include "data/ValueText.h"
#include "reports/ComparisonRows.h"
#include "reports/payments/PaymentStatusReport.h"
#include "reports/payments/PaymentTotals.h"

#include <QHash>

namespace valorama {

namespace {

// Maps a day to its bucket's first day: a Sunday (dayOfWeek 7) moves back 6 days to its Monday,
// and a 15th moves to the 1st of its month.
QDate bucketOf(PaymentEvolution::Step step, const QDate &day)
{
    switch (step) {
    case PaymentEvolution::Step::Day:
        return day;
    case PaymentEvolution::Step::Week:
        return day.addDays(1 - day.dayOfWeek()); // Monday is day 1
    case PaymentEvolution::Step::Month:
        return QDate(day.year(), day.month(), 1);
    }
    return day;
}

QDate nextBucket(PaymentEvolution::Step step, const QDate &first)
{
    switch (step) {
    case PaymentEvolution::Step::Day:
        return first.addDays(1);
    case PaymentEvolution::Step::Week:
        return first.addDays(7);
    case PaymentEvolution::Step::Month:
        return first.addMonths(1);
    }
    return first.addDays(1);
}

} // namespace

// A period ending at or past start plus two years goes by months, so exactly two years already
// counts. Otherwise it goes by weeks when its inclusive length exceeds 62 days: daysTo 61 gives 62
// days and stays daily, while 62 gives 63 and goes weekly.
PaymentEvolution::Step PaymentEvolution::stepFor(const QDate &start, const QDate &end)
{
    if (end >= start.addYears(2)) // longer than two years
        return Step::Month;
    if (start.daysTo(end) + 1 > 62)
        return Step::Week;
    return Step::Day;
}

QString PaymentEvolution::statement(Measure measure, const PaymentStatusColumns::Types &types)
{
    // The totals' own payments grouped by day as well: the same join (and its plan) and filters.
    const QString sum = measure == Measure::Paid ? PaymentStatusReport::paidExpression(PaymentStatusKind::Paid, types)
                                                 : QStringLiteral("PAGPEDID.VALOR");
    // The summed value is either the paid expression for the given column types or the raw payment
    // value. Rows come grouped by order date and method.
    return QStringLiteral("SELECT PEDIDOS.DATAPEDIDO, PAGPEDID.FORMAPAG, SUM(") + sum + QStringLiteral(") as TOTAL ")
        + PaymentTotals::paymentsOfPeriod() + QStringLiteral("GROUP BY PEDIDOS.DATAPEDIDO, PAGPEDID.FORMAPAG");
}

PaymentEvolution PaymentEvolution::read(SqlConnection &connection, const PaymentRun &run, const QStringList &methods,
                                        Measure measure, const PaymentStatusColumns::Types &types)
{
    // The parameters are bound in this order: order type, start, end.
    const ResultTable result = connection.query(statement(measure, types), { run.orderType, run.start, run.end });
    return fromRows(run, result.rows, methods);
}

PaymentEvolution PaymentEvolution::fromRows(const PaymentRun &run, const QList<Row> &rows, const QStringList &methods)
{
    PaymentEvolution e;
    e.step = stepFor(run.start, run.end);
    e.methods = methods;
    QHash<QDate, int> bucketIndex;
    // Buckets run from the one holding run.start up to run.end inclusive, so the first week or
    // month may begin before the start: a run starting on a Wednesday opens with the Monday two
    // days earlier.
    for (QDate b = bucketOf(e.step, run.start); b <= run.end; b = nextBucket(e.step, b)) {
        bucketIndex.insert(b, int(e.buckets.size()));
        e.buckets << b;
    }
    // The grid is zero-filled for every bucket and given method, so buckets and methods without
    // rows still show 0.
    e.cents = QList<QList<qint64>>(e.buckets.size(), QList<qint64>(methods.size(), 0));
    QHash<QString, int> column; // a method's key to its column
    // Walking backwards, an earlier index overwrites a later one under the same key.
    for (int i = int(methods.size()) - 1; i >= 0; --i)
        column.insert(ComparisonRows::keyText(methods[i]), i); // the first of a key wins
    for (const Row &row : rows) {
        const Value dateValue = row.value(0);
        const auto *day = std::get_if<QDate>(&dateValue);
        if (!day)
            continue; // an order without a date is outside every period
        // The server groups a method with its trailing blanks and without as one: so do we.
        const QString method = ComparisonRows::keyText(valueToText(row.value(1)));
        // A key not among the given methods becomes a new last column, named by its key text.
        // Every bucket's list grows by one zero, so the grid stays rectangular.
        int m = column.value(method, -1);
        if (m < 0) {
            m = int(e.methods.size());
            column.insert(method, m);
            e.methods << method;
            for (auto &bucket : e.cents)
                bucket << 0;
        }
        const Value total = row.value(2);
        const auto *sum = std::get_if<Decimal>(&total);
        const int b = bucketIndex.value(bucketOf(e.step, *day), -1);
        // A row whose total is not a Decimal, or whose day falls outside the buckets, adds
        // nothing, though its method may just have gained a column. The sum is rescaled to 2
        // places, so its units are cents.
        if (sum && b >= 0)
            e.cents[b][m] += sum->rescaled(2).value_or(Decimal {}).units;
    }
    return e;
}

QString PaymentEvolution::bucketLabel(int bucket) const
{
    // value() gives a null QDate for an index out of range.
    const QDate first = buckets.value(bucket);
    if (step == Step::Month)
        return first.toString(QStringLiteral("MM/yyyy"));
    return Formats::date(first);
}

QString PaymentEvolution::stepTitle() const
{
    switch (step) {
    case Step::Day:
        return QStringLiteral("Dia");
    case Step::Week:
        return QStringLiteral("Semana de");
    case Step::Month:
        return QStringLiteral("Mês");
    }
    return {};
}

QString PaymentEvolution::stepWord() const
{
    switch (step) {
    case Step::Day:
        return QStringLiteral("dia");
    case Step::Week:
        return QStringLiteral("semana");
    case Step::Month:
        return QStringLiteral("mês");
    }
    return {};
}

qint64 PaymentEvolution::bucketTotal(int bucket) const
{
    qint64 sum = 0;
    // value() gives an empty list for an index out of range, so the total is then 0.
    for (qint64 c : cents.value(bucket))
        sum += c;
    return sum;
}

qint64 PaymentEvolution::methodTotal(int method) const
{
    qint64 sum = 0;
    // A method index past a bucket's length counts as 0.
    for (const auto &bucket : cents)
        sum += bucket.value(method);
    return sum;
}

qint64 PaymentEvolution::total() const
{
    qint64 sum = 0;
    for (int b = 0; b < buckets.size(); ++b)
        sum += bucketTotal(b);
    return sum;
}

Outcome<PaymentEvolution> PaymentEvolution::compute(SqlConnection &connection, const PaymentRun &run,
                                                    const QStringList &methods, Measure measure)
{
    try {
        // Sold reads directly with the default column types; Paid goes through reading, which
        // hands the types to the lambda's read.
        if (measure == Measure::Sold)
            return read(connection, run, methods);
        return PaymentStatusColumns::reading<PaymentEvolution>(
            connection, PaymentStatusReport::columnsRead(PaymentStatusKind::Paid), { run },
            PaymentStatusResult::reportTitle(PaymentStatusKind::Paid),
            [&](const PaymentStatusColumns::Types &types) { return read(connection, run, methods, measure, types); });
    } catch (const DatabaseError &e) {
        // Only a lost connection becomes a refusal, carrying the server's message; any other
        // DatabaseError propagates.
        if (!e.isConnectionLost())
            throw;
        return Refusal { Refusal::Kind::ServerLost, connectionLostSentence(), e.message() };
    }
}

QString PaymentEvolution::methodTitle(const QString &method)
{
    return method.isEmpty() ? QStringLiteral("(sem forma)") : method;
}

QString PaymentEvolution::amountText(qint64 cents)
{
    // The cents become units at scale 2: 12345 formats as "123.45".
    return Decimal { cents, 2 }.format(QStringLiteral("0.00"));
}

ReportTable PaymentEvolution::table() const
{
    ReportTable t;
    t.columns << ReportTable::Column { stepTitle(), false, true };
    for (const QString &method : methods)
        t.columns << ReportTable::Column { methodTitle(method), true, true };
    t.columns << ReportTable::Column { QStringLiteral("Total"), true, true };
    // Without buckets the table has its columns and no rows, not even the total line, and
    // emptyText stays unset.
    if (buckets.isEmpty())
        return t;
    // The loop runs one row past the last bucket. That extra row, at index buckets.size(), is the
    // total line that boldRows marks below.
    for (int row = 0; row <= buckets.size(); ++row) {
        const bool totalRow = row == buckets.size();
        QList<ReportTable::Cell> cells;
        // Day and week rows carry the date as their value along with the formatted label; month
        // rows carry only the label.
        if (totalRow)
            cells << ReportTable::Cell::worked(QStringLiteral("Total"));
        else if (step != Step::Month) // the day itself, for the files that hold dates
            cells << ReportTable::Cell::ofValue(Value { buckets[row] }, bucketLabel(row));
        else
            cells << ReportTable::Cell::worked(bucketLabel(row));
        for (int method = 0; method < methods.size(); ++method)
            cells << ReportTable::Cell::worked(amountText(totalRow ? methodTotal(method) : cents[row][method]));
        cells << ReportTable::Cell::worked(amountText(totalRow ? total() : bucketTotal(row)));
        t.rows << cells;
    }
    t.boldRows.insert(int(buckets.size()));
    t.emptyText = QStringLiteral("Nenhum pagamento no período");
    return t;
}

} // namespace valorama
