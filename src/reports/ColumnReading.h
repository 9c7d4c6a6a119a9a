#pragma once

#include "data/DatabaseError.h"
#include "reports/Refusal.h"

#include <QString>

#include <optional>

namespace valorama {

// Reports over the suite's columns whose types differ between installations: a column missing,
// or holding a value its cast cannot read, is told as the report's refusal naming the column.
namespace ColumnReading {

// "A tabela PEDIDOS deste banco de dados não tem a coluna MEDICO: o relatório "…" não foi calculado."
Refusal missing(const QString &table, const QString &column, const QString &reportTitle);
// "A coluna X da tabela T tem, num <rowWord> do período, um conteúdo que não pode ser lido como
// <readAs>: o relatório "…" não foi calculado.", the server's words as its detail.
Refusal unreadable(const QString &table, const QString &column, const QString &rowWord, const QString &readAs,
                   const QString &reportTitle, const QString &serverWords);

// What a report reads with its columns' types: read(types); a failure of the server other than a
// lost connection is asked of unreadableOf(types), whose refusal names the column that cannot
// be read (nullopt: the failure was something else, and it is thrown again).
template<class Result, class Types, class UnreadableOf, class Read>
Outcome<Result> read(const Outcome<Types> &types, UnreadableOf unreadableOf, Read read)
{
    if (!types)
        return types.refusal();
    try {
        return read(types.result());
    } catch (const DatabaseError &e) {
        if (e.isConnectionLost())
            throw;
        if (std::optional<Refusal> refusal = unreadableOf(types.result()))
            return *refusal;
        throw;
    }
}

} // namespace ColumnReading

} // namespace valorama
