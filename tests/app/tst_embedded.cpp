#include "AppFixture.h"
#include "ScopedEnvironment.h"
#include "SuiteSeed.h"
#include "TestSuite.h"

#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "data/Databases.h"
#include "auth/CredentialEncoding.h"
#include "auth/LoginPanel.h"
#include "data/FbClientLibrary.h"
#include "data/InterfaceDatabase.h"
#include "data/MainDatabase.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace valorama;
using namespace valorama::test;

// With an empty server address the program opens the suite in-process, through the
// ":C:\..." aliases of a private Firebird root: no server process takes part.
class TestEmbedded : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir { TestSuite::fixtureDir() + QStringLiteral("/embedded-XXXXXX") };
    QProcessEnvironment m_environmentBefore;
    ScopedEnvironment m_firebirdRoot;

private slots:
    void initTestCase()
    {
        m_environmentBefore = QProcessEnvironment::systemEnvironment();
        QVERIFY(m_dir.isValid());
        const QString d = m_dir.path();
        QVERIFY(QFile::copy(TestSuite::fixtureDir() + QStringLiteral("/templates/main.fdb"),
                            d + QStringLiteral("/main.fdb")));
        QVERIFY(QFile::copy(TestSuite::fixtureDir() + QStringLiteral("/templates/interface.fdb"),
                            d + QStringLiteral("/interface.fdb")));
        QVERIFY2(TestSuite::makeEmbeddedRoot(d), "the embedded engine's root with the suite's aliases");
        QDir().mkpath(d + QStringLiteral("/lock"));
        // Read by the client library when it loads, which happens at the first attachment.
        m_firebirdRoot.set("FIREBIRD", (d + QStringLiteral("/root")).toLocal8Bit());
        m_firebirdRoot.set("FIREBIRD_LOCK", (d + QStringLiteral("/lock")).toLocal8Bit());
        m_firebirdRoot.set("FIREBIRD_TMP", (d + QStringLiteral("/lock")).toLocal8Bit());
    }

    // The private root is this class's alone: whatever runs after it finds the environment it had.
    void cleanupTestCase()
    {
        m_firebirdRoot.restore();
        const QString changes = environmentChanges(m_environmentBefore);
        QVERIFY2(changes.isEmpty(), qPrintable(QStringLiteral("left in the environment: ") + changes));
    }

    void loginAndReportWithoutAServer()
    {
        const QString d = m_dir.path();
        {
            // Seed through the embedded engine too.
            AttachmentParams p;
            p.database = QStringLiteral(":C:\\quintora\\dados\\quintora.bd");
            p.user = QStringLiteral("SYSDBA");
            p.charset = QStringLiteral("WIN1252");
            FbAttachment att(FbClientLibrary::master(SuiteLocations::defaultClientLibraryName()), p);
            auto tx = att.begin();
            for (const QString &sql :
                 { QStringLiteral("insert into DADOSGER (CGC) values ('12345678000190')"),
                   QStringLiteral("insert into ESTACOES (ESTACAO, DATBASNAM, USUARIO, CNPJ) values "
                                  "('01', 'C:\\Quintora\\Interfac01\\quintora.bd', 'admin', '12345678000190')") })
                att.run(*tx, sql);
            QByteArray access(100, 'N');
            access[23] = char('A' + 25);
            att.run(*tx, QStringLiteral("insert into USUARIOS (USUARIO, SENHA, ACESSO) values (?, ?, ?)"),
                    { QString::fromLatin1(EncodeCredential("ADMIN")), QString::fromLatin1(EncodeCredential("1234")),
                      QString::fromLatin1(access) });
            tx->commit();
        }
        QFile ini(d + QStringLiteral("/QUINTORA.INI"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("IP DO SERVIDOR CENTRAL.........................:\r\n");
        ini.close();
        MessageRecorder messages;
        MainWindow form(d);
        QVERIFY(form.values().CentralServerAddress.isEmpty());
        const std::unique_ptr<Databases> databases = createDataModules(form.values(), SuiteLocations {});
        form.bindDataModules(*databases);
        QCOMPARE(databases->main.mainConnection.param(QStringLiteral("Database")),
                 QStringLiteral(":C:\\quintora\\dados\\quintora.bd"));
        QCOMPARE(databases->interface.interfaceConnection.param(QStringLiteral("Database")),
                 QStringLiteral(":C:\\quintora\\Interfac\\quintora.bd"));
        form.show();
        form.activateWindow();
        QTRY_VERIFY(form.loginPanel->isVisible());
        form.loginPanel->userNameEdit->setText(QStringLiteral("admin"));
        form.loginPanel->passwordEdit->setText(QStringLiteral("1234"));
        form.loginPanel->okButton->click();
        QVERIFY2(form.reportMenuAction->isEnabled(), qPrintable(messages.texts.join(QLatin1Char('|'))));
        form.commissionSummaryAction->trigger();
        QVERIFY(databases->main.Periodo.active());
        QCOMPARE(messages.texts, QStringList { QStringLiteral("USUÁRIO: ADMIN") });
    }

    // The real program, started as from a terminal over the embedded suite: each termination
    // signal closes it as "Sair" does, with status 0, and the database is free at once.
    void terminationSignalsEndTheProgram_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGINT (Ctrl+C)") << SIGINT;
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void terminationSignalsEndTheProgram()
    {
        QFETCH(int, signal);
        const QString d = m_dir.path();
        const QString program = d + QStringLiteral("/valorama");
        if (!QFile::exists(program))
            QVERIFY(QFile::copy(QStringLiteral(VALORAMA_BINARY_DIR "/valorama"), program)); // reads its own folder
        QFile ini(d + QStringLiteral("/QUINTORA.INI"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("IP DO SERVIDOR CENTRAL.........................:\r\n");
        ini.close();
        QProcess valorama;
        valorama.setProcessChannelMode(QProcess::ForwardedChannels);
        // As from a terminal, whatever this test was started under (a background job ignores
        // SIGINT, nohup SIGHUP: the program would keep ignoring them).
        valorama.setChildProcessModifier([] {
            for (const int s : { SIGINT, SIGTERM, SIGHUP })
                ::signal(s, SIG_DFL);
        });
        valorama.start(program, {});
        QVERIFY(valorama.waitForStarted());
        // Running for real once the activation has the main database open.
        const QString mainFile = QFileInfo(d + QStringLiteral("/main.fdb")).canonicalFilePath();
        const QString fds = QStringLiteral("/proc/%1/fd").arg(valorama.processId());
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QFileInfoList entries = QDir(fds).entryInfoList(QDir::Files | QDir::System);
                for (const QFileInfo &fd : entries)
                    if (fd.symLinkTarget() == mainFile)
                        return true;
                return false;
            },
            20000));
        // A signal that comes mid-activation waits for the event loop: it ends the program all
        // the same.
        QElapsedTimer ended;
        ended.start();
        ::kill(pid_t(valorama.processId()), signal);
        QVERIFY(valorama.waitForFinished(10000));
        qInfo("ended %lld ms after the signal", ended.elapsed());
        QCOMPARE(valorama.exitStatus(), QProcess::NormalExit);
        QCOMPARE(valorama.exitCode(), 0);
        // Free at once: this process opens it through the embedded engine too.
        AttachmentParams p;
        p.database = QStringLiteral(":C:\\quintora\\dados\\quintora.bd");
        p.user = QStringLiteral("SYSDBA");
        FbAttachment att(FbClientLibrary::master(SuiteLocations::defaultClientLibraryName()), p);
        auto tx = att.begin();
        QCOMPARE(att.run(*tx, QStringLiteral("select count(*) from RDB$DATABASE")).rows.size(), 1);
    }
};

QTEST_MAIN(TestEmbedded)
#include "tst_embedded.moc"
