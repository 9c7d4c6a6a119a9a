/*
 * Tests the data layer against a real suite database. init starts a workstation and requires the
 * suite, and cleanup stops it, so each slot sees fresh tables through suite, mainDb and
 * interfaceDb. The slots check how pointAtServer builds connection parameters and finds the client
 * library, and that decimals, dates and accented text survive a round trip. They also check how
 * DataSetTableModel orders and aligns rows, and how refused or failing writes are reported and
 * undone, alone or inside a BulkWriteScope.
 */
#include "TestSuite.h"
#include "WorkstationTest.h"

#include "data/BulkWriteScope.h"
#include "data/DataSetTableModel.h"
#include "data/DatabaseError.h"
#include "data/InterfaceDatabase.h"
#include "data/MainDatabase.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace valorama;
using namespace valorama::test;

class TestDataLayer : public WorkstationTest
{
    Q_OBJECT

private slots:
    void init()
    {
        startWorkstation();
        VALORAMA_REQUIRE_SUITE(*suite);
    }

    void cleanup() { stopWorkstation(); }

    void connectionStrings()
    {
        MainDatabase m;
        InterfaceDatabase m2;
        SuiteLocations l; // the suite's own paths
        // A location file that does not exist leaves the default client library name, as checked
        // below.
        l.clientLibraryLocationFile = suite->folder() + QStringLiteral("/none.txt");
        m.pointAtServer(QStringLiteral("A"), l);
        m2.pointAtServer(QStringLiteral("A"), QString(), l);
        // The server name is prefixed to the fixed database path, on the main connection and on
        // the interface one alike.
        QCOMPARE(m.mainConnection.param(QStringLiteral("Database")),
                 QStringLiteral("A:C:\\quintora\\dados\\quintora.bd"));
        QCOMPARE(m2.mainConnection.param(QStringLiteral("Database")),
                 QStringLiteral("A:C:\\quintora\\dados\\quintora.bd"));
        QCOMPARE(m2.interfaceConnection.param(QStringLiteral("Database")),
                 QStringLiteral("A:C:\\quintora\\Interfac\\quintora.bd"));
        QCOMPARE(m.mainConnection.connectionName(), QStringLiteral("QuintoraDados"));
        QCOMPARE(m2.interfaceConnection.connectionName(), QStringLiteral("Interfac"));
        // Only the interface connection sets a server character set.
        QCOMPARE(m2.interfaceConnection.param(QStringLiteral("ServerCharSet")), QStringLiteral("win1252"));
        QCOMPARE(m.mainConnection.param(QStringLiteral("ServerCharSet")), QString());
        QCOMPARE(m.mainConnection.param(QStringLiteral("WaitOnLocks")), QStringLiteral("True"));
        QCOMPARE(m.mainConnection.vendorLib(), SuiteLocations::defaultClientLibraryName());
        // Pointing at a server only sets parameters; it does not connect.
        QVERIFY(!m.mainConnection.connected());
        // A station number is appended to the Interfac folder name.
        m2.pointAtServer(QStringLiteral("A"), QStringLiteral("07"), l);
        QCOMPARE(m2.interfaceConnection.param(QStringLiteral("Database")),
                 QStringLiteral("A:C:\\quintora\\Interfac07\\quintora.bd"));
    }

    void clientLibraryLocationFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        const QString lib = SuiteLocations::defaultClientLibraryName();
        // Only the first line counts, whether it ends in CRLF or LF. A separator is added when the
        // folder lacks one.
        QTest::newRow("folder without separator")
            << QByteArray("/opt/fb\r\nignored") << QStringLiteral("/opt/fb/") + lib;
        QTest::newRow("folder with separator") << QByteArray("/opt/fb/\n") << QStringLiteral("/opt/fb/") + lib;
        // An empty first line leaves the bare library name.
        QTest::newRow("empty first line") << QByteArray("\r\n/opt/fb") << lib;
        // 120 characters give the first 100, joined to the library name with no separator added.
        QTest::newRow("100 characters get no separator")
            << QByteArray(120, 'x') << QString(100, QLatin1Char('x')) + lib;
    }

    void clientLibraryLocationFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        SuiteLocations l;
        l.clientLibraryLocationFile = suite->folder() + QStringLiteral("/CaminhoGDS.txt");
        QFile f(l.clientLibraryLocationFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        // The same resolved path becomes the connection's vendor library.
        QCOMPARE(resolveClientLibrary(l), expected);
        MainDatabase m;
        m.pointAtServer(QStringLiteral("A"), l);
        QCOMPARE(m.mainConnection.vendorLib(), expected);
    }

    void unreadableLocationFileKeepsDesignDatabases()
    {
        SuiteLocations l;
        l.clientLibraryLocationFile = suite->folder() + QStringLiteral("/CaminhoGDS.txt");
        QDir().mkpath(l.clientLibraryLocationFile); // a folder cannot be read as a file
        MainDatabase m;
        InterfaceDatabase m2;
        // Both calls throw, and each Database parameter keeps its design-time value.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, m.pointAtServer(QStringLiteral("A"), l));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, m2.pointAtServer(QStringLiteral("A"), QString(), l));
        QCOMPARE(m.mainConnection.param(QStringLiteral("Database")),
                 QStringLiteral("c:\\quintora\\dados\\Quintora.bd"));
        QCOMPARE(m2.interfaceConnection.param(QStringLiteral("Database")),
                 QStringLiteral("c:\\quintora\\interfac\\quintora.bd"));
    }

    void numericValuesRoundTripExactly()
    {
        ClientDataSet &v = mainDb->ValorFP;
        v.open();
        // Each Decimal is digits and scale: {57, 2} is 0.57 and {999999999999999, 2} is
        // 9999999999999.99, fifteen digits.
        const QList<Decimal> values = { { 57, 2 }, { 9999, 2 }, { 999999999999999, 2 }, { -1, 2 } };
        for (const Decimal &d : values) {
            v.append();
            v.fieldByName(QStringLiteral("VALOR")).setValue(d);
            v.post();
        }
        // Ordered by value the rows are −0.01, 0.57, 99.99 and 9999999999999.99, so indexes 0, 1
        // and 3 check both ends and one middle value.
        const ResultTable r = suite->query(QStringLiteral("select VALOR from VALORPORFP order by VALOR"));
        QCOMPARE(r.rows.size(), 4);
        QCOMPARE(std::get<Decimal>(r.rows[0][0]), (Decimal { -1, 2 }));
        QCOMPARE(std::get<Decimal>(r.rows[1][0]), (Decimal { 57, 2 }));
        QCOMPARE(std::get<Decimal>(r.rows[3][0]), (Decimal { 999999999999999, 2 }));

        ClientDataSet &p = interfaceDb->Periodo;
        p.open();
        p.edit();
        // Eight decimal places are kept both on the server, as {1, 8}, and in the field's text.
        p.fieldByName(QStringLiteral("VALORTOTAL")).setAsString(QStringLiteral("0.00000001"));
        p.post();
        QCOMPARE(std::get<Decimal>(suite->query(QStringLiteral("select VALORTOTAL from PERIODO"), {}, true).rows[0][0]),
                 (Decimal { 1, 8 }));
        QCOMPARE(p.fieldByName(QStringLiteral("VALORTOTAL")).asString(), QStringLiteral("0.00000001"));
    }

    void accentedTextOnBothKindsOfConnection()
    {
        // The name includes € and accented letters on the main connection, which sets no character
        // set.
        const QString name = QStringLiteral("José Conceição Açaí €");
        mainDb->Comiss.open();
        mainDb->Comiss.append();
        mainDb->Comiss.fieldByName(QStringLiteral("ATENDENTE")).setAsString(name);
        mainDb->Comiss.post();
        QCOMPARE(std::get<QString>(suite->query(QStringLiteral("select ATENDENTE from REL_COMISSOES")).rows[0][0]),
                 name);
        // Closing and reopening reads the rows again, so the name is checked as read back.
        mainDb->Comiss.close();
        mainDb->Comiss.open();
        QCOMPARE(mainDb->Comiss.fieldByName(QStringLiteral("ATENDENTE")).asString(), name);

        interfaceDb->Periodo.open();
        interfaceDb->Periodo.edit();
        // The interface connection declares win1252, which holds ç.
        interfaceDb->Periodo.fieldByName(QStringLiteral("CHAVE")).setAsString(QStringLiteral("ç"));
        interfaceDb->Periodo.post();
        QCOMPARE(std::get<QString>(suite->query(QStringLiteral("select CHAVE from PERIODO"), {}, true).rows[0][0]),
                 QStringLiteral("ç"));
    }

    void postedRowsStandInTheCommandsOrder()
    {
        ClientDataSet &v = mainDb->ValorFP;
        // The command sorts by VALOR descending and filters on two parameters. Posted rows must
        // take their place in that order.
        v.command().setCommandText(
            QStringLiteral("select PERIODO, FORMAPAG, VALOR, CNPJ, ESTLOCAL, VALORI from VALORPORFP "
                           "where CNPJ = ? and ESTLOCAL = ? ORDER BY VALOR DESC"),
            { QStringLiteral("1"), QStringLiteral("01") });
        v.open();
        DataSetTableModel model(&v,
                                { { QStringLiteral("FORMAPAG"), QStringLiteral(" Forma de Pagamento") },
                                  { QStringLiteral("VALOR"), QStringLiteral(" Valor R$") } });
        // QAbstractItemModelTester checks the model's signals and indexes for consistency while
        // rows are appended.
        QAbstractItemModelTester tester(&model);
        // The values are posted in mixed order and precision, and shown sorted with two decimals:
        // 50.5 as 50.50, 30 as 30.00.
        for (const char *value : { "10.00", "50.5", "0.01", "30", "20.25" }) {
            v.append();
            v.fieldByName(QStringLiteral("FORMAPAG")).setAsString(QString::fromLatin1(value));
            v.fieldByName(QStringLiteral("VALOR")).setAsString(QString::fromLatin1(value));
            v.fieldByName(QStringLiteral("CNPJ")).setAsString(QStringLiteral("1"));
            v.fieldByName(QStringLiteral("ESTLOCAL")).setAsString(QStringLiteral("01"));
            v.post();
        }
        QStringList shown;
        for (int r = 0; r < model.rowCount(); ++r)
            shown << model.index(r, 1).data().toString();
        QCOMPARE(shown,
                 (QStringList { QStringLiteral("50.50"), QStringLiteral("30.00"), QStringLiteral("20.25"),
                                QStringLiteral("10.00"), QStringLiteral("0.01") }));
        // Numbers right-aligned, text left, headings as their columns; closed too.
        auto align = [&](int column) {
            return model.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>()
                & Qt::AlignHorizontal_Mask;
        };
        // Header alignment must hold whether the dataset is open or closed.
        for (bool open : { true, false }) {
            if (!open)
                v.close();
            QCOMPARE(align(0), Qt::AlignLeft);
            QCOMPARE(align(1), Qt::AlignRight);
        }
        v.open();
        QCOMPARE(model.index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
        QCOMPARE(model.index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
                 Qt::AlignLeft);
        // A number without a display format (the commission) is told by its column's type.
        ClientDataSet &c = mainDb->Comiss;
        c.open();
        DataSetTableModel summary(&c,
                                  { { QStringLiteral("ATENDENTE"), QStringLiteral("ATENDENTE") },
                                    { QStringLiteral("COMISSAO"), QStringLiteral("COMISSÃO (R$)") } });
        QCOMPARE(summary.headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>()
                     & Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
    }

    void emptyPeriodTableGetsItsFirstRow()
    {
        ClientDataSet &p = interfaceDb->Periodo;
        p.open();
        QVERIFY(p.isEmpty());
        p.edit(); // an empty dataset starts a new row
        QCOMPARE(p.state(), ClientDataSet::State::Insert);
        p.fieldByName(QStringLiteral("DATAINICIAL")).setAsString(QStringLiteral("01/03/08"));
        p.fieldByName(QStringLiteral("DATAFINAL")).setAsString(QStringLiteral("31/03/08"));
        p.post();
        const ResultTable r = suite->query(QStringLiteral("select DATAINICIAL, DATAFINAL from PERIODO"), {}, true);
        QCOMPARE(r.rows.size(), 1);
        QCOMPARE(std::get<QDate>(r.rows[0][0]), QDate(2008, 3, 1));
        QCOMPARE(std::get<QDate>(r.rows[0][1]), QDate(2008, 3, 31));
        // A second edit updates that row by all its old values.
        p.edit();
        p.fieldByName(QStringLiteral("DATAFINAL")).setAsString(QStringLiteral("15/03/08"));
        p.post();
        QCOMPARE(std::get<QDate>(suite->query(QStringLiteral("select DATAFINAL from PERIODO"), {}, true).rows[0][0]),
                 QDate(2008, 3, 15));
        // An unparseable date throws as soon as the field is set.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 p.fieldByName(QStringLiteral("DATAINICIAL")).setAsString(QStringLiteral("x")));
    }

    void refusedChangeIsDroppedAndReported()
    {
        suite->exec(QStringLiteral(
            "insert into VALORPORFP (FORMAPAG, VALOR, CNPJ, ESTLOCAL) values ('DINHEIRO', 10, '1', '01')"));
        ClientDataSet &v = mainDb->ValorFP;
        v.open();
        DataSetTableModel model(&v, { { QStringLiteral("VALOR"), QStringLiteral(" Valor R$") } });
        QString reported;
        model.onError = [&](const std::exception &e) { reported = QString::fromStdString(e.what()); };
        // setData accepts the edit. The refusal comes only when post sends it, for a row that has
        // no key to update by.
        QVERIFY(model.setData(model.index(0, 0), QStringLiteral("99.99")));
        try {
            v.post();
            QFAIL("the update of a row without a key must be refused");
        } catch (const WriteRefusedError &e) {
            QVERIFY(e.message().startsWith(QStringLiteral("A alteração não foi gravada")));
        }
        // After the refusal no change is pending, and both the model and the server show the
        // stored 10.00.
        QCOMPARE(v.changeCount(), 0);
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("10.00")); // what is stored
        QCOMPARE(std::get<Decimal>(suite->query(QStringLiteral("select VALOR from VALORPORFP")).rows[0][0]),
                 (Decimal { 1000, 2 }));
        // The next write is not poisoned by the refused one.
        v.append();
        v.fieldByName(QStringLiteral("VALOR")).setAsString(QStringLiteral("5"));
        v.post();
        QCOMPARE(suite->query(QStringLiteral("select count(*) from VALORPORFP")).rows[0][0], Value { qint64(2) });
        // The refusal reached the caller through post, so onError was not called.
        QVERIFY(reported.isEmpty());
    }

    void deletedSummaryRowIsGoneAtOnce()
    {
        suite->exec(QStringLiteral("insert into REL_COMISSOES values ('ANA', 1.50)"));
        suite->exec(QStringLiteral("insert into REL_COMISSOES values ('BIA', 2.00)"));
        mainDb->Comiss.open();
        mainDb->Comiss.first();
        // Deleting reaches the server at once: the count drops with no post.
        mainDb->Comiss.deleteRecord();
        QCOMPARE(suite->query(QStringLiteral("select count(*) from REL_COMISSOES")).rows[0][0], Value { qint64(1) });
        QCOMPARE(mainDb->Comiss.recordCount(), 1);
    }

    void bulkScopeSkipsRefusedRowsAndRereadsOnce()
    {
        mainDb->ExecuteDirect(QStringLiteral("Delete from INSUMOS"));
        ClientDataSet &ins = mainDb->Insumos;
        ins.open();
        int refused = 0;
        {
            BulkWriteScope scope(mainDb->mainConnection);
            // With skipping on, the second 03456 is refused and counted instead of thrown.
            scope.setSkipRefusedRows(true);
            for (const char *dcb : { "03456", "01234", "03456", "09999" }) {
                ins.append();
                ins.fieldByName(QStringLiteral("DCB")).setAsString(QString::fromLatin1(dcb));
                // The 65 characters are stored as 60, and 1.23456789 as 1.23.
                ins.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QString(65, QLatin1Char('d')));
                ins.fieldByName(QStringLiteral("FATCORR")).setAsString(QStringLiteral("1.23456789"));
                ins.post();
            }
            scope.commit();
            refused = scope.refusedRows();
        }
        QCOMPARE(refused, 1);
        // After commit the dataset shows the three stored rows, without the refused one.
        QCOMPARE(ins.recordCount(), 3);
        const ResultTable r = suite->query(QStringLiteral("select DCB, DESCRICAO, FATCORR from INSUMOS order by DCB"));
        QCOMPARE(r.rows.size(), 3);
        QCOMPARE(std::get<QString>(r.rows[0][1]).size(), 60);
        QCOMPARE(std::get<Decimal>(r.rows[0][2]), (Decimal { 123, 2 }));
    }

    void refusedRowStopsAScopeThatDoesNotSkip()
    {
        mainDb->ExecuteDirect(QStringLiteral("Delete from INSUMOS"));
        mainDb->Insumos.open();
        try {
            BulkWriteScope scope(mainDb->mainConnection);
            // Without skipping, the second "1" throws, and the scope is destroyed uncommitted as
            // the exception leaves the try block. The count of 0 shows the two earlier rows were
            // undone too.
            for (const char *dcb : { "1", "2", "1" }) {
                mainDb->Insumos.append();
                mainDb->Insumos.fieldByName(QStringLiteral("DCB")).setAsString(QString::fromLatin1(dcb));
                mainDb->Insumos.post();
            }
            scope.commit();
            QFAIL("the duplicate must stop the work");
        } catch (const WriteRefusedError &e) {
            QVERIFY(e.message().contains(QStringLiteral("mesma chave")));
        }
        QCOMPARE(suite->query(QStringLiteral("select count(*) from INSUMOS")).rows[0][0], Value { qint64(0) });
        QCOMPARE(mainDb->Insumos.recordCount(), 0);
    }

    void bulkScopeLeftByAnErrorWritesNothing()
    {
        suite->exec(QStringLiteral("insert into REL_COMISSOES values ('OLD', 1)"));
        mainDb->Comiss.open();
        try {
            BulkWriteScope scope(mainDb->mainConnection);
            // The delete, the append and the failing select all run inside the uncommitted scope.
            // Leaving it by the exception restores "OLD" and drops "NEW".
            mainDb->ExecuteDirect(QStringLiteral("delete from REL_COMISSOES"));
            mainDb->Comiss.append();
            mainDb->Comiss.fieldByName(QStringLiteral("ATENDENTE")).setAsString(QStringLiteral("NEW"));
            mainDb->Comiss.post();
            mainDb->ExecuteDirect(QStringLiteral("select broken from nowhere"));
            scope.commit();
            QFAIL("the bad statement must throw");
        } catch (const DatabaseError &) {
        }
        const ResultTable r = suite->query(QStringLiteral("select ATENDENTE from REL_COMISSOES"));
        QCOMPARE(r.rows.size(), 1);
        QCOMPARE(r.rows[0][0], Value { QStringLiteral("OLD") });
        QCOMPARE(mainDb->Comiss.recordCount(), 1); // shows what is stored
    }

    void serverErrorsCarryTheStatement()
    {
        try {
            mainDb->ExecuteDirect(QStringLiteral("delete from NO_SUCH_TABLE"));
            QFAIL("expected an error");
        } catch (const DatabaseError &e) {
            // The message names the table, and sql() returns the statement exactly as run.
            QVERIFY(e.message().contains(QStringLiteral("NO_SUCH_TABLE")));
            QCOMPARE(e.sql(), QStringLiteral("delete from NO_SUCH_TABLE"));
            QVERIFY(!e.message().contains(QStringLiteral("q7Rv2wLpZ")));
        }
    }
};

QTEST_GUILESS_MAIN(TestDataLayer)
#include "tst_datalayer.moc"
