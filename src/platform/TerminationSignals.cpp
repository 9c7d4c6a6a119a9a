#include "platform/TerminationSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace valorama {

namespace {

// Read once, before anything (the database client library included) changes a disposition.
sigset_t signalsHandledFromStart()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : { SIGINT, SIGTERM, SIGHUP }) {
        struct sigaction action
        {
        };
        if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN)
            continue;
        sigaddset(&set, signal);
    }
    return set;
}

} // namespace

sigset_t TerminationSignals::handledSignals()
{
    static const sigset_t set = signalsHandledFromStart();
    return set;
}

void TerminationSignals::blockInEveryThread()
{
    handledSignals();
    // An ignored one is blocked too, and never read: a handler that the client library puts in
    // place later never runs for it.
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : { SIGINT, SIGTERM, SIGHUP })
        sigaddset(&set, signal);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

int TerminationSignals::openSignalDescriptor(const sigset_t &set)
{
    return ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
}

TerminationSignals::TerminationSignals(std::function<void()> onSignal, QObject *parent, const DescriptorOpener &open)
    : QObject(parent), m_onSignal(std::move(onSignal))
{
    const sigset_t set = handledSignals();
    m_fd = open(set);
    if (m_fd < 0) {
        // Blocked and never read, a signal would be lost and the program would not end.
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        return;
    }
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        signalfd_siginfo info;
        if (::read(m_fd, &info, sizeof info) != ssize_t(sizeof info))
            return;
        m_received = true;
        if (m_onSignal)
            m_onSignal();
    });
}

TerminationSignals::~TerminationSignals()
{
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace valorama
