#pragma once

#include <QString>

#include <optional>

namespace valorama {

class MainDatabase;

// Reads the store's DADOSGER row by its CGC through DadosGer and tells whether its CGC is the
// store's text, exactly. An empty store text finds no row and compares equal.
bool storeIsRegistered(MainDatabase &mainDb, const QString &storeCnpj);
// The store's CGC as DADOSGER keeps it for a CNPJ typed with or without its punctuation
// ("11.222.333/0001-81" or "11222333000181"): the text as typed first, then the digits alone,
// then their display form. nullopt when none is registered.
std::optional<QString> registeredStoreText(MainDatabase &mainDb, const QString &typed);
// The store-missing message; number is "(2)" at activation and "(5)" at the payment report.
QString storeMissingMessage(const QString &number, const QString &storeCnpj);

} // namespace valorama
