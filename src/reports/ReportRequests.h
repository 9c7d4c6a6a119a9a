#pragma once

#include "core/PeriodComparison.h"
#include "core/Session.h"
#include "reports/payments/ListingSettings.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace valorama {

// The payment totals of one store: the orders of a type dated in the period, set against an
// earlier period when one is chosen. today: the day a running period is cut at.
struct PaymentRequest
{
    QString store; // CNPJ, up to 20 characters
    QString orderType = QStringLiteral("Pedido");
    QDate start;
    QDate end;
    PeriodComparison::Kind comparison = PeriodComparison::Kind::None;
    QDate today = QDate::currentDate();
    // The open amounts' "Posição em": a payment counts as paid when it was paid by that day, and
    // overdue when its due date is before it.
    QDate position = QDate::currentDate();
};

// What the sales summary puts its orders together by: who took the order (RECEBIDOPOR), who sold
// it (VENDEDOR), who prescribed it (MEDICO), or the agreement it was sold under (CONVENIO).
enum class SalesGrouping { Attendant, Seller, Doctor, Agreement };

// The orders of one store over a period, for the quantity and sales reports: the period and
// comparison as the payment totals take them, the summary's grouping, and for the detail one
// group only (the summary's line text: a name, "(não informado)", "Particular") or every order.
struct SalesRequest
{
    PaymentRequest orders;
    SalesGrouping grouping = SalesGrouping::Attendant;
    std::optional<QString> group = std::nullopt;
};

// The commissions of every attendant over the period, or the orders of one of them.
struct CommissionRequest
{
    QDate start;
    QDate end;
    PeriodComparison::Kind comparison = PeriodComparison::Kind::None;
    QString attendant; // empty: the summary
    QDate today = QDate::currentDate();
};

// How a listing is laid out on paper: the parameter panel's settings, its title and paper, and
// the number format of each column (an empty one leaves the cell as the grid shows it).
struct ListingLayout
{
    ListingSettingsTexts settings;
    QString title;
    QString paper = QStringLiteral("A4");
    QStringList numberFormats;

    // What the menu command sets, as the suite ships it.
    static ListingLayout suiteDefaults()
    {
        ListingLayout layout;
        layout.title = QStringLiteral("Valor Total por Forma de Pagamento");
        layout.numberFormats = { QString(), QString(), QStringLiteral("0.00") };
        return layout;
    }
};

} // namespace valorama
