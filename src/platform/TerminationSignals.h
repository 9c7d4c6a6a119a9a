#pragma once

#include <QObject>

#include <functional>

QT_BEGIN_NAMESPACE
class QSocketNotifier;
QT_END_NAMESPACE

namespace valorama {

// Ends the program on SIGINT (Ctrl+C in a terminal), SIGTERM (a logout, a service stop) and
// SIGHUP (the terminal closed): the event loop runs onSignal, which closes the windows as
// "Sair" does.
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

    explicit TerminationSignals(std::function<void()> onSignal, QObject *parent = nullptr);
    ~TerminationSignals() override;

private:
    std::function<void()> m_onSignal;
    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace valorama
