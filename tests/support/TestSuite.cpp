/*
 * Makes per-test copies of the fixture's template databases and reaches them through the fixture's
 * running Firebird server. The constructor checks, in order, that the port answers, that the
 * fixture script reports its server as running (cached per directory and port), and that a
 * temporary folder and both template copies can be made; only then is ok() true. The suite opens
 * one attachment per database lazily on first use and keeps it until closeAttachments or
 * destruction. Every exec or query runs in a transaction of its own. generate hands both copies to
 * the demogen tool.
 */
#include "TestSuite.h"

#include "data/FbClientLibrary.h"
#include "data/ValueText.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTcpSocket>

namespace valorama::test {

// An empty or unset VALORAMA_FIXTURE_DIR falls back to the .fixture folder of the source tree.
QString TestSuite::fixtureDir()
{
    const QString dir = qEnvironmentVariable("VALORAMA_FIXTURE_DIR");
    return dir.isEmpty() ? QStringLiteral(VALORAMA_SOURCE_DIR "/.fixture") : dir;
}

// Runs bash to source the root script, then calls its two functions chained with &&, so the
// aliases are written only if the root was made. Success needs completion within 60 seconds, a
// normal exit and exit code 0; a timeout or crash returns false.
bool TestSuite::makeEmbeddedRoot(const QString &folder)
{
    QProcess root;
    root.start(QStringLiteral("bash"),
               { QStringLiteral("-c"),
                 QStringLiteral(". '%1/scripts/firebird-root.sh' && fb_make_root '%2/root' && "
                                "fb_write_aliases '%2/root' ':' '%2/main.fdb' '%2/interface.fdb'")
                     .arg(QStringLiteral(VALORAMA_SOURCE_DIR), folder) });
    return root.waitForFinished(60000) && root.exitStatus() == QProcess::NormalExit && root.exitCode() == 0;
}

// qEnvironmentVariableIntValue yields 0 when the variable is unset or not a number, and 0 selects
// port 3057.
int TestSuite::fixturePort()
{
    const int port = qEnvironmentVariableIntValue("VALORAMA_FIXTURE_PORT");
    return port ? port : 3057;
}

// Creates <fixtureDir>/tests on every call, so the temporary suite folders always have a parent.
static QString testsFolder()
{
    const QString folder = TestSuite::fixtureDir() + QStringLiteral("/tests");
    QDir().mkpath(folder);
    return folder;
}

// Whether the server on the fixture's port is the one the fixture started (its recorded pid
// listens there): a test never talks to a server it did not start. Asked once per fixture.
static QString fixtureServerProblem()
{
    // Static cache keyed by "dir:port". Lookups return a stored answer without running the script
    // again.
    static QHash<QString, QString> answers;
    const QString key = TestSuite::fixtureDir() + QLatin1Char(':') + QString::number(TestSuite::fixturePort());
    const auto known = answers.constFind(key);
    if (known != answers.constEnd())
        return *known;
    // The child gets the same directory and port the tests resolved, even when they came from
    // defaults rather than the environment.
    QProcess status;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VALORAMA_FIXTURE_DIR"), TestSuite::fixtureDir());
    env.insert(QStringLiteral("VALORAMA_FIXTURE_PORT"), QString::number(TestSuite::fixturePort()));
    status.setProcessEnvironment(env);
    status.start(QStringLiteral("bash"),
                 { QStringLiteral(VALORAMA_SOURCE_DIR "/scripts/fixture.sh"), QStringLiteral("status") });
    QString problem;
    // A timeout, a crash or a non-zero exit all count as not running; the message appends the
    // script's trimmed stdout and stderr.
    if (!status.waitForFinished(30000) || status.exitCode() != 0)
        problem
            = QStringLiteral("Firebird fixture is not running on 127.0.0.1:%1 (scripts/fixture.sh start): %2")
                  .arg(TestSuite::fixturePort())
                  .arg(
                      QString::fromLocal8Bit(status.readAllStandardOutput() + status.readAllStandardError()).trimmed());
    // A server that stops later is found by the tests themselves; only a running one is kept.
    if (problem.isEmpty())
        answers.insert(key, problem);
    return problem;
}

// The QTemporaryDir template ends in XXXXXX, which Qt replaces with a unique suffix. The directory
// is removed when the suite is destroyed unless that is turned off.
TestSuite::TestSuite() : m_dir(testsFolder() + QStringLiteral("/suite-XXXXXX"))
{
    // A 2-second TCP connect fails fast before the slower status script is run.
    QTcpSocket probe;
    probe.connectToHost(QStringLiteral("127.0.0.1"), quint16(fixturePort()));
    if (!probe.waitForConnected(2000)) {
        m_error = QStringLiteral("Firebird fixture is not running on 127.0.0.1:%1 (scripts/fixture.sh start)")
                      .arg(fixturePort());
        return;
    }
    probe.close();
    // Only reached once the port answers; the status answer is cached, so later suites on the same
    // fixture skip the script.
    if (const QString problem = fixtureServerProblem(); !problem.isEmpty()) {
        m_error = problem;
        return;
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("cannot create %1").arg(m_dir.path());
        return;
    }
    // These folders match mainPath() and interfacePath(), which both name a file quintora.bd
    // inside them.
    QDir(m_dir.path()).mkpath(QStringLiteral("dados"));
    QDir(m_dir.path()).mkpath(QStringLiteral("Interfac"));
    const QString templates = fixtureDir() + QStringLiteral("/templates/");
    // The || stops at the first failed copy; either failure leaves m_ok false, with the templates
    // folder in the message.
    if (!QFile::copy(templates + QStringLiteral("main.fdb"), mainPath())
        || !QFile::copy(templates + QStringLiteral("interface.fdb"), interfacePath())) {
        m_error = QStringLiteral("cannot copy the fixture templates from %1").arg(templates);
        return;
    }
    // Set only here, so every early return above leaves ok() false and error() explaining why.
    m_ok = true;
}

TestSuite::~TestSuite()
{
    closeAttachments();
}

// Resetting the pointers closes the attachments; the next attachment() call opens new ones.
void TestSuite::closeAttachments()
{
    m_main.reset();
    m_interface.reset();
}

QString TestSuite::serverAddress() const
{
    return QStringLiteral("127.0.0.1/%1").arg(fixturePort());
}

QString TestSuite::mainPath() const
{
    return m_dir.path() + QStringLiteral("/dados/quintora.bd");
}

QString TestSuite::interfacePath() const
{
    return m_dir.path() + QStringLiteral("/Interfac/quintora.bd");
}

// interfaceFile starts with a slash so that folder + file joins to the same path interfacePath()
// returns.
SuiteLocations TestSuite::locations() const
{
    SuiteLocations l;
    l.clientLibraryLocationFile = m_dir.path() + QStringLiteral("/CaminhoGDS.txt"); // absent
    l.mainDatabase = mainPath();
    l.interfaceFolder = m_dir.path() + QStringLiteral("/Interfac");
    l.interfaceFile = QStringLiteral("/quintora.bd");
    return l;
}

// Opens at most one attachment per database and reuses it, so consecutive exec and query calls
// share a connection. The database string is "<serverAddress>:<path>", with the fixed SYSDBA login
// and WIN1252 charset.
FbAttachment &TestSuite::attachment(bool interface)
{
    auto &slot = interface ? m_interface : m_main;
    if (!slot) {
        AttachmentParams p;
        p.database = serverAddress() + QLatin1Char(':') + (interface ? interfacePath() : mainPath());
        p.user = QStringLiteral("SYSDBA");
        p.password = QStringLiteral("q7Rv2wLpZ");
        p.charset = QStringLiteral("WIN1252");
        slot = std::make_unique<FbAttachment>(FbClientLibrary::master(SuiteLocations::defaultClientLibraryName()), p);
    }
    return *slot;
}

// Each call begins and commits its own transaction, so rows written here are visible to the
// program's own attachments right after. Returns the affected row count reported by run.
qint64 TestSuite::exec(const QString &sql, const QList<Value> &params, bool interface)
{
    auto &att = attachment(interface);
    auto tx = att.begin();
    const qint64 n = att.run(*tx, sql, params, true).affected;
    tx->commit();
    return n;
}

// Like exec, the whole result is taken inside one transaction, which is then committed.
ResultTable TestSuite::query(const QString &sql, const QList<Value> &params, bool interface)
{
    auto &att = attachment(interface);
    auto tx = att.begin();
    ResultTable r = att.run(*tx, sql, params);
    tx->commit();
    return r;
}

// For example, a row holding 5 and "X" becomes "5|X"; the cell texts come from valueToText.
QStringList TestSuite::textRows(const QString &sql, const QList<Value> &params, bool interface)
{
    QStringList out;
    for (const Row &row : query(sql, params, interface).rows) {
        QStringList cells;
        for (const Value &v : row)
            cells << valueToText(v);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Always uses the main database; the transaction is begun only so the plan can be asked for and is
// never committed.
QString TestSuite::plan(const QString &sql)
{
    auto &att = attachment(false);
    auto tx = att.begin();
    return att.plan(*tx, sql);
}

// Runs on the main database only, in its own committed transaction.
void TestSuite::recomputeIndexStatistics()
{
    auto &att = attachment(false);
    auto tx = att.begin();
    att.recomputeIndexStatistics(*tx);
    tx->commit();
}

// The suite's own attachments are closed before the tool runs, so the next exec or query reopens
// them. Both databases are passed as server-qualified paths, followed by the caller's options.
bool TestSuite::generate(const QStringList &options)
{
    closeAttachments();
    QProcess gen;
    gen.start(QStringLiteral(VALORAMA_BINARY_DIR "/valorama-demogen"),
              QStringList { QStringLiteral("--main"), serverAddress() + QLatin1Char(':') + mainPath(),
                            QStringLiteral("--interface"), serverAddress() + QLatin1Char(':') + interfacePath() }
                  + options);
    // Waits with no time limit. Success is a normal exit with code 0; otherwise the tool's stderr
    // becomes error().
    gen.waitForFinished(-1);
    if (gen.exitStatus() == QProcess::NormalExit && gen.exitCode() == 0)
        return true;
    m_error = QStringLiteral("valorama-demogen: ") + QString::fromLocal8Bit(gen.readAllStandardError());
    return false;
}

// Both modules are pointed at the same server address and at the suite's file locations.
SuiteModules::SuiteModules(TestSuite &suite)
{
    mainDb.pointAtServer(suite.serverAddress(), suite.locations());
    interfaceDb.pointAtServer(suite.serverAddress(), QString(), suite.locations());
}

} // namespace valorama::test
