#pragma once

#include "core/Decimal.h"

#include <optional>

#include <QString>

namespace valorama {

// What a set of orders adds up to in the quantity and sales reports: how many, their formulas,
// gross value, discount and value (PRECOFINAL), and the average ticket.
struct SalesFigures
{
    qint64 orders = 0;
    qint64 formulas = 0;
    Decimal gross { 0, 2 };
    Decimal discount { 0, 2 };
    Decimal value { 0, 2 };

    void add(const SalesFigures &other);
    // value ÷ orders to the cent, half away from zero; none (an empty text) without orders.
    std::optional<Decimal> ticket() const;
    QString ticketText() const;

    static QString amountText(const Decimal &amount); // "1234.50", as the grids show money
};

} // namespace valorama
