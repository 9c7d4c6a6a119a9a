#pragma once

#include <QObject>

#include <functional>

#include <csignal>

QT_BEGIN_NAMESPACE
class QSocketNotifier;
QT_END_NAMESPACE

namespace valorama {

// Ends the program on SIGINT (Ctrl+C in a terminal), SIGTERM (a logout, a service stop) and
// SIGHUP (the terminal closed): the event loop runs onSignal, which closes the windows as
// "Sair" does. A signal ignored when the program starts (nohup, a shell's trap '' HUP) stays
// ignored: it is neither read nor unblocked.
//
// The signals are blocked in every thread and read from a descriptor instead of being caught
// by a handler: the database client library puts handlers of its own in place at its first
// attachment (which do not end the process), and a handler run on one of the embedded
// engine's threads leaves the engine unable to detach.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    // To be called first thing in main(), before any thread exists: threads inherit the mask.
    static void blockInEveryThread();
    // SIGINT, SIGTERM and SIGHUP, less those ignored when the program started. The first call
    // decides: blockInEveryThread() makes it.
    static sigset_t handledSignals();

    // Opens the descriptor the signals are read from; -1 when the system refuses one.
    using DescriptorOpener = std::function<int(const sigset_t &)>;
    static int openSignalDescriptor(const sigset_t &set);

    // Without a descriptor the signals are unblocked again, so that their default action ends
    // the program as it would have without this class.
    explicit TerminationSignals(std::function<void()> onSignal, QObject *parent = nullptr,
                                const DescriptorOpener &open = openSignalDescriptor);
    ~TerminationSignals() override;

    // True once a signal came. A signal read while a message box of the start-up is open ends
    // that box's loop, but the program is not running its own yet: main() asks this before it
    // goes on.
    bool received() const { return m_received; }

private:
    std::function<void()> m_onSignal;
    bool m_received = false;
    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace valorama
