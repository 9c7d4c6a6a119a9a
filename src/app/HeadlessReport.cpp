/*
 * Produces one report file without any window and turns every outcome into a Status plus at most
 * one line for the error callback. run() goes step by step: it checks that the output can be
 * opened, reads and checks QUINTORA.INI, points the databases at the server, checks the login and
 * the workspace, computes the chosen report, writes it to a scratch file with the standard error
 * silenced, and only then commits the scratch to the output. Failures inside the run are thrown as
 * Stop with their status and line, and the catch clauses at the end map the library and database
 * exceptions. While the run lasts, the text the suite would show in message boxes is collected
 * instead of shown.
 */
#include "app/HeadlessReport.h"

#include "app/ReportRequest.h"
#include "app/StartUp.h"
#include "auth/CredentialCheck.h"
#include "auth/WorkspaceResolver.h"
#include "config/SuiteConfiguration.h"
#include "config/SuiteConfigurationLabels.h"
#include "core/Formats.h"
#include "core/SharedValues.h"
#include "data/DatabaseError.h"
#include "data/Databases.h"
#include "data/FbAttachment.h"
#include "data/OrderCatalog.h"
#include "data/StoreCheck.h"
#include "data/SuiteLocations.h"
#include "platform/Messages.h"
#include "render/ListingDocument.h"
#include "render/OutputFile.h"
#include "render/PiePicture.h"
#include "reports/StoreName.h"
#include "reports/commissions/CommissionReport.h"
#include "reports/payments/PaymentStatusReport.h"
#include "reports/payments/PaymentTotals.h"
#include "reports/sales/OrderCountReport.h"
#include "reports/sales/SalesDetailReport.h"
#include "reports/sales/SalesSummaryReport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QScopeGuard>

#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace valorama {

namespace {

// Thrown inside the run to end it with a status and its line.
struct Stop
{
    // The value run() returns once its Stop catch has handed line to the error callback.
    HeadlessReport::Status status;
    QString line;
};

// Pdf and every format without a case of its own become Pdf; run() calls this only when the format
// is not Png, since Png is written as a picture instead.
OutputChoice::FileFormat fileFormat(ReportRequest::Format f)
{
    switch (f) {
    case ReportRequest::Format::Text:
        return OutputChoice::FileFormat::Text;
    case ReportRequest::Format::Html:
        return OutputChoice::FileFormat::Html;
    case ReportRequest::Format::Csv:
        return OutputChoice::FileFormat::Csv;
    case ReportRequest::Format::Xlsx:
        return OutputChoice::FileFormat::Xlsx;
    default:
        return OutputChoice::FileFormat::Pdf;
    }
}

// Wraps the value in double quotes with no escaping, so report.pdf becomes "report.pdf" in the
// messages.
QString quoted(const QString &value)
{
    return QLatin1Char('"') + value + QLatin1Char('"');
}

// The writers' libraries print lines of their own, in English, on the standard error
// (libxlsxwriter's warnings): a scheduled run mails the program's own line alone, so theirs go
// nowhere while a file is written.
class StandardErrorSilenced
{
public:
    // The flush sends anything already buffered to the real standard error before it is
    // redirected. The saved copy is close-on-exec. The redirection happens only when both the copy
    // and /dev/null opened, so a standard error that could not be saved is never replaced.
    StandardErrorSilenced()
    {
        std::fflush(stderr);
        m_saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && null >= 0)
            ::dup2(null, STDERR_FILENO);
        if (null >= 0)
            ::close(null);
    }
    // The flush sends what the libraries buffered while silenced to /dev/null before the real
    // descriptor comes back; the saved copy is closed after restoring.
    ~StandardErrorSilenced()
    {
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
        }
    }
    // Not copyable: two copies would restore and close the same saved descriptor twice.
    StandardErrorSilenced(const StandardErrorSilenced &) = delete;
    StandardErrorSilenced &operator=(const StandardErrorSilenced &) = delete;

private:
    // -1 when nothing was saved; the destructor then leaves the standard error as it is.
    int m_saved = -1;
};

// The order type as the parameter panel offers it, or as the database keeps one the panel does
// not offer; matched without regard to case. nullopt when there is no such type.
std::optional<QString> knownOrderType(SqlConnection &mainConnection, const QString &typed, QStringList *known)
{
    // The panel's types are listed first, and a match among them returns at once. The known list
    // is then incomplete, but it is only read when nothing matched, and in that case both loops
    // ran to the end. An empty typed value never matches.
    for (const QString &offered : PaymentTotals::orderTypes()) {
        *known << offered;
        if (!typed.isEmpty() && offered.compare(typed, Qt::CaseInsensitive) == 0)
            return offered;
    }
    // Stored types the panel already offers, compared without case, are not added again, so the
    // error line names each type once. The first stored match is returned in the database's
    // spelling: typed "balcao" with a stored "BALCAO" gives "BALCAO".
    std::optional<QString> found;
    for (const QString &stored : OrderCatalog::orderTypes(mainConnection)) {
        bool offered = false;
        for (const QString &k : std::as_const(*known))
            offered = offered || k.compare(stored, Qt::CaseInsensitive) == 0;
        if (!offered)
            *known << stored;
        if (!found && !typed.isEmpty() && stored.compare(typed, Qt::CaseInsensitive) == 0)
            found = stored;
    }
    return found;
}

// The exit status of a computation's refusal.
HeadlessReport::Status statusOf(const Refusal &refusal)
{
    // Only these kinds get a status of their own; every other refusal becomes Failed.
    switch (refusal.kind) {
    case Refusal::Kind::StoreNotRegistered:
        return HeadlessReport::StoreNotRegistered;
    case Refusal::Kind::ServerLost:
        return HeadlessReport::ServerUnreachable;
    case Refusal::Kind::UnknownAttendant:
    case Refusal::Kind::PositionBeforePeriod:
        return HeadlessReport::WrongArguments;
    default:
        return HeadlessReport::Failed;
    }
}

// The chart as the result panel shows it after a run.
constexpr int ChartWidth = 929 - 325;
// Together with ChartWidth this gives a 604 by 492 pixel picture, the size passed to
// PiePicture::picture for Png output.
constexpr int ChartHeight = 551 - 59;

} // namespace

// Delegates to OutputFile; the pointer comes from there, not from any HeadlessReport instance.
const char *HeadlessReport::temporaryOutput()
{
    return OutputFile::namedTemporary();
}

// Delegates to OutputFile::userFileMask, which must run before any thread as the header says.
void HeadlessReport::prepare()
{
    OutputFile::userFileMask();
}

HeadlessReport::HeadlessReport(const QStringList &configFolders, std::function<void(const QString &)> error,
                               bool atTerminal, const SuiteLocations &locations)
    : m_configFolders(configFolders), m_error(std::move(error)), m_atTerminal(atTerminal), m_locations(locations)
{
}

// The line for a QUINTORA.INI that has no server line at all: an empty one means the embedded
// engine, a missing one is a file that does not say.
QString HeadlessReport::configurationWithoutServerLine() const
{
    // The folders are tried in order, and a missing file moves on to the next. The first file
    // found decides: when it was read and lacks the label, its message is returned. When it has
    // the label, or was not readable, the loop stops with an empty result and
    // readSuiteConfiguration reports the rest later in run().
    for (const QString &folder : m_configFolders) {
        SuiteConfiguration config;
        const SuiteConfiguration::ReadResult result = config.read(folder);
        if (result == SuiteConfiguration::ReadResult::Missing)
            continue;
        if (result == SuiteConfiguration::ReadResult::Read && !config.hasSetting(QByteArray(CentralServerAddressLabel)))
            return QStringLiteral("O arquivo %1 não tem a linha \"IP DO SERVIDOR CENTRAL\", que diz onde está o banco "
                                  "de dados (com o valor vazio, o motor embutido do Firebird).")
                .arg(quoted(QDir::toNativeSeparators(QDir(folder).filePath(SuiteConfiguration::fileName()))));
        break;
    }
    return {};
}

// The order of the steps matters: the output is checked before any connection is made, and the
// file replaces the output only after every check and the write have passed. Any early Stop
// therefore leaves the old output untouched.
HeadlessReport::Status HeadlessReport::run(const ReportRequest &request, const QString &password)
{
    // What the suite's login tells a person in a message box (the greeting, the station's
    // problems) comes here instead.
    QStringList shown;
    // Collects each text instead of showing it. The guard below puts the previous sink back on
    // every return and every exception.
    const Messages::Sink previousSink = Messages::setSink([&shown](Messages::Kind, const QString &text) {
        shown << text;
        return true;
    });
    const auto restoreSink = qScopeGuard([&] { Messages::setSink(previousSink); });

    // Built before the try so every catch clause below can use it.
    const QString cannotWrite = QStringLiteral("Não foi possível gravar %1").arg(quoted(request.output));
    // Optional because OutputFile is built inside the try and its constructor can throw Failure.
    std::optional<OutputFile> output;
    QString scratch; // where the writers write
    QString serverAddress;
    try {
        // An output that can never be written is told before anything else is done.
        try {
            output.emplace(request.output);
        } catch (const OutputFile::Failure &failure) {
            throw Stop { OutputNotWritable, cannotWrite + QStringLiteral(": ") + failure.reason };
        }
        if (const QString problem = configurationWithoutServerLine(); !problem.isEmpty())
            throw Stop { ConfigurationMissing, problem };
        SharedValues values;
        QString problem;
        if (readSuiteConfiguration(m_configFolders, values, &problem) != ConfigurationRead::Read)
            throw Stop { ConfigurationMissing, problem }; // missing, or not readable
        // Kept outside the block so the ConnectTimeoutError catch can name the server.
        serverAddress = values.CentralServerAddress;
        Databases db;
        try {
            db.pointAtServer(values.CentralServerAddress, values.StationCode, m_locations);
        } catch (const DatabaseError &e) {
            // A lost connection gets the suite's sentence with the database's message under it;
            // any other database error gives its what() text.
            throw Stop { ServerUnreachable,
                         e.isConnectionLost() ? connectionLostSentence() + QStringLiteral("\n\n") + e.message()
                                              : QString::fromUtf8(e.what()) };
        } catch (const std::exception &e) {
            throw Stop { ServerUnreachable, QString::fromUtf8(e.what()) };
        }

        const CredentialCheck::Result login = CredentialCheck::check(db.main, request.user, password);
        if (login.outcome != CredentialCheck::Outcome::Accepted) {
            // The credential check's own message becomes the line, so the scheduled and terminal
            // runs tell the same reason.
            QString refusal = login.message;
            // Nobody can try again in a scheduled run.
            if (!m_atTerminal)
                refusal.remove(QStringLiteral(" Tente novamente."));
            throw Stop { Refused, refusal };
        }
        values.CurrentUser = login.loginName;
        // An empty workspace refuses the run; the callback given drops whatever the resolver
        // passes to it.
        if (WorkspaceResolver(db.main, values, [](const QString &) {}).ResolveWorkspace().isEmpty())
            throw Stop { Refused, WorkspaceResolver::noStationMessage(values.CurrentUser) };
        // What the station's row lacks, told when it matters.
        QString stationProblem;
        // When several texts match, the last one collected is kept.
        for (const QString &text : std::as_const(shown))
            if (text.startsWith(QStringLiteral("Erro na configuração da tabela ESTACOES")))
                stationProblem = text;
        // Cleared so that only texts shown from here on count as the failure checked after the
        // write.
        shown.clear();

        const QDate today = QDate::currentDate();
        ListingLayout layout = ListingLayout::suiteDefaults();
        ReportTable table;
        ReportHeading heading;
        QStringList pictureLines;
        QList<PiePicture::Slice> slices;
        QString pieTitle;
        if (request.isPaymentReport()) {
            // The requested store, or else the user's own StoreCnpj from the configuration.
            QString store = request.store.isEmpty() ? values.StoreCnpj : request.store;
            // An empty store is none: the station's row says why (the run itself checks a named
            // one and says so).
            if (store.isEmpty())
                throw Stop { StoreNotRegistered,
                             stationProblem.isEmpty() ? storeMissingMessage(QStringLiteral("(5)"), store)
                                                      : stationProblem };
            // The CNPJ as the messages print it names the same store.
            if (!request.store.isEmpty())
                store = registeredStoreText(db.main, request.store).value_or(request.store);
            QStringList knownTypes;
            const std::optional<QString> orderType
                = knownOrderType(db.main.mainConnection, request.orderType.trimmed(), &knownTypes);
            // The line lists every type the panel offers plus the stored ones, so a scheduled job
            // can be corrected from the mail alone.
            if (!orderType)
                throw Stop { WrongArguments,
                             QStringLiteral("tipo de pedido desconhecido: %1 (tipos: %2)")
                                 .arg(quoted(request.orderType), knownTypes.join(QStringLiteral(", "))) };
            PaymentRequest payments;
            // Cut to 20 and 25 characters before they reach the computations.
            payments.store = store.left(20);
            payments.orderType = orderType->left(25);
            payments.start = request.start; // the dates themselves, not their two-digit text
            payments.end = request.end;
            payments.comparison = request.comparison;
            payments.today = today;
            // Without a position given, the position is today's date.
            payments.position = request.position.isValid() ? request.position : today;
            // Stays default for order count and sales detail, which set no run; the picture's
            // store line then has no CNPJ.
            PaymentRun run;
            QList<PaymentResult::Slice> resultSlices;
            std::function<QStringList(const QString &)> linesOfPicture;
            QString chartTitle; // the payment methods' unless said
            if (request.report == ReportRequest::Report::Payments) {
                const Outcome<PaymentResult> outcome
                    = PaymentTotals::compute(db.main, db.interface, values.session(), payments);
                if (!outcome)
                    throw Stop { statusOf(outcome.refusal()), outcome.refusal().text };
                table = outcome->table();
                heading = outcome->heading(layout.title, today);
                run = outcome->run;
                resultSlices = outcome->slices();
                // Captures a copy of the result, so the function still works after outcome leaves
                // this block.
                linesOfPicture = [result = outcome.result()](const QString &storeLine) {
                    return result.pictureLines(storeLine);
                };
            } else if (request.report == ReportRequest::Report::OrderCount) {
                const Outcome<OrderCountResult> outcome = OrderCountReport::compute(db.main, db.interface, payments);
                if (!outcome)
                    throw Stop { statusOf(outcome.refusal()), outcome.refusal().text };
                layout.title = OrderCountResult::reportTitle();
                table = outcome->table();
                heading = outcome->heading(today);
            } else if (request.report == ReportRequest::Report::Sales
                       || request.report == ReportRequest::Report::SalesDetail) {
                SalesRequest sales { payments, request.grouping, request.group };
                if (request.report == ReportRequest::Report::SalesDetail) {
                    const Outcome<SalesDetailResult> outcome
                        = SalesDetailReport::compute(db.main, db.interface, sales);
                    if (!outcome)
                        throw Stop { statusOf(outcome.refusal()), outcome.refusal().text };
                    layout.title = SalesDetailResult::reportTitle();
                    table = outcome->table();
                    heading = outcome->heading(today);
                } else {
                    const Outcome<SalesSummaryResult> outcome
                        = SalesSummaryReport::compute(db.main, db.interface, values.session(), sales);
                    if (!outcome)
                        throw Stop { statusOf(outcome.refusal()), outcome.refusal().text };
                    layout.title = SalesSummaryResult::reportTitle(request.grouping);
                    table = outcome->table();
                    heading = outcome->heading(today);
                    run = outcome->run;
                    resultSlices = outcome->slices();
                    chartTitle = outcome->chartTitle();
                    linesOfPicture = [result = outcome.result()](const QString &storeLine) {
                        return result.pictureLines(storeLine);
                    };
                }
            } else {
                // Every report reaching this branch other than Paid is computed as Open.
                const PaymentStatusKind kind = request.report == ReportRequest::Report::Paid ? PaymentStatusKind::Paid
                                                                                             : PaymentStatusKind::Open;
                const Outcome<PaymentStatusResult> outcome
                    = PaymentStatusReport::compute(db.main, db.interface, values.session(), payments, kind);
                if (!outcome)
                    throw Stop { statusOf(outcome.refusal()), outcome.refusal().text };
                layout.title = PaymentStatusResult::reportTitle(kind);
                table = outcome->table();
                heading = outcome->heading(today);
                run = outcome->run;
                resultSlices = outcome->slices();
                linesOfPicture = [result = outcome.result()](const QString &storeLine) {
                    return result.pictureLines(storeLine);
                };
            }
            // Keeps at most the first two number formats; the commission branch clears them all.
            layout.numberFormats = layout.numberFormats.mid(0, 2);
            readStoreNameInto(db.main.mainConnection, heading);
            if (request.format == ReportRequest::Format::Png) {
                // The picture names the report, its period and store, as the printed chart does.
                ReportHeading store;
                store.storeCnpj = run.isValid() ? run.store : QString();
                store.storeName = heading.storeName;
                pictureLines = linesOfPicture(ListingRenderer::storeLine(store));
                slices = PiePicture::slicesOf(resultSlices);
                pieTitle = chartTitle;
            }
        } else {
            CommissionRequest commissions;
            commissions.start = request.start;
            commissions.end = request.end;
            commissions.comparison = request.comparison;
            commissions.attendant = request.attendant;
            commissions.today = today;
            const Outcome<CommissionResult> outcome = CommissionReport::compute(db.main, commissions);
            if (!outcome)
                throw Stop { statusOf(outcome.refusal()), outcome.refusal().text };
            layout.numberFormats.clear();
            table = outcome->table();
            // The user's store: the commissions are the whole database's.
            heading = outcome->heading(values.StoreCnpj, today);
            readStoreNameInto(db.main.mainConnection, heading);
        }

        // Written whole in memory, then given to the output in one step (see OutputFile).
        try {
            // Gives the path the writers fill; the output itself is not touched until commit().
            scratch = output->prepare();
        } catch (const OutputFile::Failure &failure) {
            throw Stop { OutputNotWritable, cannotWrite + QStringLiteral(": ") + failure.reason };
        }
        {
            // Silenced only inside this block, so the guard is gone before any Stop from the
            // checks below reaches the error callback.
            const StandardErrorSilenced quiet;
            if (request.format == ReportRequest::Format::Png) {
                const QImage picture = PiePicture::picture(pictureLines, slices, QSize(ChartWidth, ChartHeight), pieTitle);
                QFile png(scratch);
                // Checked as a whole: the open, the PNG encoding, the flush and the file's error
                // state. A failure at any point gives the bare cannotWrite line.
                if (!png.open(QIODevice::WriteOnly | QIODevice::Truncate) || !picture.save(&png, "PNG")
                    || !png.flush() || png.error() != QFileDevice::NoError)
                    throw Stop { OutputNotWritable, cannotWrite };
            } else {
                ListingDocument::write(table, layout, heading, [&heading] { return ListingDocument::periodOf(heading); },
                                       fileFormat(request.format), scratch);
            }
        }
        // A message shown while computing or writing fails the run even though the scratch was
        // written; commit is skipped, so the output keeps its old content.
        if (!shown.isEmpty())
            throw Stop { Failed, shown.last() };
        try {
            output->commit();
        } catch (const OutputFile::Failure &failure) {
            throw Stop { OutputNotWritable, cannotWrite + QStringLiteral(": ") + failure.reason };
        }
        return Done;
    } catch (const Stop &stop) {
        m_error(stop.line);
        return stop.status;
    } catch (const ConnectTimeoutError &e) {
        // The seconds come from the exception, and the address from the configuration read earlier
        // in the run.
        m_error(QStringLiteral("O servidor de banco de dados (%1) não respondeu em %2 s. Verifique se ele está "
                               "ligado e acessível pela rede.")
                    .arg(serverAddress)
                    .arg(e.seconds()));
        return ServerUnreachable;
    } catch (const DatabaseOpenError &e) {
        m_error(e.sentence());
        return ServerUnreachable;
    } catch (const DatabaseError &e) {
        if (e.isConnectionLost()) {
            m_error(connectionLostSentence());
            return ServerUnreachable;
        }
        m_error(e.message());
        return Failed;
    } catch (const std::exception &e) {
        // Writers that failed name the scratch path; such a failure is reported as one of the
        // output.
        const QString text = QString::fromStdString(e.what());
        // The writers name the file they could not write: here that is the scratch one.
        if (!scratch.isEmpty() && text.contains(scratch)) {
            // Their reason stays (a cell too long for a sheet, a full /tmp), told of the output.
            const QString marker = scratch + QStringLiteral(": ");
            const qsizetype at = text.indexOf(marker);
            // With scratch "/tmp/x" and text "/tmp/x: no space left", why becomes "no space left".
            // When the marker is missing or ends the text, the fixed sentence is used.
            const QString why = at >= 0 && at + marker.size() < text.size()
                ? text.mid(at + marker.size())
                : QStringLiteral("o arquivo não pôde ser montado na memória");
            m_error(cannotWrite + QStringLiteral(": ") + why);
            return OutputNotWritable;
        }
        m_error(text);
        return Failed;
    }
}

} // namespace valorama
