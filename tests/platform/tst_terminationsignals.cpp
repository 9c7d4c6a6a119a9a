// Ctrl+C, a logout or a service stop end the program whatever it is doing: without a signal
// descriptor through the signals' default action, and while a start-up message is open too.
#include "TestSuite.h"

#include "platform/TerminationSignals.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <pthread.h>

using namespace valorama;

class TestTerminationSignals : public QObject
{
    Q_OBJECT

    static bool blocked(int signal)
    {
        sigset_t now;
        pthread_sigmask(SIG_SETMASK, nullptr, &now);
        return sigismember(&now, signal) == 1;
    }

    // The signals this process blocks, as /proc tells them about another process.
    static quint64 blockedSignalsOf(qint64 pid)
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("SigBlk:"))
                return line.mid(7).trimmed().toULongLong(nullptr, 16);
        return 0;
    }

private slots:
    void withoutADescriptorTheSignalsAreUnblocked()
    {
        TerminationSignals::blockInEveryThread();
        QVERIFY(blocked(SIGTERM));
        {
            TerminationSignals refused([] {}, nullptr, [](const sigset_t &) { return -1; });
            for (int s : { SIGINT, SIGTERM, SIGHUP })
                QVERIFY2(!blocked(s), qPrintable(QStringLiteral("signal %1 still blocked").arg(s)));
        }
        TerminationSignals::blockInEveryThread();
        TerminationSignals working([] {});
        QVERIFY(blocked(SIGTERM)); // read from the descriptor instead
        QVERIFY(!working.received());
        // The next test's program must start with the mask a shell gives it, not this one.
        sigset_t set;
        sigemptyset(&set);
        for (int s : { SIGINT, SIGTERM, SIGHUP })
            sigaddset(&set, s);
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    }

    // QUINTORA.INI that cannot be read (a folder of that name): the program says so in a message
    // box and would go on. A SIGTERM that comes while the box is open ends it there, status 0.
    void aSignalDuringAStartUpMessageEndsTheProgram()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString program = dir.filePath(QStringLiteral("valorama"));
        QVERIFY(QFile::copy(QStringLiteral(VALORAMA_BINARY_DIR "/valorama"), program)); // reads its own folder
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("QUINTORA.INI")));
        QProcess valorama;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        valorama.setProcessEnvironment(env);
        valorama.setProcessChannelMode(QProcess::ForwardedChannels);
        valorama.start(program, {});
        QVERIFY(valorama.waitForStarted());
        // Once main() has blocked the signals, one sent now waits for the first event loop that
        // runs: the message box's.
        const quint64 term = quint64(1) << (SIGTERM - 1);
        QVERIFY2(QTest::qWaitFor([&] { return (blockedSignalsOf(valorama.processId()) & term) != 0; }, 20000),
                 "the program blocking SIGTERM");
        ::kill(pid_t(valorama.processId()), SIGTERM);
        QVERIFY2(valorama.waitForFinished(20000), "the program ending after SIGTERM during its first message");
        QCOMPARE(valorama.exitStatus(), QProcess::NormalExit);
        QCOMPARE(valorama.exitCode(), 0);
    }
};

QTEST_MAIN(TestTerminationSignals)
#include "tst_terminationsignals.moc"
