/*
 * Helpers that seed a suite's main database with single rows (users, stations, stores, orders,
 * payments, the main period, commission rates), each through TestSuite::exec in its own committed
 * transaction. Each binds its values as parameters rather than splicing them into the SQL.
 * seedStandardSuite combines three of them into the smallest suite a workstation can open, then
 * recomputes index statistics.
 */
#include "SuiteSeed.h"

#include "TestSuite.h"
#include "auth/CredentialEncoding.h"
#include "core/Cp1252.h"

namespace valorama::test {

// Name and password are uppercased before CP1252 encoding and EncodeCredential, so USUARIO and
// SENHA hold encoded text, not the plain name. ACESSO is 100 'N' characters with only position 23
// changed.
void addUser(TestSuite &suite, const QString &name, const QString &password, bool right)
{
    QByteArray access(100, 'N');
    // Takes the first byte of the uppercased name, so the name must not be empty. The value is
    // kept unsigned so the addition below wraps within a byte instead of going negative on
    // accented letters.
    const auto first = static_cast<unsigned char>(encodeCp1252(name.toUpper().left(1)).at(0));
    // Position 23 becomes that byte plus an offset chosen by right (25 when true, 24 when false),
    // cast back through unsigned char.
    access[23] = char(static_cast<unsigned char>(first + (right ? 25 : 24)));
    suite.exec(QStringLiteral("insert into USUARIOS (USUARIO, SENHA, ACESSO) values (?, ?, ?)"),
               { QString::fromLatin1(EncodeCredential(encodeCp1252(name.toUpper()))),
                 QString::fromLatin1(EncodeCredential(encodeCp1252(password.toUpper()))), decodeCp1252(access) });
}

void addStation(TestSuite &suite, const QString &station, const QString &user, const QString &cnpj,
                const QString &workspace)
{
    suite.exec(QStringLiteral("insert into ESTACOES (ESTACAO, DATBASNAM, USUARIO, CNPJ) values (?, ?, ?, ?)"),
               { station, workspace, user, cnpj });
}

void addStore(TestSuite &suite, const QString &cnpj)
{
    suite.exec(QStringLiteral("insert into DADOSGER (CGC, CNPJ, FARMACIA) values (?, ?, 'Farmácia Teste')"),
               { cnpj, cnpj });
}

// A null attendant is bound as an empty Value, so RECEBIDOPOR is stored unset; an empty but
// non-null QString is stored as text. The price is dereferenced straight from Decimal::parse with
// two places, so it must be a parsable number such as "123.45".
void addOrder(TestSuite &suite, const QString &station, int number, const QDate &date, const QString &type,
              const QString &attendant, const QString &price, const QString &customer)
{
    suite.exec(
        QStringLiteral("insert into PEDIDOS (ESTACAO, NPEDIDO, DATAPEDIDO, TIPOPEDIDO, RECEBIDOPOR, PRECOFINAL, NOME) "
                       "values (?, ?, ?, ?, ?, ?, ?)"),
        { station, qint64(number), date, type, attendant.isNull() ? Value {} : Value { attendant },
          *Decimal::parse(price, 2), customer });
}

// The value is parsed as a two-place Decimal and dereferenced unchecked, so it must be valid text.
// The code fills CODPAGPED.
void addPayment(TestSuite &suite, const QString &station, int number, const QString &method, int code,
                const QString &value)
{
    suite.exec(
        QStringLiteral("insert into PAGPEDID (ESTACAO, NPEDIDO, FORMAPAG, CODPAGPED, VALOR) values (?, ?, ?, ?, ?)"),
        { station, qint64(number), method, qint64(code), *Decimal::parse(value, 2) });
}

// Deletes every PERIODO row before inserting, so the main database holds exactly one period
// afterwards.
void setMainPeriod(TestSuite &suite, const QDate &start, const QDate &end)
{
    suite.exec(QStringLiteral("delete from PERIODO"));
    suite.exec(QStringLiteral("insert into PERIODO (DATAINICIAL, DATAFINAL) values (?, ?)"), { start, end });
}

void setRate(TestSuite &suite, const QString &group, double rate)
{
    suite.exec(QStringLiteral("insert into COMISSAO (GRUPO, COMISSAO) values (?, ?)"), { group, rate });
}

// The minimal suite: one store, user ADMIN with station 01 bound to that store, plus statistics.
// The user is passed in upper case while the station's USUARIO is lower case.
void seedStandardSuite(TestSuite &suite)
{
    addStore(suite, StoreA);
    addUser(suite, QStringLiteral("ADMIN"), QStringLiteral("1234"));
    addStation(suite, QStringLiteral("01"), QStringLiteral("admin"), StoreA);
    suite.recomputeIndexStatistics(); // as a restored suite has them
}

} // namespace valorama::test
