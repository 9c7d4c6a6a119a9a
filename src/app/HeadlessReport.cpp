#include "app/HeadlessReport.h"

#include "app/MainWindow.h"
#include "app/ReportRequest.h"
#include "app/StartUp.h"
#include "auth/CredentialCheck.h"
#include "auth/WorkspaceResolver.h"
#include "core/Formats.h"
#include "data/DatabaseError.h"
#include "data/InterfaceDatabase.h"
#include "data/MainDatabase.h"
#include "data/StoreCheck.h"
#include "data/SuiteLocations.h"
#include "platform/DBEdit.h"
#include "platform/DBGrid.h"
#include "platform/ErrorReporting.h"
#include "platform/Messages.h"
#include "platform/printing/PrintJob.h"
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
#include <QTemporaryFile>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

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

// The file being written, for the termination handler to take away: the name is in place before
// the flag says so.
char g_temporaryOutput[4096] = {};
std::atomic<bool> g_temporaryOutputSet { false };

// The creation mask, read once before any thread exists (umask can only be read by setting it).
mode_t userFileMask()
{
    static const mode_t mask = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return mask;
}

// A name beside the output for the file being written: renamed over it once whole.
QString reserveTemporaryName(const QString &output)
{
    const QFileInfo target(output);
    QTemporaryFile reserve(target.absolutePath() + QStringLiteral("/.") + target.completeBaseName()
                           + QStringLiteral(".XXXXXX.") + target.suffix());
    reserve.setAutoRemove(false);
    if (!reserve.open())
        throw Stop { HeadlessReport::OutputNotWritable,
                     QStringLiteral("Não foi possível gravar %1: %2")
                         .arg(QDir::toNativeSeparators(target.absoluteFilePath()), reserve.errorString()) };
    return reserve.fileName();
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

void HeadlessReport::setTemporaryOutput(const QString &file)
{
    g_temporaryOutputSet = false;
    const QByteArray path = QFile::encodeName(file);
    const qsizetype n = std::min<qsizetype>(path.size(), sizeof g_temporaryOutput - 1);
    std::memcpy(g_temporaryOutput, path.constData(), size_t(n));
    g_temporaryOutput[n] = '\0';
    g_temporaryOutputSet = n > 0;
}

const char *HeadlessReport::temporaryOutput()
{
    return g_temporaryOutputSet ? g_temporaryOutput : nullptr;
}

void HeadlessReport::prepare()
{
    userFileMask();
}

HeadlessReport::HeadlessReport(const QStringList &configFolders, std::function<void(const QString &)> error)
    : m_configFolders(configFolders), m_error(std::move(error))
{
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

    QString temporary;
    const auto dropTemporary = qScopeGuard([&] {
        if (!temporary.isEmpty())
            QFile::remove(temporary);
        setTemporaryOutput({});
    });
    const QFileInfo target(request.output);
    const QString cannotWrite
        = QStringLiteral("Não foi possível gravar %1").arg(QDir::toNativeSeparators(request.output));
    try {
        // An output that can never be written is told before anything else is done.
        if (target.isDir() || (target.exists() && !target.isWritable()) || !QFileInfo(target.absolutePath()).isDir()
            || !QFileInfo(target.absolutePath()).isWritable())
            throw Stop { OutputNotWritable, cannotWrite };
        MainWindow form(m_configFolders);
        if (form.configurationMissing() || !shown.isEmpty()) // missing, or not readable
            throw Stop { ConfigurationMissing, lastShown() };
        const auto dropModules = qScopeGuard([] { destroyDataModules(); });
        createDataModules(form.values(), SuiteLocations {});
        if (!shown.isEmpty()) // the connection settings refused
            throw Stop { ServerUnreachable, lastShown() };
        form.bindDataModules();
        SharedValues &values = form.values();

        const CredentialCheck::Result login = CredentialCheck::check(*theMainDatabase, request.user, password);
        if (login.outcome != CredentialCheck::Outcome::Accepted)
            throw Stop { Refused, login.message };
        values.CurrentUser = login.loginName;
        if (WorkspaceResolver(*theMainDatabase, values, [](const QString &) {}).ResolveWorkspace().isEmpty())
            throw Stop { Refused, WorkspaceResolver::noStationMessage(values.CurrentUser) };
        shown.clear(); // the greeting of a login ("USUÁRIO: ..."), for a person at the window

        ParameterPanel &parameters = *form.parameterPanel;
        parameters.resetListingSettings();
        std::function<void(const QString &file)> write;
        if (request.report == ReportRequest::Report::Payments) {
            const QString store = request.store.isEmpty() ? values.StoreCnpj : request.store;
            // An empty store is none (the run itself checks a named one and says so).
            if (store.isEmpty())
                throw Stop { StoreNotRegistered, storeMissingMessage(QStringLiteral("(5)"), store) };
            parameters.OpenParameterPanel();
            parameters.storeBox->setEditText(store);
            parameters.orderTypeBox->setEditText(request.orderType);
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
                    QFile png(file);
                    if (!png.open(QIODevice::WriteOnly | QIODevice::Truncate) || !view->grab().save(&png, "PNG")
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
            QString title = QStringLiteral("Comissões de venda");
            if (!commissions.comparisonTitle->text().isEmpty())
                title += QStringLiteral(" (") + commissions.comparisonTitle->text() + QLatin1Char(')');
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
                if (!found)
                    throw Stop { WrongArguments,
                                 QStringLiteral("O atendente %1 não tem comissão no período.").arg(request.attendant) };
                commissions.onDetailCommissionTriggered();
                grid = commissions.detailGrid;
                rows = &theMainDatabase->ComissDet;
                title = commissions.detailTitle->text();
            }
            write = [&, grid, rows, title](const QString &file) {
                writeThroughPrintJob(fileFormat(request.format), file, [&] {
                    PaymentListing::PrintListing(parameters, *grid, *rows, title, {}, {}, nullptr,
                                                 ListingPeriod { request.start, request.end });
                });
            };
        }

        // Written beside the output under a name of its own, reserved only now, then given the
        // output's name in one step once whole.
        temporary = reserveTemporaryName(request.output);
        setTemporaryOutput(temporary);
        write(temporary);
        if (!shown.isEmpty())
            throw Stop { Failed, lastShown() };
        // The output keeps the permissions it had; a new one gets the user's usual ones.
        if (target.exists()) {
            QFile::setPermissions(temporary, QFile::permissions(request.output));
        } else {
            ::chmod(QFile::encodeName(temporary).constData(), 0666 & ~userFileMask());
        }
        const QString destination = target.isSymLink() ? target.symLinkTarget() : request.output;
        if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(destination).constData()) != 0)
            throw Stop { OutputNotWritable, cannotWrite };
        temporary.clear();
        return Done;
    } catch (const Stop &stop) {
        m_error(stop.line);
        return stop.status;
    } catch (const DatabaseError &e) {
        if (e.isConnectionLost()) {
            m_error(connectionLostSentence());
            return ServerUnreachable;
        }
        m_error(e.message());
        return Failed;
    } catch (const std::exception &e) {
        const QString text = QString::fromStdString(e.what());
        // The writers name the file they could not write: here that is the temporary one.
        if (!temporary.isEmpty() && text.contains(temporary)) {
            m_error(cannotWrite);
            return OutputNotWritable;
        }
        m_error(text);
        return Failed;
    }
}

} // namespace valorama
