/*
 * Looks up the current user's station row in ESTACOES with a parameterised query. It fills
 * StationCode and StoreCnpj in SharedValues and passes the window caption to the callback given at
 * construction. The returned workspace database name is empty when no row matches, and a message
 * then lists the probable causes. The dataset is closed before its command text changes, so that
 * open runs the new query, and it is closed again after reading.
 */
#include "auth/WorkspaceResolver.h"

#include "core/Formats.h"
#include "core/SharedValues.h"
#include "data/MainDatabase.h"
#include "platform/Messages.h"

namespace valorama {

WorkspaceResolver::WorkspaceResolver(MainDatabase &mainDb, SharedValues &values,
                                     std::function<void(const QString &)> setCaption)
    : m_mainDb(mainDb), m_values(values), m_setCaption(std::move(setCaption))
{
}

QString WorkspaceResolver::noStationMessage(const QString &user)
{
    // The message uses '\r' for its line breaks and puts the user name in double quotes.
    const QChar q = QLatin1Char('"');
    const QChar cr = QLatin1Char('\r');
    return QStringLiteral("Não foi possível selecionar uma área de trabalho para o usuário ") + q + user + q
        + QStringLiteral(". ") + cr + cr + QStringLiteral("Causas prováveis: ") + cr + cr
        + QStringLiteral("  1) Na tabela ") + q + QStringLiteral("Estacoes.db") + q
        + QStringLiteral(" não foi incluída uma estação para o usuário ") + q + user + q + QStringLiteral(".") + cr
        + QStringLiteral("     Obs: Criar também a área de trabalho física (pasta C:\\Quintora\\InterfacXX) para "
                         "este usuário.")
        + cr + QStringLiteral("  --> Favor contactar o suporte técnico da MIRAL SISTEMAS <--");
}

QString WorkspaceResolver::ResolveWorkspace()
{
    // StationCode is cleared first, so a failed lookup leaves it empty rather than holding an
    // earlier value.
    m_values.StationCode.clear();
    QString result;
    // This message is shown on every call, before the lookup starts.
    Messages::show(QStringLiteral("USUÁRIO: ") + m_values.CurrentUser);
    ClientDataSet &estacoes = m_mainDb.Estacoes;
    estacoes.close();
    // Both sides of the comparison are upper-cased, so the match ignores letter case, and the
    // parameter is cast to VARCHAR(60) to fit the column.
    m_mainDb.SQLDS_Estacoes.setCommandText(
        QStringLiteral("Select ESTACAO, DATBASNAM, TIPO, ATCAIXA, ESVAZIAR, EMUSO, CAMINHOREQUISICAO, CAMINHOOM, "
                       "CAMINHOECF, CAMINHOSEQUENCIAL1, CAMINHO2, ROTULO1, ROTULO2, ROTULO3, ROTULO4, ROTULO5, "
                       "ROTULO6, USUARIO, CNPJ from ESTACOES where upper(USUARIO) = CAST(? AS VARCHAR(60))"),
        { asciiUpper(m_values.CurrentUser) });
    estacoes.open();
    const QString user = asciiUpper(estacoes.fieldByName(QStringLiteral("USUARIO")).asString());
    // Only the current (first) row is used, and its USUARIO is checked again against the
    // upper-cased user name.
    if (!estacoes.isEmpty() && user == asciiUpper(m_values.CurrentUser)) {
        // The station code keeps 2 characters and the CNPJ keeps 20.
        m_values.StationCode = estacoes.fieldByName(QStringLiteral("ESTACAO")).asString().left(2);
        result = estacoes.fieldByName(QStringLiteral("DATBASNAM")).asString();
        m_values.StoreCnpj = estacoes.fieldByName(QStringLiteral("CNPJ")).asString().left(20);
        // An empty CNPJ only produces a warning: the workspace is still returned, and the caption
        // shows the formatted empty CNPJ.
        if (m_values.StoreCnpj.isEmpty())
            Messages::show(QStringLiteral("Erro na configuração da tabela ESTACOES:") + QLatin1Char('\r')
                           + QStringLiteral("O campo CNPJ tabela ESTACOES não foi preenchido para o a estação ")
                           + m_values.StationCode);
        const QChar q = QLatin1Char('"');
        m_setCaption(QStringLiteral(" MIRAL SISTEMAS - RELATÓRIOS     Usuário: ") + q + m_values.CurrentUser + q
                     + QStringLiteral("     Estação: ") + m_values.StationCode + QStringLiteral("     Loja: ")
                     + FormatCnpj(m_values.StoreCnpj));
    } else {
        Messages::show(noStationMessage(m_values.CurrentUser));
    }
    // The dataset is closed on both the found and the not-found paths.
    estacoes.close();
    return result;
}

} // namespace valorama
