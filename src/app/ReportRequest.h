#pragma once

#include "core/PeriodComparison.h"
#include "reports/ReportRequests.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace valorama {

// A report asked for on the command line: "valorama relatorio pagamentos|pagos|aberto|pedidos|
// vendas|vendas-detalhado|comissoes [options]".
struct ReportRequest
{
    enum class Report { Payments, Paid, Open, OrderCount, Sales, SalesDetail, Commissions };
    enum class Format { Pdf, Text, Html, Csv, Xlsx, Png };

    Report report = Report::Payments;
    QString user;
    QString passwordFile; // empty: VALORAMA_SENHA or the terminal
    QString store; // empty: the user's store
    QString orderType = QStringLiteral("Pedido");
    QDate start;
    QDate end;
    QDate position; // aberto: "Posição em" (today when not given)
    SalesGrouping grouping = SalesGrouping::Attendant; // vendas, vendas-detalhado: "--por"
    std::optional<QString> group; // vendas-detalhado: the orders of this line of the summary only
    QString attendant; // commissions: the detail of this attendant; empty for the summary
    PeriodComparison::Kind comparison = PeriodComparison::Kind::None;
    QString output;
    Format format = Format::Pdf;
    bool help = false;

    // Reads the arguments after the program's name. Returns nullopt and sets error (one line in
    // Portuguese, the values typed between quotes) when they are wrong: an unknown or repeated
    // option, an empty value, a wrong date... today resolves "--periodo". "--ajuda" asks for the
    // help where an option may stand; as an option's value it is that value.
    static std::optional<ReportRequest> parse(const QStringList &arguments, const QDate &today, QString *error);
    // True when the arguments ask for a report rather than the window.
    static bool isReportCommand(const QStringList &arguments);
    static QString helpText();
    // The reports over one store's orders of a type (all but the commissions): store, order type.
    bool isPaymentReport() const { return report != Report::Commissions; }
    // The reports whose chart is a pie, written as a picture to a .png.
    bool hasPie() const
    {
        return report == Report::Payments || report == Report::Paid || report == Report::Open || report == Report::Sales;
    }
};

} // namespace valorama
