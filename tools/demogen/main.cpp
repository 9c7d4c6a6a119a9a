// Fills a suite's main and interface databases (created from sql/*.sql) with a realistic,
// reproducible pharmacy: stores, stations, users, components, a year of orders and payments.
// Usage: valorama-demogen --main DB --interface DB [--seed N] [--orders N] [--components N]
//        [--dcb-components N] [--user NAME --password PWD] [--statistics computed|stale] [--days N]
// The suite is left as a restore leaves it, index statistics computed; "--statistics stale" leaves
// them as a suite loaded after its schema has them (selectivity 0), for the benchmarks.
#include "auth/CredentialEncoding.h"
#include "core/Cp1252.h"
#include "core/Decimal.h"
#include "data/FbAttachment.h"
#include "data/FbClientLibrary.h"
#include "data/SuiteLocations.h"

#include <QCoreApplication>
#include <QDate>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <random>

using namespace valorama;

namespace {

// Command-line settings. Each field has a default that can be overridden by its option.
struct Options
{
    QString main;
    QString interface;
    QString user = QStringLiteral("SYSDBA");
    QString password = QStringLiteral("q7Rv2wLpZ");
    quint32 seed = 20260101;
    int orders = 6000;
    int components = 3000;
    int dcbComponents = -1; // default: 60 % of the components
    QDate today = QDate::currentDate();
    bool computeStatistics = true;
    int days = 365; // the history the orders are spread over, ending today
};

// Wraps text in single quotes and doubles any quote inside it, so D'ÁVILA becomes 'D''ÁVILA'. An
// empty string becomes '', never NULL.
QString quoted(const QString &text)
{
    QString t = text;
    return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Produces an SQL DATE literal in ISO form, e.g. DATE 'yyyy-MM-dd' filled with the date's digits.
QString dateLiteral(const QDate &d)
{
    return QStringLiteral("DATE '") + d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

// Statements run as EXECUTE BLOCKs of a few hundred at a time: one round trip for many rows.
class Batch
{
public:
    // The batch only keeps references, so the attachment and transaction must outlive it. Every
    // block runs inside the caller's transaction, which commits them all together.
    Batch(FbAttachment &att, FbTransaction &tx) : m_att(att), m_tx(tx) { }
    // Flushes before adding, so a block never holds more than 200 statements or about 60000
    // characters. A single statement longer than that still goes alone in a block of its own.
    void add(const QString &statement)
    {
        // A block may name at most 255 tables and hold 64 KB of text.
        if (m_count >= 200 || m_size + statement.size() > 60000)
            flush();
        m_body += statement + QStringLiteral(";\n");
        // Adds 2 for the ";\n" separator, so the size tracks the body's real length.
        m_size += statement.size() + 2;
        ++m_count;
    }
    // Nothing is sent when the body is empty. Callers must flush once at the end, or the last
    // partial block is lost.
    void flush()
    {
        if (m_body.isEmpty())
            return;
        m_att.run(m_tx, QStringLiteral("EXECUTE BLOCK AS BEGIN\n") + m_body + QStringLiteral("END"));
        m_body.clear();
        m_size = 0;
        m_count = 0;
    }

private:
    FbAttachment &m_att;
    FbTransaction &m_tx;
    QString m_body;
    qsizetype m_size = 0;
    int m_count = 0;
};

// One demo login; note is printed only in the listing on stdout and is never written to the
// database.
struct DemoUser
{
    QString name;
    QString password;
    QString station; // empty: no station row
    QString cnpj;
    bool right;
    QString note;
};

// Builds a 100-character ACESSO string of 'N' with position 23 set to the name's first CP1252 byte
// plus 25 when right is true, or plus 26 when false. The name must not be empty.
QString access(const QString &name, bool right)
{
    QByteArray a(100, 'N');
    const auto first = static_cast<unsigned char>(encodeCp1252(name.left(1)).at(0));
    a[23] = char(static_cast<unsigned char>(first + (right ? 25 : 26)));
    return decodeCp1252(a);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Options o;
    const QStringList args = app.arguments();
    // Reads arguments in name/value pairs. A trailing name without a value is ignored by the loop
    // condition, and the remaining options are checked only after the loop.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString &k = args[i];
        const QString &v = args[i + 1];
        if (k == QLatin1String("--main"))
            o.main = v;
        else if (k == QLatin1String("--interface"))
            o.interface = v;
        else if (k == QLatin1String("--seed"))
            o.seed = v.toUInt();
        else if (k == QLatin1String("--orders"))
            o.orders = v.toInt();
        else if (k == QLatin1String("--components"))
            o.components = v.toInt();
        else if (k == QLatin1String("--dcb-components"))
            o.dcbComponents = v.toInt();
        else if (k == QLatin1String("--user"))
            o.user = v;
        else if (k == QLatin1String("--password"))
            o.password = v;
        else if (k == QLatin1String("--today"))
            o.today = QDate::fromString(v, Qt::ISODate);
        else if (k == QLatin1String("--days") && v.toInt() > 0)
            o.days = v.toInt();
        else if (k == QLatin1String("--statistics") && (v == QLatin1String("computed") || v == QLatin1String("stale")))
            o.computeStatistics = v == QLatin1String("computed");
        else {
            // Also reached for --days with a value of 0 or less and for --statistics with anything
            // but computed or stale; all of these exit with code 2.
            std::fprintf(stderr, "unknown option %s\n", qPrintable(k));
            return 2;
        }
    }
    if (o.main.isEmpty() || o.interface.isEmpty()) {
        std::fprintf(stderr,
                     "usage: valorama-demogen --main DB --interface DB [--seed N] [--orders N] [--components N]\n");
        return 2;
    }
    // 60 % by integer arithmetic: 3000 components give 3000 * 6 / 10 = 1800 with a DCB.
    if (o.dcbComponents < 0)
        o.dcbComponents = o.components * 6 / 10;
    // Every draw from rng below, in its fixed order, decides the data. Adding or moving one draw
    // changes everything generated after it for the same seed.
    std::mt19937 rng(o.seed);
    // Indexes by rng() modulo the list size, so the list must not be empty.
    auto pick = [&](const QStringList &list) { return list[int(rng() % quint32(list.size()))]; };
    // Inclusive on both ends: between(1, 3) takes rng() % 3, which is 0 to 2, and gives 1 to 3.
    auto between = [&](int lo, int hi) { return lo + int(rng() % quint32(hi - lo + 1)); };
    // When each payment falls due and whether it was paid, from a generator of its own so that
    // the rest of a suite stays what the same seed always made: cash, PIX and debit paid at once;
    // credit cards a month on; cheques, bills and agreements by the month, most of them paid
    // (some late, a few in part), the rest still owed.
    std::mt19937 settlementRng(o.seed + 1);
    // Who sold and who prescribed each order, its agreement, formulas and discount: a generator
    // of their own too. A few hundred doctors, some sending far more than others, most with their
    // CRM; sellers and agreements left blank on some orders, as the counter leaves them.
    std::mt19937 salesRng(o.seed + 2);
    // Same as pick, but draws from salesRng, so prescriber and seller choices do not shift the
    // main generator.
    auto salesPick = [&](const QStringList &list) { return list[int(salesRng() % quint32(list.size()))]; };
    QStringList doctors;
    {
        const QStringList first = { QStringLiteral("ANA"),     QStringLiteral("BEATRIZ"), QStringLiteral("CARLOS"),
                                    QStringLiteral("DÉBORA"),  QStringLiteral("ELIAS"),   QStringLiteral("FLÁVIA"),
                                    QStringLiteral("GUSTAVO"), QStringLiteral("HELENA"),  QStringLiteral("ÍTALO"),
                                    QStringLiteral("JÚLIA"),   QStringLiteral("LEANDRO"), QStringLiteral("MÁRCIA"),
                                    QStringLiteral("NÍVEA"),   QStringLiteral("OTÁVIO"),  QStringLiteral("PAULA"),
                                    QStringLiteral("RENATO"),  QStringLiteral("SÔNIA"),   QStringLiteral("TIAGO") };
        const QStringList last = { QStringLiteral("ALMEIDA"), QStringLiteral("BARBOSA"), QStringLiteral("CAVALCANTI"),
                                   QStringLiteral("DUARTE"),  QStringLiteral("FALCÃO"),  QStringLiteral("GUIMARÃES"),
                                   QStringLiteral("LOPES"),   QStringLiteral("MACHADO"), QStringLiteral("NOGUEIRA"),
                                   QStringLiteral("PEIXOTO"), QStringLiteral("QUEIROZ"), QStringLiteral("RIBEIRO"),
                                   QStringLiteral("SAMPAIO"), QStringLiteral("TEIXEIRA"), QStringLiteral("VASCONCELOS"),
                                   QStringLiteral("XAVIER"),  QStringLiteral("AZEVEDO") };
        const QStringList women = { QStringLiteral("ANA"),   QStringLiteral("BEATRIZ"), QStringLiteral("DÉBORA"),
                                    QStringLiteral("FLÁVIA"), QStringLiteral("HELENA"), QStringLiteral("JÚLIA"),
                                    QStringLiteral("MÁRCIA"), QStringLiteral("NÍVEA"),  QStringLiteral("PAULA"),
                                    QStringLiteral("SÔNIA") };
        // Combines 18 first names with 17 last names, indexing the last name by (d / 18 + d) % 17.
        // For d = 20 that is first[2] with last[(1 + 20) % 17] = last[4]. The title is "DRA. "
        // when the first name is in women, otherwise "DR. ".
        for (int d = 0; d < 300; ++d) {
            const QString name = first[d % first.size()];
            doctors << (women.contains(name) ? QStringLiteral("DRA. ") : QStringLiteral("DR. ")) + name
                    + QLatin1Char(' ') + last[(d / first.size() + d) % last.size()];
        }
    }
    // The list includes one entry with trailing spaces, one empty string (stored as '') and
    // "<null>" (stored as NULL by nameOrNull below).
    const QStringList sellers = { QStringLiteral("RAFAEL"), QStringLiteral("SIMONE"), QStringLiteral("TÂNIA"),
                                  QStringLiteral("VÍTOR"),  QStringLiteral("WAGNER"), QStringLiteral("RAFAEL  "),
                                  QString(),                QStringLiteral("<null>") };
    const QStringList agreements = { QStringLiteral("UNIMED"),      QStringLiteral("BRADESCO SAÚDE"),
                                     QStringLiteral("SINDICATO"),   QStringLiteral("AMIL"),
                                     QStringLiteral("CASSI"),       QStringLiteral("PREFEITURA") };
    // Draws from settlementRng: true when a value from 0 to 99 is below percent, so chance(80)
    // holds for 80 of the 100 outcomes.
    auto chance = [&](int percent) { return int(settlementRng() % 100) < percent; };
    struct Settlement
    {
        QDate due;
        qint64 paid = 0;
        QDate paidOn;
    };
    // Cash, PIX and debit card return at once, due and paid in full on the order date. They
    // consume no settlementRng draws.
    auto settlement = [&](const QString &method, const QDate &ordered, int instalment, qint64 value) {
        Settlement s;
        if (method == QLatin1String("DINHEIRO") || method == QLatin1String("PIX")
            || method == QStringLiteral("CARTÃO DE DÉBITO")) {
            s.due = ordered;
            s.paid = value;
            s.paidOn = ordered;
            return s;
        }
        // Instalment k of a credit card falls due 30·k days after the order; it counts as paid in
        // full on its due date once that date has passed, otherwise it stays unpaid.
        if (method == QStringLiteral("CARTÃO DE CRÉDITO")) {
            s.due = ordered.addDays(30 * instalment);
            if (s.due <= o.today) {
                s.paid = value;
                s.paidOn = s.due;
            }
            return s;
        }
        // An agreement falls due on the 10th of the month after the order, whatever the
        // instalment; an order on the 20th of a month is due on the 10th of the next. Cheques and
        // bills fall due 30·k days on.
        s.due = method == QStringLiteral("CONVÊNIO") ? QDate(ordered.year(), ordered.month(), 10).addMonths(1)
                                                      : ordered.addDays(30 * instalment);
        // Only payments due by 15 days after today can be paid. The chance is 80 % when already
        // due and 30 % when still ahead, and an unpaid one keeps no payment date and amount.
        if (s.due <= o.today.addDays(15) && chance(s.due <= o.today ? 80 : 30)) {
            // The payment date is 5 days before to 14 days after the due date, capped at today, so
            // a paid date never lies in the future.
            s.paidOn = std::min(o.today, s.due.addDays(int(settlementRng() % 20) - 5));
            // Integer halving: a part of 1001 cents is paid as 500.
            s.paid = chance(5) ? value / 2 : value;
        }
        return s;
    };

    // Any std::exception from the client library or a statement ends the run with exit code 1;
    // TestSuite::generate treats every non-zero exit as failure.
    try {
        Firebird::IMaster *master = FbClientLibrary::master(SuiteLocations::defaultClientLibraryName());
        AttachmentParams p;
        p.user = o.user;
        p.password = o.password;
        p.charset = QStringLiteral("WIN1252");
        p.database = o.main;
        // Both attachments share one master and the same login and charset; only the database path
        // differs.
        FbAttachment mainDb(master, p);
        p.database = o.interface;
        FbAttachment interfaceDb(master, p);
        // All main-database rows below go in this single transaction, committed only after the
        // final flush.
        auto tx = mainDb.begin();
        {
            Batch batch(mainDb, *tx);
            const QStringList stores = { QStringLiteral("12345678000190"), QStringLiteral("98765432000110"),
                                         QStringLiteral("55666777000199") };
            const QStringList pharmacies = { QStringLiteral("Farmácia Vida & Saúde"), QStringLiteral("Botica São João"),
                                             QStringLiteral("Manipulação Nova Esperança") };
            for (int s = 0; s < 2; ++s) // the third store is not registered: its users see the store message
                batch.add(QStringLiteral("INSERT INTO DADOSGER (CGC, CNPJ, FIRMA, FARMACIA, CIDADE, ESTADO) VALUES "
                                         "(%1, %1, %2, %2, %3, 'SP')")
                              .arg(quoted(stores[s]), quoted(pharmacies[s]), quoted(QStringLiteral("Ribeirão Preto"))));
            // Each entry covers one login case the program must handle: with and without the
            // right, no station, a station without CNPJ, and a store absent from DADOSGER.
            const QList<DemoUser> users = {
                { QStringLiteral("ADMIN"), QStringLiteral("1234"), QStringLiteral("01"), stores[0], true,
                  QStringLiteral("estação 01, loja 1") },
                { QStringLiteral("MARIA"), QStringLiteral("abc123"), QStringLiteral("02"), stores[0], true,
                  QStringLiteral("estação 02, loja 1") },
                { QStringLiteral("JOAO"), QStringLiteral("senha"), QStringLiteral("03"), stores[1], true,
                  QStringLiteral("estação 03, loja 2") },
                { QStringLiteral("CARLA"), QStringLiteral("x9"), QStringLiteral("04"), stores[1], false,
                  QStringLiteral("sem direito ao programa") },
                { QStringLiteral("PEDRO"), QStringLiteral("pedro"), QString(), QString(), true,
                  QStringLiteral("sem estação: o programa termina") },
                { QStringLiteral("ANA"), QStringLiteral("ana"), QStringLiteral("05"), QString(), true,
                  QStringLiteral("estação sem CNPJ") },
                { QStringLiteral("LOJANOVA"), QStringLiteral("nova"), QStringLiteral("06"), stores[2], true,
                  QStringLiteral("loja sem DADOS GERAIS") },
            };
            QTextStream out(stdout);
            out << "Usuários do suite de demonstração (nome / senha):\n";
            for (const DemoUser &u : users) {
                // The name is encoded as given while the password is uppercased first. CODIGO
                // keeps the first 10 characters of the plain name, and a user without a station
                // gets ESTACAO ''.
                batch.add(
                    QStringLiteral(
                        "INSERT INTO USUARIOS (USUARIO, CODIGO, SENHA, ACESSO, ESTACAO) VALUES (%1, %2, %3, %4, %5)")
                        .arg(quoted(QString::fromLatin1(EncodeCredential(encodeCp1252(u.name)))),
                             quoted(u.name.left(10)),
                             quoted(QString::fromLatin1(EncodeCredential(encodeCp1252(u.password.toUpper())))),
                             quoted(access(u.name, u.right)), quoted(u.station)));
                // A station row is written only for users with a station. Its USUARIO is the
                // lower-case name and its CNPJ is '' when the user has none.
                if (!u.station.isEmpty())
                    batch.add(QStringLiteral("INSERT INTO ESTACOES (ESTACAO, DATBASNAM, TIPO, USUARIO, CNPJ) VALUES "
                                             "(%1, %2, 'BALCAO', %3, %4)")
                                  .arg(quoted(u.station),
                                       quoted(QStringLiteral("C:\\Quintora\\Interfac") + u.station
                                              + QStringLiteral("\\quintora.bd")),
                                       quoted(u.name.toLower()),
                                       u.cnpj.isEmpty() ? QStringLiteral("''") : quoted(u.cnpj)));
                out << QStringLiteral("  %1 / %2  (%3)\n")
                           .arg(u.name.leftJustified(9), u.password.leftJustified(7), u.note);
            }
            out.flush();

            const QStringList bases = { QStringLiteral("Ácido Ascórbico"),
                                        QStringLiteral("Cafeína Anidra"),
                                        QStringLiteral("Minoxidil"),
                                        QStringLiteral("Finasterida"),
                                        QStringLiteral("Melatonina"),
                                        QStringLiteral("Sertralina Cloridrato"),
                                        QStringLiteral("Fluoxetina Cloridrato"),
                                        QStringLiteral("Clonazepam"),
                                        QStringLiteral("Ômega 3"),
                                        QStringLiteral("Colágeno Hidrolisado"),
                                        QStringLiteral("Vitamina D3"),
                                        QStringLiteral("Hidroquinona"),
                                        QStringLiteral("Ácido Hialurônico"),
                                        QStringLiteral("Tretinoína"),
                                        QStringLiteral("Cetoconazol"),
                                        QStringLiteral("Metformina Cloridrato"),
                                        QStringLiteral("Bicarbonato de Sódio"),
                                        QStringLiteral("Óleo de Melaleuca") };
            const QStringList qualifiers = { QStringLiteral("pó"),
                                             QStringLiteral("micronizado"),
                                             QStringLiteral("diluído 1:10"),
                                             QStringLiteral("lote importado"),
                                             QStringLiteral("grau farmacêutico"),
                                             QStringLiteral("base galênica") };
            const QStringList groups = { QStringLiteral("MP"),
                                         QStringLiteral("MP"),
                                         QStringLiteral("MP"),
                                         QStringLiteral("REV"),
                                         QStringLiteral("HOM"),
                                         QStringLiteral("FLO"),
                                         QString(),
                                         QStringLiteral("<null>") };
            // For c = 0 the code is C000001 and the name ends in 00001; the code gets 6 digits,
            // the name suffix 5.
            for (int c = 0; c < o.components; ++c) {
                QString name = pick(bases) + QLatin1Char(' ') + pick(qualifiers)
                    + QStringLiteral(" %1").arg(c + 1, 5, 10, QLatin1Char('0'));
                // Every 97th component gets a long suffix; the name is cut to 70 characters when
                // inserted.
                if (c % 97 == 0)
                    name += QStringLiteral(" - apresentação especial para manipulação magistral");
                const QString group = pick(groups);
                QString dcb;
                // Components below the DCB count get c + 1000 as a 5-digit DCB. Those with c % 211
                // == 5 and c > 5 take c - 1 instead, so c = 1271 (1271 % 211 = 5) gets 01270, the
                // same DCB as c = 270.
                if (c < o.dcbComponents)
                    dcb = QStringLiteral("%1").arg(c % 211 == 5 && c > 5 ? c - 1 : c + 1000, 5, 10,
                                                   QLatin1Char('0')); // a few DCBs repeat
                // As an 8-place decimal this ranges from 1.00000000 to just under 1.30000000.
                const qint64 factor = 100000000 + qint64(rng() % 30000000);
                batch.add(QStringLiteral("INSERT INTO COMPONEN (CODIGO, COMPONENTE, GRUPO, DCB, TIPORECEITA, LISTA, "
                                         "FATORCORRECAO, UNID) "
                                         "VALUES (%1, %2, %3, %4, %5, %6, %7, 'G')")
                              .arg(quoted(QStringLiteral("C%1").arg(c + 1, 6, 10, QLatin1Char('0'))),
                                   quoted(name.left(70)),
                                   group == QLatin1String("<null>") ? QStringLiteral("NULL") : quoted(group),
                                   dcb.isEmpty() ? QStringLiteral("''") : quoted(dcb),
                                   quoted(pick({ QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("C1") })),
                                   quoted(pick({ QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C1") })),
                                   Decimal { factor, 8 }.toString()));
            }

            // Pedido fills 4 of the 8 entries, so about half the orders are of that type.
            const QStringList types = { QStringLiteral("Pedido"), QStringLiteral("Pedido"), QStringLiteral("Pedido"),
                                        QStringLiteral("Pedido"), QStringLiteral("Orçam"),  QStringLiteral("Repos"),
                                        QStringLiteral("Cancel"), QStringLiteral("Próprio") };
            const QStringList attendants = { QStringLiteral("ANA PAULA"),
                                             QStringLiteral("BRUNO"),
                                             QStringLiteral("CÍNTIA"),
                                             QStringLiteral("D'ÁVILA"),
                                             QStringLiteral("EDUARDO"),
                                             QStringLiteral("FÁTIMA"),
                                             QString(),
                                             QStringLiteral("<null>") };
            const QStringList customers = { QStringLiteral("José da Silva"),  QStringLiteral("Maria Conceição"),
                                            QStringLiteral("Antônio Souza"),  QStringLiteral("Luíza Gonçalves"),
                                            QStringLiteral("João Batista"),   QStringLiteral("Mônica Araújo"),
                                            QStringLiteral("Sebastião Lima"), QStringLiteral("Célia Ribeiro") };
            const QStringList methods = { QStringLiteral("DINHEIRO"),
                                          QStringLiteral("CARTÃO DE CRÉDITO"),
                                          QStringLiteral("CARTÃO DE DÉBITO"),
                                          QStringLiteral("PIX"),
                                          QStringLiteral("CHEQUE"),
                                          QStringLiteral("CONVÊNIO"),
                                          QStringLiteral("BOLETO") };
            const QStringList stations = { QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03") };
            for (int n = 0; n < o.orders; ++n) {
                // Orders are spread over the three stations in turn and numbered per station: n =
                // 4 goes to station 02 with number 2.
                const QString station = stations[n % stations.size()];
                const int number = n / int(stations.size()) + 1;
                // The date is today minus 0 to days − 1 days, so with 365 every order falls within
                // the last year, today included.
                const QDate date = o.today.addDays(-between(0, o.days - 1));
                // The price is in cents, giving 15.00 to 450.00 as a 2-place decimal.
                const qint64 price = between(1500, 45000);
                const QString who = pick(attendants);
                // A doctor drawn twice from the lower end: the first ones prescribe the most.
                const int doctor = int(salesRng() % 300) * int(salesRng() % 300) / 300;
                // For two draws of 150 the index is 150 * 150 / 300 = 75; the largest possible is
                // 299 * 299 / 300 = 298. About 92 % of orders name the doctor.
                const bool prescribed = salesRng() % 100 < 92;
                // Doctors whose index has remainder 3 when divided by 7 have no CRM; the others
                // get a number derived from their index, e.g. doctor 10 gets CRM/SP 20370.
                const QString crm = doctor % 7 == 3 ? QString() : QStringLiteral("CRM/SP %1").arg(20000 + doctor * 37);
                const QString seller = salesPick(sellers);
                // About 65 % of orders have no agreement and store ''.
                const QString agreement = salesRng() % 100 < 65 ? QString() : salesPick(agreements);
                // About 70 % have no discount; the rest get 5 to 15 % of the price, rounded down.
                // PRECOTOTAL is then the price plus that discount.
                const qint64 discount = salesRng() % 100 < 70 ? 0 : price * qint64(5 + salesRng() % 11) / 100;
                const int formulas = 1 + int(salesRng() % 4);
                auto nameOrNull = [](const QString &name) {
                    return name == QLatin1String("<null>") ? QStringLiteral("NULL") : quoted(name);
                };
                // The first arg call fills %1 to %9 and the second %10 to %14. A CRM is written
                // only for prescribed orders.
                batch.add(
                    QStringLiteral(
                        "INSERT INTO PEDIDOS (ESTACAO, NPEDIDO, NOME, DATAPEDIDO, RECEBIDOPOR, TIPOPEDIDO, PRECOFINAL, "
                        "VENDEDOR, MEDICO, CRM, CONVENIO, QDEFORMULAS, PRECOTOTAL, DESCONTO) "
                        "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14)")
                        .arg(quoted(station), QString::number(number), quoted(pick(customers)), dateLiteral(date),
                             nameOrNull(who), quoted(pick(types)), Decimal { price, 2 }.toString(),
                             nameOrNull(seller),
                             prescribed ? quoted(doctors[doctor]) : QStringLiteral("NULL"))
                        .arg(prescribed && !crm.isEmpty() ? quoted(crm) : QStringLiteral("NULL"),
                             agreement.isEmpty() ? QStringLiteral("''") : quoted(agreement), QString::number(formulas),
                             Decimal { price + discount, 2 }.toString(), Decimal { discount, 2 }.toString()));
                // For example, a price of 10000 split in three: 40 % gives 4000 (6000 left), then
                // 50 % gives 3000, and the last part takes the remaining 3000. Because the last
                // part takes the remainder, the parts always add up to the price.
                const int payments = between(1, 3);
                qint64 left = price;
                for (int k = 1; k <= payments; ++k) {
                    const qint64 part = k == payments ? left : left * between(20, 70) / 100;
                    left -= part;
                    const QString method = pick(methods);
                    // The instalment number k doubles as CODPAGPED and sets the credit-card and
                    // cheque due dates.
                    const Settlement settled = settlement(method, date, k, part);
                    batch.add(QStringLiteral("INSERT INTO PAGPEDID (ESTACAO, NPEDIDO, FORMAPAG, CODPAGPED, VALOR, "
                                             "DATAVENC, VALORPAGO, DATAPAGTO) VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
                                  .arg(quoted(station), QString::number(number), quoted(method), QString::number(k),
                                       Decimal { part, 2 }.toString(), dateLiteral(settled.due),
                                       settled.paidOn.isValid() ? Decimal { settled.paid, 2 }.toString()
                                                                : QStringLiteral("NULL"),
                                       settled.paidOn.isValid() ? dateLiteral(settled.paidOn) : QStringLiteral("NULL")));
                }
            }
            // Commission rates for only two of the generated groups.
            batch.add(QStringLiteral("INSERT INTO COMISSAO (GRUPO, COMISSAO) VALUES ('MP', 2.5)"));
            batch.add(QStringLiteral("INSERT INTO COMISSAO (GRUPO, COMISSAO) VALUES ('REV', 1.5)"));
            // The current month from its first to its last day: first.addMonths(1).addDays(-1)
            // lands on the 30th in a 30-day month.
            const QDate first(o.today.year(), o.today.month(), 1);
            batch.add(QStringLiteral("INSERT INTO PERIODO (DATAINICIAL, DATAFINAL) VALUES (%1, %2)")
                          .arg(dateLiteral(first), dateLiteral(first.addMonths(1).addDays(-1))));
            // Sends the last partial block before the commit.
            batch.flush();
        }
        tx->commit();
        // Statistics are recomputed in a transaction of their own after the data is committed;
        // with --statistics stale this step is skipped.
        if (o.computeStatistics) {
            auto stx = mainDb.begin();
            mainDb.recomputeIndexStatistics(*stx);
            stx->commit();
        }
        // The interface database gets the same current-month period, bound as parameters in its
        // own transaction.
        auto itx = interfaceDb.begin();
        const QDate first(o.today.year(), o.today.month(), 1);
        interfaceDb.run(*itx, QStringLiteral("INSERT INTO PERIODO (DATAINICIAL, DATAFINAL) VALUES (?, ?)"),
                        { first, first.addMonths(1).addDays(-1) });
        itx->commit();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "valorama-demogen: %s\n", e.what());
        return 1;
    }
    return 0;
}
