#pragma once

#include "core/Session.h"
#include "data/FbAttachment.h"
#include "reports/Refusal.h"
#include "reports/ReportRequests.h"
#include "reports/payments/PaymentStatusColumns.h"
#include "reports/payments/PaymentStatusResult.h"

#include <QList>
#include <QString>

namespace valorama {

class InterfaceDatabase;
class MainDatabase;
class SqlConnection;

// "Valor Total Pago por Forma de Pagamento" and "Valor Total em Aberto por Forma de Pagamento":
// the payments of the totals (the orders of a type dated in the period, with their payments, by
// the same join) per method, with what was paid of them and when the rest falls due.
//
// A payment's amount paid is its VALORPAGO when it has a DATAPAGTO (and, for the open report, one
// on or before the position date), else 0; a VALORPAGO missing counts 0. Its open amount is its
// VALOR less that. It is overdue when its DATAVENC is before the position date, by the days
// between them; due ("a vencer") otherwise, or without a DATAVENC. Seen from a position inside the
// period, the orders dated after it are not there yet.
class PaymentStatusReport
{
public:
    // Stores the period, checks the store, reads the earlier period of a comparison (its paid or
    // open amounts by the same rules), and replaces the store's and station's work rows in
    // VALORPORFP with one row per method, every column filled, in one transaction: a failure
    // keeps the old ones. Refuses, computing nothing, when a date is missing, the store is not
    // registered, another run is under way, the server is gone, or a column of the payments it
    // reads is missing or holds what cannot be read (told naming the column and the report);
    // other server errors are thrown.
    static Outcome<PaymentStatusResult> compute(MainDatabase &mainDb, InterfaceDatabase &interfaceDb,
                                                const Session &session, const PaymentRequest &request,
                                                PaymentStatusKind kind);

    // The undocumented columns each report reads.
    static QList<PaymentStatusColumns::Column> columnsRead(PaymentStatusKind kind);
    // A payment's amount paid: for the open report with a "?" for the position date.
    static QString paidExpression(PaymentStatusKind kind, const PaymentStatusColumns::Types &types = {});
    // Days past due at the position date ("?"): negative or zero when not overdue, NULL without a
    // due date.
    static QString daysOverdueExpression(const PaymentStatusColumns::Types &types = {});
    // Per method and station: FORMAPAG, ESTACAO, VALOR, PAGO, PEDIDOS, and for the open report the
    // overdue amount and the four buckets', by method. Parameters as methodsParameters() gives them.
    static QString methodsStatement(PaymentStatusKind kind, const PaymentStatusColumns::Types &types = {});
    static QList<Value> methodsParameters(PaymentStatusKind kind, const PaymentRun &run, const QDate &position);
    // The statement's rows added up per method.
    static QList<MethodStatus> methodsOf(const ResultTable &rows);
    // The due dates that bound the buckets at a position: before it; from 30 days before it; ...
    static QList<QDate> bucketLimits(const QDate &position);
    // Each method's paid (or open) amount over another period, read and kept in memory only.
    static QList<ComparedValues::Earlier> measures(SqlConnection &connection, PaymentStatusKind kind,
                                                   const PaymentStatusColumns::Types &types, const PaymentRun &run,
                                                   const QDate &position);
};

} // namespace valorama
