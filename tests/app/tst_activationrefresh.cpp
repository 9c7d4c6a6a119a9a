/*
 * Checks ActivationRefresh against a seeded suite: whether the logged store exists, the refill of
 * INSUMOS from COMPONEN, and the store list with its selected entry. Each test runs on a fresh
 * workstation, started in init and stopped in cleanup. Each reads what the refresh leaves in
 * values, in messages and in the tables.
 */
#include "SuiteSeed.h"
#include "TestSuite.h"
#include "WorkstationTest.h"

#include "app/ActivationRefresh.h"
#include "core/SharedValues.h"
#include "data/InterfaceDatabase.h"
#include "data/MainDatabase.h"
#include "data/ValueText.h"
#include "platform/Messages.h"

#include <QTest>

using namespace valorama;
using namespace valorama::test;

class TestActivationRefresh : public WorkstationTest
{
    Q_OBJECT

    void component(const QString &code, const QString &name, const QString &group, const QString &dcb,
                   const QString &factor = QStringLiteral("1.5"))
    {
        // Inserts one COMPONEN row with fixed TIPORECEITA B1 and LISTA C1. "<null>" for the group
        // or DCB stores NULL, and the factor is parsed at eight places.
        suite->exec(
            QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO, DCB, TIPORECEITA, LISTA, FATORCORRECAO) "
                           "values (?, ?, ?, ?, 'B1', 'C1', ?)"),
            { code, name, group == QLatin1String("<null>") ? Value {} : Value { group },
              dcb == QLatin1String("<null>") ? Value {} : Value { dcb }, *Decimal::parse(factor, 8) });
    }

private slots:
    void init()
    {
        startWorkstation();
        VALORAMA_REQUIRE_SUITE(*suite);
    }

    void cleanup() { stopWorkstation(); }

    void storeCheck()
    {
        ActivationRefresh refresh(*mainDb, *interfaceDb, values);
        addStore(*suite, StoreA);
        QVERIFY(refresh.checkStore()); // before login the store is empty: always passes
        values.StoreCnpj = StoreA;
        QVERIFY(refresh.checkStore());
        QVERIFY(!values.StoreMissing);
        // A CNPJ with no store fails, sets StoreMissing and shows one message, with the number
        // punctuated.
        values.StoreCnpj = QStringLiteral("11222333000181");
        QVERIFY(!refresh.checkStore());
        QVERIFY(values.StoreMissing);
        QCOMPARE(
            messages,
            QStringList { QStringLiteral("(2) Não foi encontrado o registro da loja \"11.222.333/0001-81\" no sistema. "
                                         "Entre em contato com o suporte da MIRAL SISTEMAS e solicite a inclusão do "
                                         "registro na tabela \"DADOS GERAIS\" antes de continuar.") });
        // A value made of quotes finds no store either.
        values.StoreCnpj = QStringLiteral("' or ''='");
        QVERIFY(!refresh.checkStore());
    }

    void insumosRefill()
    {
        // This old row must be gone after the refill, which replaces the table's contents.
        suite->exec(QStringLiteral("insert into INSUMOS (DCB, DESCRICAO) values ('OLD', 'antigo')"));
        component(QStringLiteral("1"), QStringLiteral("Beta"), QStringLiteral("MP"), QStringLiteral("002"),
                  QStringLiteral("1.23456789"));
        component(QStringLiteral("2"), QStringLiteral("Alfa"), QStringLiteral("MP"), QStringLiteral("001"));
        component(QStringLiteral("3"), QStringLiteral("Gama revenda"), QStringLiteral("REV"), QStringLiteral("003"));
        component(QStringLiteral("4"), QStringLiteral("Delta homeopatia"), QStringLiteral("HOM"),
                  QStringLiteral("004"));
        component(QStringLiteral("5"), QStringLiteral("Epsilon sem grupo"), QStringLiteral("<null>"),
                  QStringLiteral("005"));
        component(QStringLiteral("6"), QStringLiteral("Zeta grupo vazio"), QStringLiteral(""), QStringLiteral("006"));
        component(QStringLiteral("7"), QStringLiteral("Eta sem DCB"), QStringLiteral("MP"), QStringLiteral(""));
        component(QStringLiteral("8"), QStringLiteral("Alfa repetida"), QStringLiteral("MP"),
                  QStringLiteral("001")); // same DCB, later name
        component(QStringLiteral("9"), QString(65, QLatin1Char('N')), QStringLiteral("MP"), QStringLiteral("009"),
                  QStringLiteral("2.005"));
        component(QStringLiteral("10"), QStringLiteral("Teta DCB nulo"), QStringLiteral("MP"),
                  QStringLiteral("<null>"));
        ActivationRefresh refresh(*mainDb, *interfaceDb, values);
        // Four of the ten components come through. Group REV, HOM or NULL keeps a component out,
        // as does an empty or NULL DCB; an empty group does not.
        QCOMPARE(refresh.refillInsumos(), 4);
        QStringList rows;
        for (const Row &r :
             suite
                 ->query(QStringLiteral("select DCB, DESCRICAO, TIPORECEITA, LISTA, FATCORR from INSUMOS order by DCB"))
                 .rows) {
            QStringList cells;
            for (const Value &v : r)
                cells << valueToText(v);
            rows << cells.join(QLatin1Char('|'));
        }
        // Each DCB appears once (001 keeps Alfa), and names are cut to 60 characters. Factors are
        // rounded to two places: 1.23456789 gives 1.23, 2.005 gives 2.01, 1.5 shows 1.50.
        QCOMPARE(
            rows,
            (QStringList { QStringLiteral("001|Alfa|B1|C1|1.50"), QStringLiteral("002|Beta|B1|C1|1.23"),
                           QStringLiteral("006|Zeta grupo vazio|B1|C1|1.50"),
                           QStringLiteral("009|") + QString(60, QLatin1Char('N')) + QStringLiteral("|B1|C1|2.01") }));
        // The refill leaves the Insumos dataset closed.
        QVERIFY(!mainDb->Insumos.active());
    }

    void storeList()
    {
        ActivationRefresh refresh(*mainDb, *interfaceDb, values);
        int selected = 99;
        // With no stations the list is empty and the selection is -1.
        QVERIFY(refresh.storeList(&selected).isEmpty());
        QCOMPARE(selected, -1);
        addStation(*suite, QStringLiteral("01"), QStringLiteral("a"), StoreA);
        addStation(*suite, QStringLiteral("02"), QStringLiteral("b"), StoreB);
        addStation(*suite, QStringLiteral("03"), QStringLiteral("c"), StoreA);
        QStringList stores = refresh.storeList(&selected);
        // Three stations over two stores list each store once.
        QCOMPARE(stores.size(), 2);
        QCOMPARE(selected, 0); // no entry equals the empty store
        values.StoreCnpj = StoreB;
        stores = refresh.storeList(&selected);
        // Once StoreCnpj is set, the selection points at that store's entry.
        QCOMPARE(stores.value(selected), StoreB);
    }
};

QTEST_MAIN(TestActivationRefresh)
#include "tst_activationrefresh.moc"
