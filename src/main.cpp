#include "app/HeadlessReport.h"
#include "app/MainWindow.h"
#include "app/ReportRequest.h"
#include "app/StartUp.h"
#include "config/SuiteConfigurationFolders.h"
#include "data/SuiteLocations.h"
#include "platform/Application.h"
#include "platform/TerminalPassword.h"
#include "platform/TerminationSignals.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace {

// "valorama relatorio ...": a report written to a file, no window; the exit status tells how it
// went (see --ajuda).
int runReportCommand(const QStringList &arguments)
{

    auto error = [](const QString &line) {
        std::fprintf(stderr, "valorama: %s\n", line.simplified().toLocal8Bit().constData());
    };
    QString problem;
    const std::optional<valorama::ReportRequest> request
        = valorama::ReportRequest::parse(arguments, QDate::currentDate(), &problem);
    if (!request) {
        error(problem);
        return valorama::HeadlessReport::WrongArguments;
    }
    if (request->help) {
        std::fputs(valorama::ReportRequest::helpText().toLocal8Bit().constData(), stdout);
        return valorama::HeadlessReport::Done;
    }
    const std::optional<QString> password = valorama::readPassword();
    if (!password) {
        error(QStringLiteral("falta a senha: defina VALORAMA_SENHA ou rode o comando num terminal"));
        return valorama::HeadlessReport::WrongArguments;
    }
    valorama::HeadlessReport report(valorama::suiteConfigurationFolders(QCoreApplication::applicationDirPath()), error);
    return report.run(*request, *password);
}

// In a report run no event loop reads the termination signals: a thread of its own waits for
// them, takes away the file being written and ends the program, as the signal would.
void endReportRunsOnSignals()
{
    std::thread([] {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGINT);
        sigaddset(&set, SIGTERM);
        sigaddset(&set, SIGHUP);
        int signal = 0;
        if (sigwait(&set, &signal) != 0)
            return;
        if (const char *file = valorama::HeadlessReport::temporaryOutput())
            ::unlink(file);
        valorama::restoreTerminal();
        // Ended by the signal itself, so that a shell running the command stops its loop too.
        std::signal(signal, SIG_DFL);
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, signal);
        pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
        std::raise(signal);
        std::_Exit(128 + signal);
    }).detach();
}

} // namespace

int main(int argc, char *argv[])
{
    valorama::TerminationSignals::blockInEveryThread();
    valorama::HeadlessReport::prepare();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Any argument asks for a report; none opens the window.
    const bool reportCommand = !arguments.isEmpty();
    if (reportCommand) {
        qputenv("QT_QPA_PLATFORM", "offscreen"); // no display needed, nor any window shown
        // A scheduled run mails whatever reaches the standard error: only the program's own lines
        // and Qt's critical ones go there, not the offscreen platform's notes.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "valorama: %s\n", text.simplified().toLocal8Bit().constData());
        });
        endReportRunsOnSignals();
    }
    Q_INIT_RESOURCE(valorama);
    valorama::Application app(argc, argv);
    if (reportCommand)
        return runReportCommand(arguments);
    // Ctrl+C, a logout or a service stop end the program as "Sair" does: nothing is written.
    valorama::TerminationSignals termination([] {
        QApplication::closeAllWindows();
        QCoreApplication::exit(0);
    });
    valorama::MainWindow form(valorama::suiteConfigurationFolders(QCoreApplication::applicationDirPath()));
    // A signal that came while a start-up message was open closed that message: end here.
    if (form.configurationMissing() || termination.received())
        return 0;
    valorama::createDataModules(form.values(), valorama::SuiteLocations {});
    if (termination.received()) {
        valorama::destroyDataModules();
        return 0;
    }
    form.bindDataModules();
    form.show();
    form.activateWindow();
    const int status = app.exec();
    valorama::destroyDataModules(); // detached before the process ends: the databases are free at once
    return status;
}
