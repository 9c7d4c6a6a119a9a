/*
 * Tests the database fixture the suite runs against. Each database test builds its own TestSuite,
 * guarded by VALORAMA_REQUIRE_SUITE, and queries either the main database or, with the third query
 * argument true, the interface database. The tests check the schema against expected column lists,
 * run the demo generator and read its text back, and attach through Windows-style paths on the
 * fixture port. The last test drives scripts/fixture.sh on its own against a port that another
 * listener already holds.
 */
#include "TestSuite.h"

#include "data/FbClientLibrary.h"
#include "data/SuiteColumns.h"
#include "data/ValueText.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace valorama;
using namespace valorama::test;

namespace {

// Splits on exactly ", " and then trims each piece, so "A, B" gives {"A", "B"}. Names joined by a
// bare comma with no space stay one entry.
QStringList list(const QString &columns)
{
    QStringList out = columns.split(QStringLiteral(", "));
    for (QString &c : out)
        c = c.trimmed();
    return out;
}

} // namespace

class TestFixture : public QObject
{
    Q_OBJECT

private slots:
    void schemaHoldsEveryTableAndColumn()
    {
        TestSuite suite;
        VALORAMA_REQUIRE_SUITE(suite);
        const QList<std::pair<QString, QStringList>> main = {
            { QStringLiteral("VALORPORFP"), list(ValorFPColumns()) },
            { QStringLiteral("REL_COMISSOES"), list(QStringLiteral("ATENDENTE, COMISSAO")) },
            { QStringLiteral("REL_COMISSDET"),
              list(QStringLiteral("ATENDENTE, DATA, PEDIDO, CLIENTE, VALOR, COMISSAO")) },
            { QStringLiteral("INSUMOS"), list(QStringLiteral("DCB, DESCRICAO, TIPORECEITA, LISTA, FATCORR")) },
            { QStringLiteral("PERIODO"), list(QStringLiteral("DATAINICIAL, DATAFINAL")) },
            { QStringLiteral("PEDIDOS"),
              list(QStringLiteral(
                  "ESTACAO, NPEDIDO, NOME, DATAPEDIDO, RECEBIDOPOR, TIPOPEDIDO, PRECOFINAL, CODLIVRO")) },
            { QStringLiteral("PAGPEDID"), list(QStringLiteral("ESTACAO, NPEDIDO, FORMAPAG, VALOR, CODPAGPED, CNPJ")) },
            { QStringLiteral("COMISSAO"), list(QStringLiteral("GRUPO, COMISSAO")) },
            { QStringLiteral("USUARIOS"),
              list(QStringLiteral(
                  "USUARIO, CODIGO, SENHA, ACESSO, ARQUIVO, LOGADO, ESTACAO, CONSIST_INICIAL, DEFVIDEOMIRAL")) },
            { QStringLiteral("ESTACOES"),
              list(QStringLiteral("ESTACAO, DATBASNAM, TIPO, ATCAIXA, ESVAZIAR, EMUSO, CAMINHOREQUISICAO, CAMINHOOM, "
                                  "CAMINHOECF, CAMINHOSEQUENCIAL1, CAMINHO2, ROTULO1, ROTULO2, ROTULO3, ROTULO4, "
                                  "ROTULO5, ROTULO6, USUARIO, CNPJ")) },
            { QStringLiteral("DADOSGER"), list(DadosGerColumns()) },
            { QStringLiteral("COMPONEN"), list(ComponenColumns()) },
        };
        // Reads a table's field names from the system table RDB$RELATION_FIELDS. trim strips the
        // padding of the fixed-width names, so they compare equal to the plain strings. interface
        // chooses which database answers.
        auto columns = [&](const QString &table, bool interface) {
            QStringList out;
            for (const Row &r : suite
                                    .query(QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where "
                                                          "RDB$RELATION_NAME = ?"),
                                           { table }, interface)
                                    .rows)
                out << valueToText(r[0]);
            return out;
        };
        // For the main database only containment is checked, so a table may hold more columns than
        // listed. The failure message names the missing TABLE.COLUMN.
        for (const auto &[table, expected] : main) {
            const QStringList have = columns(table, false);
            for (const QString &c : expected)
                QVERIFY2(have.contains(c), qPrintable(table + QLatin1Char('.') + c));
        }
        // These counts check the shared column-list helpers themselves, since a name missing from
        // a helper would also drop out of the containment check above.
        QCOMPARE(list(DadosGerColumns()).size(), 52);
        QCOMPARE(list(ComponenColumns()).size(), 63);
        // The interface PERIODO table is compared as a whole ordered list, so an extra, missing or
        // reordered column fails.
        QCOMPARE(columns(QStringLiteral("PERIODO"), true),
                 list(QStringLiteral("DATAINICIAL, DATAFINAL, HORAINICIAL, HORAFINAL, CHAVE, ESTACAO, NPEDIDO, "
                                     "NFORMULA, VALORTOTAL, VALORTOTAL2")));
        const ResultTable charset
            = suite.query(QStringLiteral("select trim(RDB$CHARACTER_SET_NAME) from RDB$DATABASE"));
        // The generator test below reads accented text back, so the database character set is
        // pinned here too.
        QCOMPARE(valueToText(charset.rows[0][0]), QStringLiteral("WIN1252"));
    }

    void generatorTextReadsBackUnchanged()
    {
        TestSuite suite;
        VALORAMA_REQUIRE_SUITE(suite);
        QProcess gen;
        gen.start(QStringLiteral(VALORAMA_BINARY_DIR "/valorama-demogen"),
                  { QStringLiteral("--main"), suite.serverAddress() + QLatin1Char(':') + suite.mainPath(),
                    QStringLiteral("--interface"), suite.serverAddress() + QLatin1Char(':') + suite.interfacePath(),
                    QStringLiteral("--orders"), QStringLiteral("300"), QStringLiteral("--components"),
                    QStringLiteral("200") });
        // Allows up to two minutes for generating 300 orders and 200 components. On a timeout the
        // check fails.
        QVERIFY(gen.waitForFinished(120000));
        // The generator's stderr becomes the failure message, so a failed run shows its own error.
        QVERIFY2(gen.exitCode() == 0, gen.readAllStandardError().constData());
        QVERIFY(QString::fromUtf8(gen.readAllStandardOutput()).contains(QStringLiteral("ADMIN     / 1234")));
        // Reading the accented name back unchanged shows that text survives the write and the read
        // in the database's character set.
        QCOMPARE(
            valueToText(
                suite.query(QStringLiteral("select FARMACIA from DADOSGER where CGC = '12345678000190'")).rows[0][0]),
            QStringLiteral("Farmácia Vida & Saúde"));
        // The row counts must equal the --orders and --components arguments given above.
        QCOMPARE(suite.query(QStringLiteral("select count(*) from PEDIDOS")).rows[0][0], Value { qint64(300) });
        QCOMPARE(suite.query(QStringLiteral("select count(*) from COMPONEN")).rows[0][0], Value { qint64(200) });
        QVERIFY(
            !suite.query(QStringLiteral("select 1 from PAGPEDID where FORMAPAG = 'CARTÃO DE CRÉDITO'")).rows.isEmpty());
        // Counted in the interface database: the generator leaves exactly one PERIODO row there.
        QCOMPARE(suite.query(QStringLiteral("select count(*) from PERIODO"), {}, true).rows[0][0], Value { qint64(1) });
    }

    void serverMapsTheSuitesWindowsPaths()
    {
        AttachmentParams p;
        p.user = QStringLiteral("sysdba");
        p.password = QStringLiteral("q7Rv2wLpZ");
        for (const QString &path : { QStringLiteral("C:\\quintora\\dados\\quintora.bd"),
                                     QStringLiteral("C:\\quintora\\Interfac\\quintora.bd") }) {
            // Attaches by host/port followed by the Windows-style path the suite uses, so the
            // server has to map that path to its own file.
            p.database = QStringLiteral("127.0.0.1/%1:").arg(TestSuite::fixturePort()) + path;
            FbAttachment att(FbClientLibrary::master(SuiteLocations::defaultClientLibraryName()), p);
            // run needs a transaction. It is committed before the attachment goes out of scope at
            // the end of each loop pass.
            auto tx = att.begin();
            QCOMPARE(
                att.run(*tx, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'PERIODO'"))
                    .rows[0][0],
                Value { qint64(1) });
            tx->commit();
        }
    }

    // The fixture knows its own server: it starts only on a free port (naming the process that
    // holds a busy one), answers for no other server, and stops only the process it started.
    void theFixtureTouchesNoOtherServer()
    {
        // Holds a port the system picks, and the fixture is then told to use it. The fixture must
        // refuse that port and leave this listener running.
        QTcpServer someoneElse;
        QVERIFY(someoneElse.listen(QHostAddress::LocalHost));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcess bystander; // a process whose pid a stale record names
        bystander.start(QStringLiteral("sleep"), { QStringLiteral("600") });
        QVERIFY(bystander.waitForStarted());
        // Runs the fixture script with its own directory and the busy port, optionally capturing
        // stdout followed by stderr, and returns the exit code.
        auto fixture = [&](const QString &command, QString *output = nullptr) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("VALORAMA_FIXTURE_DIR"), dir.path());
            env.insert(QStringLiteral("VALORAMA_FIXTURE_PORT"), QString::number(someoneElse.serverPort()));
            p.setProcessEnvironment(env);
            p.start(QStringLiteral("bash"), { QStringLiteral(VALORAMA_SOURCE_DIR "/scripts/fixture.sh"), command });
            p.waitForFinished(60000);
            if (output)
                *output = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
            return p.exitCode();
        };
        QString said;
        // Starting has to fail, and the message has to name this test process as the holder of the
        // port.
        QVERIFY(fixture(QStringLiteral("start"), &said) != 0);
        QVERIFY2(
            said.contains(QStringLiteral("já está em uso pelo processo %1").arg(QCoreApplication::applicationPid())),
            qPrintable(said));
        // A failed start must leave no pid record behind.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("firebird.pid"))));

        // Writes a stale record naming the sleeping bystander, as if a server had once run under
        // that pid.
        QFile record(dir.filePath(QStringLiteral("firebird.pid")));
        QVERIFY(record.open(QIODevice::WriteOnly));
        record.write(QByteArray::number(bystander.processId()) + '\n');
        record.close();
        QVERIFY(fixture(QStringLiteral("status"), &said) != 0); // a port served by another is not ours
        QVERIFY2(said.startsWith(QStringLiteral("stopped")), qPrintable(said));
        // Both kill and stop report success, yet the checks that follow show the bystander still
        // running and the port still held. The fixture stops only a server it recognises as its
        // own.
        QCOMPARE(fixture(QStringLiteral("kill")), 0);
        QCOMPARE(fixture(QStringLiteral("stop")), 0);
        QCOMPARE(bystander.state(), QProcess::Running);
        QVERIFY(someoneElse.isListening());
        // Ends the 600-second sleep so the test does not leave it behind.
        bystander.kill();
        bystander.waitForFinished();
    }
};

// The tests need only a core application, with no GUI.
QTEST_GUILESS_MAIN(TestFixture)
#include "tst_fixture.moc"
