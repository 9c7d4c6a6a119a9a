#include "app/HeadlessReport.h"
#include "app/MainWindow.h"
#include "app/ReportRequest.h"
#include "app/StartUp.h"
#include "config/SuiteConfigurationFolders.h"
#include "data/Databases.h"
#include "data/FbAttachment.h"
#include "data/SuiteLocations.h"
#include "platform/Application.h"
#include "platform/PasswordFile.h"
#include "platform/TerminalPassword.h"
#include "platform/TerminationSignals.h"

#include <QGuiApplication>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A program started with its standard input, output or error closed (a daemon, "2>&-") would
// hand those numbers to the first files it opens, and a line meant for the standard error would
// land in a database socket: they are taken by /dev/null first.
void occupyClosedStandardDescriptors()
{
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF && ::open("/dev/null", O_RDWR) != fd)
            std::_Exit(127);
}

// One line on the standard error, the text's own spaces kept: a value typed with a space too many
// shows it between its quotes.
void printLine(const QString &text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "valorama: %s\n", line.trimmed().toLocal8Bit().constData());
}

// "valorama relatorio ...": a report written to a file, no window; the exit status tells how it
// went (see --ajuda).
int runReportCommand(const QStringList &arguments)
{
    QString problem;
    const std::optional<valorama::ReportRequest> request
        = valorama::ReportRequest::parse(arguments, QDate::currentDate(), &problem);
    if (!request) {
        printLine(problem);
        return valorama::HeadlessReport::WrongArguments;
    }
    if (request->help) {
        std::fputs(valorama::ReportRequest::helpText().toLocal8Bit().constData(), stdout);
        return valorama::HeadlessReport::Done;
    }
    valorama::connectTimeoutSeconds(&problem);
    if (!problem.isEmpty()) {
        printLine(problem);
        return valorama::HeadlessReport::WrongArguments;
    }
    QString password;
    if (!request->passwordFile.isEmpty()) {
        qunsetenv("VALORAMA_SENHA"); // nothing started from here inherits it
        const std::optional<QString> fromFile = valorama::readPasswordFile(request->passwordFile, &problem);
        if (!fromFile) {
            printLine(problem);
            return valorama::HeadlessReport::WrongArguments;
        }
        password = *fromFile;
    } else {
        const valorama::PasswordAnswer answer = valorama::readPassword();
        if (answer.kind == valorama::PasswordAnswer::Kind::NoTerminal) {
            printLine(QStringLiteral("falta a senha: use --senha-arquivo, defina VALORAMA_SENHA ou rode o comando "
                                     "num terminal"));
            return valorama::HeadlessReport::WrongArguments;
        }
        if (answer.kind == valorama::PasswordAnswer::Kind::EndOfInput) {
            printLine(QStringLiteral("sem senha"));
            return valorama::HeadlessReport::WrongArguments;
        }
        password = answer.password;
    }
    valorama::HeadlessReport report(valorama::suiteConfigurationFolders(QCoreApplication::applicationDirPath()),
                                    printLine, ::isatty(STDERR_FILENO) == 1);
    return report.run(*request, password);
}

// In a report run no event loop reads the termination signals: a thread of its own waits for
// them, takes away the file being written and ends the program, as the signal would.
void endReportRunsOnSignals()
{
    // One ignored when the program started (nohup) is not waited for: it stays ignored.
    const sigset_t set = valorama::TerminationSignals::handledSignals();
    if (sigisemptyset(&set))
        return;
    std::thread([set] {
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
    occupyClosedStandardDescriptors();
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
                printLine(text);
        });
        endReportRunsOnSignals();
    }
    Q_INIT_RESOURCE(valorama);
    if (reportCommand) {
        // No widget: fonts and painting for the pages and the picture, nothing at all for the
        // spreadsheets.
        QString ignored;
        const std::optional<valorama::ReportRequest> request
            = valorama::ReportRequest::parse(arguments, QDate::currentDate(), &ignored);
        const bool rows = request
            && (request->format == valorama::ReportRequest::Format::Csv
                || request->format == valorama::ReportRequest::Format::Xlsx);
        std::unique_ptr<QCoreApplication> app = rows ? std::make_unique<QCoreApplication>(argc, argv)
                                                     : std::make_unique<QGuiApplication>(argc, argv);
        app->setApplicationName(QStringLiteral("VALORAMA"));
        return runReportCommand(arguments);
    }
    valorama::Application app(argc, argv);
    // Ctrl+C, a logout or a service stop end the program as "Sair" does: nothing is written.
    valorama::TerminationSignals termination([] {
        QApplication::closeAllWindows();
        QCoreApplication::exit(0);
    });
    valorama::MainWindow form(valorama::suiteConfigurationFolders(QCoreApplication::applicationDirPath()));
    // A signal that came while a start-up message was open closed that message: end here.
    if (form.configurationMissing() || termination.received())
        return 0;
    const std::unique_ptr<valorama::Databases> databases
        = valorama::createDataModules(form.values(), valorama::SuiteLocations {});
    if (termination.received())
        return 0;
    form.bindDataModules(*databases);
    form.show();
    form.activateWindow();
    return app.exec(); // the databases are detached before the process ends: free at once

}
