#include "app/HeadlessReport.h"

#include "app/MainWindow.h"
#include "app/ReportRequest.h"
#include "app/StartUp.h"
#include "auth/CredentialCheck.h"
#include "auth/WorkspaceResolver.h"
#include "config/SuiteConfiguration.h"
#include "config/SuiteConfigurationLabels.h"
#include "core/Formats.h"
#include "data/DatabaseError.h"
#include "data/FbAttachment.h"
#include "data/InterfaceDatabase.h"
#include "data/MainDatabase.h"
#include "data/OrderCatalog.h"
#include "data/StoreCheck.h"
#include "data/SuiteLocations.h"
#include "platform/DBEdit.h"
#include "platform/DBGrid.h"
#include "platform/ErrorReporting.h"
#include "platform/Messages.h"
#include "platform/OutputFile.h"
#include "platform/printing/PrintJob.h"
#include "reports/commissions/CommissionCalculation.h"
#include "reports/commissions/CommissionPanel.h"
#include "reports/payments/ChartPanel.h"
#include "reports/payments/ParameterPanel.h"
#include "reports/payments/PaymentListing.h"

#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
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
    HeadlessReport::Status status;
    QString line;
};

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
    ~StandardErrorSilenced()
    {
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
        }
    }
    StandardErrorSilenced(const StandardErrorSilenced &) = delete;
    StandardErrorSilenced &operator=(const StandardErrorSilenced &) = delete;

private:
    int m_saved = -1;
};

// The order type as the suite's type box offers it, or as the database keeps one the box does
// not offer; matched without regard to case. nullopt when there is no such type.
std::optional<QString> knownOrderType(const QComboBox &typeBox, const QString &typed, QStringList *known)
{
    for (int i = 0; i < typeBox.count(); ++i) {
        *known << typeBox.itemText(i);
        if (!typed.isEmpty() && typeBox.itemText(i).compare(typed, Qt::CaseInsensitive) == 0)
            return typeBox.itemText(i);
    }
    std::optional<QString> found;
    for (const QString &stored : OrderCatalog::orderTypes(theMainDatabase->mainConnection)) {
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

// Writes through the print job as the output dialog's "file" choice does.
void writeThroughPrintJob(OutputChoice::FileFormat format, const QString &file, const std::function<void()> &print)
{
    const PrintJob::Chooser previous = PrintJob::setChooser([&](const PrintJob &) {
        OutputChoice c;
        c.destination = OutputChoice::Destination::File;
        c.format = format;
        c.fileName = file;
        return std::optional<OutputChoice>(c);
    });
    const auto restore = qScopeGuard([&] { PrintJob::setChooser(previous); });
    print();
}

} // namespace

const char *HeadlessReport::temporaryOutput()
{
    return OutputFile::namedTemporary();
}

void HeadlessReport::prepare()
{
    OutputFile::userFileMask();
}

HeadlessReport::HeadlessReport(const QStringList &configFolders, std::function<void(const QString &)> error,
                               bool atTerminal)
    : m_configFolders(configFolders), m_error(std::move(error)), m_atTerminal(atTerminal)
{
}

// The line for a QUINTORA.INI that has no server line at all: an empty one means the embedded
// engine, a missing one is a file that does not say.
QString HeadlessReport::configurationWithoutServerLine() const
{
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

HeadlessReport::Status HeadlessReport::run(const ReportRequest &request, const QString &password)
{
    // Whatever the program would show in a message box comes here instead.
    QStringList shown;
    const Messages::Sink previousSink = Messages::setSink([&shown](Messages::Kind, const QString &text) {
        shown << text;
        return true;
    });
    const auto restoreSink = qScopeGuard([&] { Messages::setSink(previousSink); });
    auto lastShown = [&shown] { return shown.isEmpty() ? QString() : shown.last(); };

    const QString cannotWrite = QStringLiteral("Não foi possível gravar %1").arg(quoted(request.output));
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
        MainWindow form(m_configFolders);
        if (form.configurationMissing() || !shown.isEmpty()) // missing, or not readable
            throw Stop { ConfigurationMissing, lastShown() };
        serverAddress = form.values().CentralServerAddress;
        const auto dropModules = qScopeGuard([] { destroyDataModules(); });
        createDataModules(form.values(), SuiteLocations {});
        if (!shown.isEmpty()) // the connection settings refused
            throw Stop { ServerUnreachable, lastShown() };
        form.bindDataModules();
        SharedValues &values = form.values();

        const CredentialCheck::Result login = CredentialCheck::check(*theMainDatabase, request.user, password);
        if (login.outcome != CredentialCheck::Outcome::Accepted) {
            QString refusal = login.message;
            // Nobody can try again in a scheduled run.
            if (!m_atTerminal)
                refusal.remove(QStringLiteral(" Tente novamente."));
            throw Stop { Refused, refusal };
        }
        values.CurrentUser = login.loginName;
        if (WorkspaceResolver(*theMainDatabase, values, [](const QString &) {}).ResolveWorkspace().isEmpty())
            throw Stop { Refused, WorkspaceResolver::noStationMessage(values.CurrentUser) };
        // The greeting of a login ("USUÁRIO: ..."), for a person at the window; and what the
        // station's row lacks, told when it matters.
        QString stationProblem;
        for (const QString &text : std::as_const(shown))
            if (text.startsWith(QStringLiteral("Erro na configuração da tabela ESTACOES")))
                stationProblem = text;
        shown.clear();

        ParameterPanel &parameters = *form.parameterPanel;
        parameters.resetListingSettings();
        std::function<void(const QString &file)> write;
        if (request.report == ReportRequest::Report::Payments) {
            QString store = request.store.isEmpty() ? values.StoreCnpj : request.store;
            // An empty store is none: the station's row says why (the run itself checks a named
            // one and says so).
            if (store.isEmpty())
                throw Stop { StoreNotRegistered,
                             stationProblem.isEmpty() ? storeMissingMessage(QStringLiteral("(5)"), store)
                                                      : stationProblem };
            // The CNPJ as the messages print it names the same store.
            if (!request.store.isEmpty())
                store = registeredStoreText(*theMainDatabase, request.store).value_or(request.store);
            parameters.OpenParameterPanel();
            QStringList knownTypes;
            const std::optional<QString> orderType
                = knownOrderType(*parameters.orderTypeBox, request.orderType.trimmed(), &knownTypes);
            if (!orderType)
                throw Stop { WrongArguments,
                             QStringLiteral("tipo de pedido desconhecido: %1 (tipos: %2)")
                                 .arg(quoted(request.orderType), knownTypes.join(QStringLiteral(", "))) };
            parameters.storeBox->setEditText(store);
            parameters.orderTypeBox->setEditText(*orderType);
            parameters.comparisonBox->setCurrentIndex(int(request.comparison));
            // The dates themselves, not their two-digit text: any century is kept.
            theInterfaceDatabase->Periodo.fieldByName(QStringLiteral("DATAINICIAL")).setValue(request.start);
            theInterfaceDatabase->Periodo.fieldByName(QStringLiteral("DATAFINAL")).setValue(request.end);
            parameters.onRunClicked();
            if (!shown.isEmpty())
                throw Stop { values.StoreMissing ? StoreNotRegistered : Failed, lastShown() };
            ChartPanel &chart = *form.chartPanel;
            if (request.format == ReportRequest::Format::Png) {
                write = [&chart, &cannotWrite](const QString &file) {
                    // The chart as the result panel shows it, laid out on a window of its own that
                    // is never put on a screen: its marks are placed once it has its size.
                    QChartView *view = chart.pieChartView;
                    view->setParent(nullptr);
                    view->setAttribute(Qt::WA_DontShowOnScreen);
                    view->resize(929 - 325, 551 - 59); // the chart of the result panel as the run shows it
                    view->show();
                    QCoreApplication::processEvents();
                    // The picture names the report, its period and store, as the printed chart does.
                    const QImage picture = chart.chartPicture();
                    QFile png(file);
                    if (!png.open(QIODevice::WriteOnly | QIODevice::Truncate) || !picture.save(&png, "PNG")
                        || !png.flush() || png.error() != QFileDevice::NoError)
                        throw Stop { OutputNotWritable, cannotWrite };
                };
            } else {
                write = [&chart, &request](const QString &file) {
                    writeThroughPrintJob(fileFormat(request.format), file, [&] { chart.onPrintListingClicked(); });
                };
            }
        } else {
            CommissionPanel &commissions = *form.commissionPanel;
            commissions.onCommissionSummaryTriggered();
            commissions.comparisonBox->setCurrentIndex(int(request.comparison));
            theMainDatabase->Periodo.fieldByName(QStringLiteral("DATAINICIAL")).setValue(request.start);
            theMainDatabase->Periodo.fieldByName(QStringLiteral("DATAFINAL")).setValue(request.end);
            commissions.onCalculateClicked();
            if (!shown.isEmpty())
                throw Stop { Failed, lastShown() };
            // The calculation reads the period stored for every workstation: if another changed it
            // meanwhile, the rows are not the period asked for.
            const ResultTable stored
                = theMainDatabase->mainConnection.query(QStringLiteral("select DATAINICIAL, DATAFINAL from PERIODO"));
            if (stored.rows.size() != 1 || stored.rows[0][0] != Value { request.start }
                || stored.rows[0][1] != Value { request.end })
                throw Stop { Failed,
                             QStringLiteral("Outra estação mudou o período das comissões durante o cálculo. "
                                            "Rode o relatório de novo.") };
            DBGrid *grid = commissions.summaryGrid;
            ClientDataSet *rows = &theMainDatabase->Comiss;
            ReportHeading heading;
            heading.title = QStringLiteral("Comissões de venda");
            heading.storeCnpj = values.StoreCnpj; // the user's store: the commissions are the whole database's
            heading.periodStart = request.start;
            heading.periodEnd = request.end;
            heading.issued = QDate::currentDate();
            heading.comparison = commissions.comparisonTitle->text();
            QStringList totalRow = commissions.summaryTotalRow();
            QString emptyText = QStringLiteral("Nenhuma comissão no período");
            if (!request.attendant.isEmpty()) {
                // The name as the suite keeps it, whatever its case or spaces as typed.
                const QString wanted = request.attendant.simplified();
                ClientDataSet &summary = theMainDatabase->Comiss;
                bool found = false;
                for (summary.first(); !summary.eof(); summary.next())
                    if (summary.fieldByName(QStringLiteral("ATENDENTE"))
                            .asString()
                            .simplified()
                            .compare(wanted, Qt::CaseInsensitive)
                        == 0) {
                        found = true;
                        break;
                    }
                if (found) {
                    commissions.onDetailCommissionTriggered();
                    heading.title = commissions.detailTitle->text();
                } else {
                    // A holiday month is a report with no orders, not a failure; a name no order
                    // ever had is a mistake.
                    const std::optional<QString> known
                        = OrderCatalog::attendant(theMainDatabase->mainConnection, request.attendant);
                    if (!known)
                        throw Stop { WrongArguments,
                                     QStringLiteral("O atendente %1 não tem pedidos no banco de dados.")
                                         .arg(quoted(request.attendant)) };
                    CommissionCalculation(*theMainDatabase).calculateDetail(*known);
                    heading.title = QStringLiteral("Detalhamento da comissão de ") + *known; // the detail panel's title
                }
                heading.comparison.clear(); // the detail has none
                grid = commissions.detailGrid;
                rows = &theMainDatabase->ComissDet;
                totalRow = commissions.detailTotalRow();
                emptyText = QStringLiteral("Nenhum pedido no período");
            }
            write = [&, grid, rows, heading, totalRow, emptyText](const QString &file) {
                writeThroughPrintJob(fileFormat(request.format), file, [&] {
                    PaymentListing::PrintListing(parameters, *grid, *rows, heading, totalRow, emptyText, nullptr);
                });
            };
        }

        // Written whole in memory, then given to the output in one step (see OutputFile).
        try {
            scratch = output->prepare();
        } catch (const OutputFile::Failure &failure) {
            throw Stop { OutputNotWritable, cannotWrite + QStringLiteral(": ") + failure.reason };
        }
        {
            const StandardErrorSilenced quiet;
            write(scratch);
        }
        if (!shown.isEmpty())
            throw Stop { Failed, lastShown() };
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
        const QString text = QString::fromStdString(e.what());
        // The writers name the file they could not write: here that is the scratch one.
        if (!scratch.isEmpty() && text.contains(scratch)) {
            // Their reason stays (a cell too long for a sheet, a full /tmp), told of the output.
            const QString marker = scratch + QStringLiteral(": ");
            const qsizetype at = text.indexOf(marker);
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
