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
#include <unistd.h>

using namespace valorama;

class TestTerminationSignals : public QObject
{
    Q_OBJECT

    // The signals a signal descriptor of the process reads, as /proc tells; 0 when it has none.
    static quint64 signalsReadBy(qint64 pid)
    {
        const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
        for (const QString &fd : QDir(fds).entryList(QDir::Files | QDir::System)) {
            char target[64] = {};
            if (::readlink(QFile::encodeName(fds + QLatin1Char('/') + fd).constData(), target, sizeof target - 1) < 0
                || QByteArray(target) != "anon_inode:[signalfd]")
                continue;
            QFile info(QStringLiteral("/proc/%1/fdinfo/%2").arg(pid).arg(fd));
            if (!info.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray &line : info.readAll().split('\n'))
                if (line.startsWith("sigmask:"))
                    return line.mid(8).trimmed().toULongLong(nullptr, 16);
        }
        return 0;
    }

    // The program as a shell starts it, with the given signal dispositions.
    static void startProgram(QProcess &valorama, const QTemporaryDir &dir, bool hangUpIgnored)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        valorama.setProcessEnvironment(env);
        valorama.setProcessChannelMode(QProcess::ForwardedChannels);
        valorama.setChildProcessModifier([hangUpIgnored] {
            for (const int s : { SIGINT, SIGTERM, SIGHUP })
                ::signal(s, SIG_DFL);
            if (hangUpIgnored)
                ::signal(SIGHUP, SIG_IGN); // as nohup does
        });
        valorama.start(dir.filePath(QStringLiteral("valorama")), {});
    }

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
            const sigset_t handled = TerminationSignals::handledSignals();
            for (int s : { SIGINT, SIGTERM, SIGHUP })
                if (sigismember(&handled, s)) // one this test was started ignoring stays blocked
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
        startProgram(valorama, dir, false);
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

    // Started under nohup (SIGHUP ignored), the window never reads SIGHUP: a closed terminal
    // leaves it running. The others still end it.
    void aSignalIgnoredAtStartStaysIgnored_data()
    {
        QTest::addColumn<bool>("hangUpIgnored");
        QTest::newRow("nohup") << true;
        QTest::newRow("started as usual") << false;
    }

    void aSignalIgnoredAtStartStaysIgnored()
    {
        QFETCH(bool, hangUpIgnored);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QFile::copy(QStringLiteral(VALORAMA_BINARY_DIR "/valorama"), dir.filePath(QStringLiteral("valorama"))));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("QUINTORA.INI"))); // a start-up message that waits
        QProcess valorama;
        startProgram(valorama, dir, hangUpIgnored);
        QVERIFY(valorama.waitForStarted());
        const quint64 hangUp = quint64(1) << (SIGHUP - 1);
        const quint64 term = quint64(1) << (SIGTERM - 1);
        QVERIFY2(QTest::qWaitFor([&] { return (signalsReadBy(valorama.processId()) & term) != 0; }, 20000),
                 "the program reading its termination signals");
        const quint64 read = signalsReadBy(valorama.processId());
        QCOMPARE((read & hangUp) != 0, !hangUpIgnored);
        QVERIFY((read & (quint64(1) << (SIGINT - 1))) != 0);
        ::kill(pid_t(valorama.processId()), hangUpIgnored ? SIGTERM : SIGHUP);
        QVERIFY2(valorama.waitForFinished(20000), "the program ending after the signal it reads");
        QCOMPARE(valorama.exitStatus(), QProcess::NormalExit);
        QCOMPARE(valorama.exitCode(), 0);
    }
};

QTEST_MAIN(TestTerminationSignals)
#include "tst_terminationsignals.moc"
