#pragma once

#include <QObject>

#include <functional>

QT_BEGIN_NAMESPACE
class QSocketNotifier;
QT_END_NAMESPACE

namespace valorama {

// Ends the program on SIGINT (Ctrl+C in a terminal), SIGTERM (a logout, a service stop) and
// SIGHUP (the terminal closed): the handler only notes the signal, and the event loop runs
// onSignal, which closes the windows as "Sair" does.
//
// The database client library puts its own SIGINT and SIGTERM handlers in place at its first
// attachment, and those do not end the process: install() is to be called again after every
// attachment (FbAttachment::setAttachObserver).
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(std::function<void()> onSignal, QObject *parent = nullptr);
    ~TerminationSignals() override;

    static void install();

private:
    std::function<void()> m_onSignal;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace valorama
