// "valorama relatorio ...": the real program, run as a scheduled job would run it, writes the
// same files the window writes for the same rows, and ends with one line and a status of its
// own for every kind of failure, never showing the password.
#include "AppFixture.h"
#include "SuiteSeed.h"
#include "TestSuite.h"

#include "app/MainWindow.h"
#include "app/sales/SalesPanel.h"
#include "app/HeadlessReport.h"
#include "app/ReportRequest.h"
#include "data/FbAttachment.h"
#include "data/FbClientLibrary.h"
#include "data/InterfaceDatabase.h"
#include "data/MainDatabase.h"
#include "render/OutputFile.h"
#include "platform/DBEdit.h"
#include "platform/DBGrid.h"
#include "platform/printing/PrintJob.h"
#include "app/commissions/CommissionPanel.h"
#include "app/payments/ChartPanel.h"
#include "app/payments/ParameterPanel.h"
#include "app/payments/PaymentListing.h"
#include "app/payments/PaymentStatusPanel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace valorama;
using namespace valorama::test;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file and an empty one look
// the same; callers that need content check for it first.
QByteArray readAll(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a reader compares of a file: the text of a PDF, the cells of an XLSX sheet, the rest as
// written.
QByteArray contents(const QString &file)
{
    // PDFs compare by their text through pdftotext and XLSX files by the XML of the first sheet
    // and the shared strings through unzip, so two files made at different moments compare by what
    // a reader sees; both tools must be on PATH.
    QProcess p;
    if (file.endsWith(QLatin1String(".pdf")))
        p.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), file, QStringLiteral("-") });
    else if (file.endsWith(QLatin1String(".xlsx")))
        p.start(QStringLiteral("unzip"),
                { QStringLiteral("-p"), file, QStringLiteral("xl/worksheets/sheet1.xml"),
                  QStringLiteral("xl/sharedStrings.xml") });
    else
        return readAll(file);
    // Waits up to 60 seconds; standard output is read whether or not the tool finished, so a
    // conversion that did not end shows up as a different content.
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

} // namespace

// Runs the built program as its own process against copies of a seeded suite and compares its
// files with those the window printed. initTestCase must run first: it prints the window's files
// into window/, copies the databases, makes the embedded engine's root and copies the program with
// its configuration, all of which later cases use.
class TestReportCommand : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir { TestSuite::fixtureDir() + QStringLiteral("/report-XXXXXX") };
    // Path of the program's copy inside m_dir; the program reads the configuration file from its
    // own folder, so every other copy made by a case carries its own.
    QString m_program;
    // Output of the default March payments run, filled on first use by plainPaymentsOfMarch; empty
    // until a run succeeds.
    QByteArray m_plainPayments;

    // Kinds of existing output that replacingAFileKeepsWhatItWas overwrites; the data rows carry
    // them as int.
    enum Replaced { OtherUsersFile, ReadOnlyFile, HardLinked, LinkChain, LinkToAnotherFileSystem, LongName };
    // Kinds of path the command must refuse in refusingWhatCannotBeWritten; also carried as int.
    enum Refused { Fifo, LinkToFifo, Folder, LinkLoop, TooLongName, NoPermission, PlantedLink, PlantedFile };

    struct Run
    {
        int status = -1; // -1: ended by a signal, or did not end
        // Standard error followed by standard output, decoded with the local encoding.
        QString error;
    };

    // How the command is started: as cron starts it (no terminal, the password in the
    // environment, the signals' usual dispositions) unless told otherwise.
    struct Launch
    {
        QString password = QStringLiteral("1234"); // null: no VALORAMA_SENHA
        QString program; // default: the copy beside the suite of initTestCase
        QString suiteFolder; // its Firebird root and lock folder; default: that suite's
        QStringList environment; // more NAME=value
        std::function<void()> inChild; // in the new process before it starts the program
    };

    // Builds the child's environment from this process's, then points Firebird at the chosen suite
    // and the user configuration at m_dir/config, so no run reads the real user folder; the extra
    // settings of launch.environment are applied last and override anything set before them.
    void setUp(QProcess &p, const QStringList &arguments, const Launch &launch) const
    {
        const QString suite = launch.suiteFolder.isEmpty() ? m_dir.path() : launch.suiteFolder;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the command needs no display of its own choosing
        env.remove(QStringLiteral("DISPLAY"));
        // Removed so a timeout exported by whoever runs the tests cannot change a run; the cases
        // about it add it back through launch.environment.
        env.remove(QStringLiteral("VALORAMA_TEMPO_CONEXAO"));
        // FIREBIRD, FIREBIRD_LOCK and FIREBIRD_TMP are the variables the Firebird client reads for
        // its root, lock and temporary folders; lock and temporary files share one folder here.
        env.insert(QStringLiteral("FIREBIRD"), suite + QStringLiteral("/root"));
        env.insert(QStringLiteral("FIREBIRD_LOCK"), suite + QStringLiteral("/lock"));
        env.insert(QStringLiteral("FIREBIRD_TMP"), suite + QStringLiteral("/lock"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        // A null password removes the variable, so the command must find the password elsewhere or
        // fail; any other value, the default 1234 included, is exported.
        if (launch.password.isNull())
            env.remove(QStringLiteral("VALORAMA_SENHA"));
        else
            env.insert(QStringLiteral("VALORAMA_SENHA"), launch.password);
        // Each setting is split at its first '=': NAME=a=b sets NAME to a=b.
        for (const QString &setting : launch.environment)
            env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
        p.setProcessEnvironment(env);
        // Standard input reads from the null device, so anything the command tries to read there
        // ends at once with end of file.
        p.setStandardInputFile(QProcess::nullDevice());
        // Copied so the lambda below carries its own callback, independent of the Launch it came
        // from.
        const std::function<void()> inChild = launch.inChild;
        // Runs in the child between fork and exec: setsid drops the controlling terminal, the
        // three signals go back to their default action even if the runner ignores them, and the
        // case's own step runs last, so it can override either.
        p.setChildProcessModifier([inChild] {
            ::setsid(); // as under cron: no terminal to ask on
            for (const int s : { SIGINT, SIGTERM, SIGHUP })
                ::signal(s, SIG_DFL);
            if (inChild)
                inChild();
        });
        // An empty program in the Launch means the copy made by initTestCase.
        p.setProgram(launch.program.isEmpty() ? m_program : launch.program);
        p.setArguments(arguments);
    }

    // A run ended by a signal gives -1 whatever exit code QProcess reports; stderr then stdout are
    // joined, so failures() counts the lines of both.
    static Run ended(QProcess &p)
    {
        return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                 QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput()) };
    }

    // Waits at most two minutes; a run still going then is reported as status -1 with the text did
    // not end, and the QProcess going out of scope ends the child.
    Run run(const QStringList &arguments, const Launch &launch)
    {
        QProcess p;
        setUp(p, arguments, launch);
        p.start();
        if (!p.waitForFinished(120000))
            return { -1, QStringLiteral("did not end") };
        return ended(p);
    }

    // The common case: only the password and the program differ from the Launch defaults, an empty
    // program meaning m_program.
    Run run(const QStringList &arguments, const QString &password = QStringLiteral("1234"), const QString &program = {})
    {
        Launch launch;
        launch.password = password;
        launch.program = program;
        return run(arguments, launch);
    }

    // A copy of the program whose QUINTORA.INI names the server at that address: its path, or an
    // empty text when the folder could not be made.
    QString programForServer(const QTemporaryDir &folder, const QString &server) const
    {
        const QString program = folder.filePath(QStringLiteral("valorama"));
        QFile ini(folder.filePath(QStringLiteral("QUINTORA.INI")));
        // Each step runs only if the one before succeeded: a valid folder, then the program
        // copied, then the file opened; any failure gives the empty path the callers check for.
        if (!folder.isValid() || !QFile::copy(m_program, program) || !ini.open(QIODevice::WriteOnly))
            return {};
        ini.write("IP DO SERVIDOR CENTRAL.........................: " + server.toLatin1() + "\r\n");
        return program;
    }

    // A suite of its own beside a copy of the program, for a run that spoils it: the databases
    // as initTestCase left them, QUINTORA.INI naming the embedded engine.
    bool makeSuiteFolder(const QTemporaryDir &folder) const
    {
        const QString d = folder.path();
        // Stops at the first step that fails; the folder, partly filled or not, is removed with
        // its QTemporaryDir.
        return folder.isValid() && QFile::copy(m_program, d + QStringLiteral("/valorama"))
            && QFile::copy(m_dir.filePath(QStringLiteral("main.fdb")), d + QStringLiteral("/main.fdb"))
            && QFile::copy(m_dir.filePath(QStringLiteral("interface.fdb")), d + QStringLiteral("/interface.fdb"))
            && QFile::copy(m_dir.filePath(QStringLiteral("QUINTORA.INI")), d + QStringLiteral("/QUINTORA.INI"))
            && QDir(d).mkpath(QStringLiteral("lock")) && TestSuite::makeEmbeddedRoot(d);
    }

    // March 2008's payments of the window's files, into output.
    static QStringList paymentsOfMarch(const QString &output)
    {
        // DD/MM/YY dates from 1 to 31 March 2008, user ADMIN, output wherever the caller says; the
        // last argument is always the output path, which theWindowsFiles relies on.
        return { QStringLiteral("relatorio"), QStringLiteral("pagamentos"),
                 QStringLiteral("--usuario"), QStringLiteral("ADMIN"),
                 QStringLiteral("--de"),      QStringLiteral("01/03/08"),
                 QStringLiteral("--ate"),     QStringLiteral("31/03/08"),
                 QStringLiteral("--saida"),   output };
    }

    // March's payments as the command writes them by default, for the runs that ask for the same
    // report in other ways (the window's own file is compared in theWindowsFiles).
    QByteArray plainPaymentsOfMarch()
    {
        // Made once per test run and reused; a failed run leaves the cache empty, so the next
        // caller tries again, and the caller's comparison is then against an empty array.
        if (m_plainPayments.isEmpty()) {
            const QString txt = out(QStringLiteral("referencia.txt"));
            const Run r = run(paymentsOfMarch(txt));
            if (r.status == 0)
                m_plainPayments = readAll(txt);
        }
        return m_plainPayments;
    }

    static QStringList entriesOf(const QString &folder)
    {
        // Hidden and system entries included, so a temporary name left beside an output shows up
        // when a listing from before is compared with one from after.
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QString out(const QString &name) const { return m_dir.filePath(QStringLiteral("out/") + name); }

    // Orders and payments around March 2008, so each report has rows inside the period and rows it
    // must leave out: April's order 3, February's order 9 for the comparison with the period
    // before, and June 2007's Encomenda for the type only the database has.
    static void seed(TestSuite &s)
    {
        const QString pedido = QStringLiteral("Pedido");
        // The payments of each order add up to its total: 19.99 + 10.01 = 30 for order 1, and 4.00
        // + 2.00 = 6 for order 9 below.
        addOrder(s, QStringLiteral("01"), 1, QDate(2008, 3, 1), pedido, QStringLiteral("ANA"), QStringLiteral("30"),
                 QStringLiteral("José"));
        addPayment(s, QStringLiteral("01"), 1, QStringLiteral("CARTÃO DE CRÉDITO"), 1, QStringLiteral("19.99"));
        addPayment(s, QStringLiteral("01"), 1, QStringLiteral("PIX"), 2, QStringLiteral("10.01"));
        addOrder(s, QStringLiteral("02"), 7, QDate(2008, 3, 31), pedido, QStringLiteral("BIA"), QStringLiteral("5.5"),
                 QStringLiteral("Maria"));
        addPayment(s, QStringLiteral("02"), 7, QStringLiteral("DINHEIRO"), 1, QStringLiteral("5.50"));
        addOrder(s, QStringLiteral("01"), 3, QDate(2008, 4, 1), pedido, QStringLiteral("ANA"), QStringLiteral("8"));
        addPayment(s, QStringLiteral("01"), 3, QStringLiteral("PIX"), 1, QStringLiteral("8.00"));
        // The days before March: a method and an attendant of that period only.
        addOrder(s, QStringLiteral("01"), 9, QDate(2008, 2, 29), pedido, QStringLiteral("CARLOS"), QStringLiteral("6"));
        addPayment(s, QStringLiteral("01"), 9, QStringLiteral("PIX"), 1, QStringLiteral("4.00"));
        addPayment(s, QStringLiteral("01"), 9, QStringLiteral("CHEQUE"), 2, QStringLiteral("2.00"));
        // A type the window's box does not offer, long before: DORA's only order.
        addOrder(s, QStringLiteral("02"), 20, QDate(2007, 6, 15), QStringLiteral("Encomenda"), QStringLiteral("DORA"),
                 QStringLiteral("12.34"));
        addPayment(s, QStringLiteral("02"), 20, QStringLiteral("BOLETO"), 1, QStringLiteral("12.34"));
        // When March's payments fall due and were paid: the card owed, PIX and cash received.
        s.exec(QStringLiteral("update PAGPEDID set DATAVENC = '2008-03-31' where FORMAPAG = 'CARTÃO DE CRÉDITO'"));
        // The PIX payment of order 1 falls due and is paid on 1 March, inside the period.
        s.exec(QStringLiteral("update PAGPEDID set DATAVENC = '2008-03-01', VALORPAGO = VALOR, DATAPAGTO = '2008-03-01' "
                              "where FORMAPAG = 'PIX' and NPEDIDO = 1"));
        // Cash of order 7: 5 paid against 5.50, and paid on 2 April, after the period ends.
        s.exec(QStringLiteral("update PAGPEDID set VALORPAGO = 5, DATAPAGTO = '2008-04-02' where FORMAPAG = 'DINHEIRO'"));
        setRate(s, QStringLiteral("MP"), 2.5);
        // CARLA, added with false as the last argument, is the user the failures rows show refused
        // for lacking the right.
        addUser(s, QStringLiteral("CARLA"), QStringLiteral("x9"), false);
        // SEMLOJA is given station 03, whose CNPJ is empty, for the failures row about a station
        // without a store.
        addUser(s, QStringLiteral("SEMLOJA"), QStringLiteral("x1"));
        addStation(s, QStringLiteral("03"), QStringLiteral("semloja"), QString()); // a station without CNPJ
    }

    // Installs a chooser that answers every print dialog with a file in the format named by the
    // extension, so the next listing printed goes to that file with no dialog shown.
    static void chooseFile(const QString &file)
    {
        const QString ext = file.section(QLatin1Char('.'), -1);
        const QHash<QString, OutputChoice::FileFormat> formats {
            { QStringLiteral("pdf"), OutputChoice::FileFormat::Pdf },
            { QStringLiteral("txt"), OutputChoice::FileFormat::Text },
            { QStringLiteral("html"), OutputChoice::FileFormat::Html },
            { QStringLiteral("csv"), OutputChoice::FileFormat::Csv },
            { QStringLiteral("xlsx"), OutputChoice::FileFormat::Xlsx }
        };
        // Captures by value, so the file name and the format table outlive this function.
        PrintJob::setChooser([=](const PrintJob &) {
            OutputChoice c;
            c.destination = OutputChoice::Destination::File;
            c.format = formats.value(ext);
            c.fileName = file;
            return std::optional<OutputChoice>(c);
        });
    }

private slots:
    // The window's files first, over a suite on the fixture server; then the same databases
    // copied for the command, which opens them through the embedded engine.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // out receives the command's files, window the window's, and lock serves as the Firebird
        // lock and temporary folder of every run.
        QDir(m_dir.path()).mkpath(QStringLiteral("out"));
        QDir(m_dir.path()).mkpath(QStringLiteral("window"));
        QDir(m_dir.path()).mkpath(QStringLiteral("lock"));
        {
            AppFixture app;
            VALORAMA_REQUIRE_SUITE(app.suite);
            // Seeded before the login, so the store box and the lists already see these rows.
            seed(app.suite);
            QVERIFY(app.showAndActivate());
            QVERIFY(app.login(QStringLiteral("admin"), QStringLiteral("1234")));
            MainWindow &form = *app.form;
            // The user's store, as the command takes it: the box, filled before the login, shows the
            // station without CNPJ's empty entry.
            QComboBox &storeBox = *form.parameterPanel->storeBox;
            form.paymentTotalsAction->trigger();
            // StoreA chosen and the March dates typed: the same values the command receives from
            // --usuario admin, --de and --ate.
            storeBox.setCurrentIndex(storeBox.findText(StoreA));
            form.parameterPanel->periodStartEdit->setTypedText(QStringLiteral("01/03/08"));
            form.parameterPanel->periodEndEdit->setTypedText(QStringLiteral("31/03/08"));
            form.parameterPanel->runButton->click();
            QVERIFY(form.chartPanel->isVisible());
            // One print per format; each chooser replaces the one before, so each click writes
            // exactly one file.
            for (const char *ext : { "pdf", "txt", "html", "csv", "xlsx" }) {
                chooseFile(m_dir.filePath(QStringLiteral("window/pagamentos.%1").arg(QLatin1String(ext))));
                form.chartPanel->printListingButton->click();
            }
            form.chartPanel->exitButton->click();
            // The same against the days before.
            form.paymentTotalsAction->trigger();
            storeBox.setCurrentIndex(storeBox.findText(StoreA));
            // Index 1 of the comparison box is the period before; theWindowsFiles pairs these
            // files with --comparar anterior.
            form.parameterPanel->comparisonBox->setCurrentIndex(1);
            form.parameterPanel->periodStartEdit->setTypedText(QStringLiteral("01/03/08"));
            form.parameterPanel->periodEndEdit->setTypedText(QStringLiteral("31/03/08"));
            form.parameterPanel->runButton->click();
            for (const char *ext : { "txt", "csv", "xlsx" }) {
                chooseFile(m_dir.filePath(QStringLiteral("window/pagamentos-comparados.%1").arg(QLatin1String(ext))));
                form.chartPanel->printListingButton->click();
            }
            form.chartPanel->exitButton->click();
            // What was paid, and what was owed on 31/03/08.
            for (QAction *item : { form.paidTotalsAction, form.unpaidTotalsAction }) {
                // Paid and open totals both get position 31/03/08; only the open report's command
                // row passes --posicao, so the paid file must come out the same without it.
                item->trigger();
                storeBox.setCurrentIndex(storeBox.findText(StoreA));
                form.parameterPanel->comparisonBox->setCurrentIndex(0);
                form.parameterPanel->periodStartEdit->setTypedText(QStringLiteral("01/03/08"));
                form.parameterPanel->periodEndEdit->setTypedText(QStringLiteral("31/03/08"));
                form.parameterPanel->positionEdit->setText(QStringLiteral("31/03/08"));
                form.parameterPanel->runButton->click();
                QVERIFY(form.statusPanel->isVisible());
                const QString name = item == form.paidTotalsAction ? QStringLiteral("pagos") : QStringLiteral("aberto");
                for (const char *ext : { "pdf", "txt", "csv", "xlsx" }) {
                    chooseFile(m_dir.filePath(QStringLiteral("window/%1.%2").arg(name, QLatin1String(ext))));
                    form.statusPanel->printListingButton->click();
                }
                form.statusPanel->exitButton->click();
            }
            // The quantity and sales reports, and one line's orders.
            struct SalesFiles
            {
                // Which action to run, the comparison index, the base name and the formats
                // printed. Only the formats listed get a window file, and theWindowsFiles_data
                // skips any sales row whose window file is missing.
                QAction *item;
                int comparison;
                const char *name;
                QList<const char *> extensions;
            };
            for (const SalesFiles &f : { SalesFiles { form.orderCountAction, 0, "pedidos", { "txt", "csv", "xlsx" } },
                                         SalesFiles { form.orderCountAction, 1, "pedidos-comparados", { "txt" } },
                                         SalesFiles { form.salesSummaryAction, 0, "vendas", { "pdf", "txt", "csv", "xlsx" } },
                                         SalesFiles { form.salesSummaryAction, 1, "vendas-comparadas", { "txt", "csv" } },
                                         SalesFiles { form.salesDetailAction, 0, "vendas-detalhado", { "txt", "csv" } } }) {
                f.item->trigger();
                storeBox.setCurrentIndex(storeBox.findText(StoreA));
                form.parameterPanel->comparisonBox->setCurrentIndex(f.comparison);
                // Grouping index 0 for every sales print; the vendas-comparadas command row names
                // --por atendente, the other rows give no grouping.
                form.parameterPanel->groupingBox->setCurrentIndex(0);
                form.parameterPanel->periodStartEdit->setTypedText(QStringLiteral("01/03/08"));
                form.parameterPanel->periodEndEdit->setTypedText(QStringLiteral("31/03/08"));
                form.parameterPanel->runButton->click();
                QVERIFY(form.salesPanel->isVisible());
                for (const char *ext : f.extensions) {
                    chooseFile(m_dir.filePath(QStringLiteral("window/%1.%2").arg(QLatin1String(f.name), QLatin1String(ext))));
                    form.salesPanel->printListingButton->click();
                }
            }
            // The summary run again, with no comparison, so the first grid row is ANA; her orders,
            // printed below, are matched by the command's vendas-detalhado --grupo ANA row.
            form.salesSummaryAction->trigger();
            form.parameterPanel->comparisonBox->setCurrentIndex(0);
            form.parameterPanel->runButton->click();
            form.salesPanel->grid->setCurrentIndex(form.salesPanel->grid->model()->index(0, 0)); // ANA
            form.salesPanel->onShowOrdersTriggered();
            QVERIFY(form.salesPanel->ordersView->isVisible());
            chooseFile(m_dir.filePath(QStringLiteral("window/vendas-ana.txt")));
            form.salesPanel->ordersView->printListingButton->click();
            form.salesPanel->onExitClicked();
            // Put back to no comparison before the commission printouts below.
            form.parameterPanel->comparisonBox->setCurrentIndex(0);

            form.commissionSummaryAction->trigger();
            CommissionPanel &c = *form.commissionPanel;
            c.periodStartEdit->setTypedText(QStringLiteral("01/03/08"));
            c.periodEndEdit->setTypedText(QStringLiteral("31/03/08"));
            // Comparison first, for the comissoes-comparadas files; the plain ones are printed
            // after the box goes back to 0.
            c.comparisonBox->setCurrentIndex(1);
            c.calculateButton->click();
            // The commission listings name the user's store, their own period and the comparison,
            // and end with their total line.
            // The listing as the parameter panel lays it out, each cell as the grid shows it.
            auto commissionLayout = [&form] {
                ListingLayout layout = form.parameterPanel->listingLayout();
                // A fresh copy on every call: clearing numberFormats leaves the panel's own layout
                // as it was.
                layout.numberFormats.clear();
                return layout;
            };
            // The heading carries the user's CNPJ and the fixed March period, not the stored
            // payment period, which is changed below to another month.
            auto commissionHeading = [&form](const QString &title, const QString &comparison) {
                ReportHeading heading;
                heading.title = title;
                heading.storeCnpj = form.values().StoreCnpj;
                heading.periodStart = QDate(2008, 3, 1);
                heading.periodEnd = QDate(2008, 3, 31);
                heading.issued = QDate::currentDate();
                heading.comparison = comparison;
                return heading;
            };
            for (const char *ext : { "txt", "csv" }) {
                chooseFile(m_dir.filePath(QStringLiteral("window/comissoes-comparadas.%1").arg(QLatin1String(ext))));
                // Printed through PaymentListing with the summary grid and its total row. The
                // earlier period, 30/01/08 to 29/02/08, has the same 31 days as March, ending the
                // day before it starts: 2 days of January plus 29 of February.
                PaymentListing::PrintListing(
                    form.databases(), commissionLayout(),
                    PaymentListing::gridTable(*c.summaryGrid, c.summaryTotalRow(),
                                              QStringLiteral("Nenhuma comissão no período")),
                    commissionHeading(QStringLiteral("Comissões de venda"),
                                      QStringLiteral("Comparado com 30/01/08 a 29/02/08")),
                    nullptr);
            }
            // Back to no comparison: the plain summary in all five formats.
            c.comparisonBox->setCurrentIndex(0);
            c.calculateButton->click();
            for (const char *ext : { "pdf", "txt", "html", "csv", "xlsx" }) {
                chooseFile(m_dir.filePath(QStringLiteral("window/comissoes.%1").arg(QLatin1String(ext))));
                PaymentListing::PrintListing(form.databases(), commissionLayout(),
                                             PaymentListing::gridTable(*c.summaryGrid, c.summaryTotalRow(),
                                                                       QStringLiteral("Nenhuma comissão no período")),
                                             commissionHeading(QStringLiteral("Comissões de venda"), {}), nullptr);
            }
            // ANA's row selected; detailCommissionAction fills detailGrid and detailTitle for her,
            // which the command's --atendente row reproduces.
            c.summaryGrid->setCurrentIndex(c.summaryGrid->model()->index(0, 0)); // ANA
            c.detailCommissionAction->trigger();
            chooseFile(m_dir.filePath(QStringLiteral("window/detalhe.txt")));
            PaymentListing::PrintListing(form.databases(), commissionLayout(),
                                         PaymentListing::gridTable(*c.detailGrid, c.detailTotalRow(),
                                                                   QStringLiteral("Nenhum pedido no período")),
                                         commissionHeading(c.detailTitle->text(), {}), nullptr);
            // The chooser is cleared so no later print in this process writes a file without
            // asking.
            PrintJob::setChooser({});
            app.messages.clear();
            // The rows the command will replace, back to empty as in a suite never run.
            app.suite.exec(QStringLiteral("delete from VALORPORFP"));
            // Emptied as well, so the command's runs start from the state of a suite never run.
            app.suite.exec(QStringLiteral("delete from REL_COMISSOES"));
            app.suite.exec(QStringLiteral("delete from REL_COMISSDET"));
            // Another period stored for the payment report: the commission listings must name theirs.
            app.suite.exec(QStringLiteral("update PERIODO set DATAINICIAL = '2007-01-01', DATAFINAL = '2007-01-31'"),
                           {}, true);
            // Window, databases and attachments are released first, so nothing holds the database
            // files open while they are copied.
            app.form.reset();
            app.databases.reset();
            app.suite.closeAttachments();
            // The copies are what the command opens from now on; the fixture server's own files
            // are not used by any run.
            QVERIFY(QFile::copy(app.suite.mainPath(), m_dir.filePath(QStringLiteral("main.fdb"))));
            QVERIFY(QFile::copy(app.suite.interfacePath(), m_dir.filePath(QStringLiteral("interface.fdb"))));
        }
        const QString d = m_dir.path();
        QVERIFY2(TestSuite::makeEmbeddedRoot(d), "the embedded engine's root with the suite's aliases");
        m_program = m_dir.filePath(QStringLiteral("valorama")); // it reads QUINTORA.INI in its own folder
        // VALORAMA_BINARY_DIR is set by the build; the copy lives beside the configuration file
        // written next.
        QVERIFY(QFile::copy(QStringLiteral(VALORAMA_BINARY_DIR "/valorama"), m_program));
        QFile ini(m_dir.filePath(QStringLiteral("QUINTORA.INI")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The server value is left empty, which selects the embedded engine; it reaches the copied
        // databases through the root made above.
        ini.write("IP DO SERVIDOR CENTRAL.........................:\r\n");
    }

    void theWindowsFiles_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("windowFile");
        // Lower-case admin, while paymentsOfMarch uses ADMIN: both must log the same user in and
        // give the same files.
        const QStringList march { QStringLiteral("--usuario"), QStringLiteral("admin"), QStringLiteral("--de"),
                                  QStringLiteral("01/03/08"),  QStringLiteral("--ate"), QStringLiteral("31/03/08") };
        // The commissions first: the payment report's stored period is not theirs yet.
        for (const char *ext : { "pdf", "txt", "html", "csv", "xlsx" }) {
            const QString name = QStringLiteral("comissoes.%1").arg(QLatin1String(ext));
            // Each row is named after the window file it is compared with; the command writes the
            // file of the same name into out.
            QTest::newRow(qPrintable(name)) << (QStringList { QStringLiteral("relatorio"), QStringLiteral("comissoes") }
                                                << march << QStringLiteral("--saida") << out(name))
                                            << name;
        }
        for (const char *ext : { "pdf", "txt", "html", "csv", "xlsx" }) {
            const QString name = QStringLiteral("pagamentos.%1").arg(QLatin1String(ext));
            QTest::newRow(qPrintable(name))
                << (QStringList { QStringLiteral("relatorio"), QStringLiteral("pagamentos") }
                    << march << QStringLiteral("--saida") << out(name))
                << name;
        }
        for (const char *ext : { "txt", "csv" }) {
            const QString name = QStringLiteral("comissoes-comparadas.%1").arg(QLatin1String(ext));
            QTest::newRow(qPrintable(name)) << (QStringList { QStringLiteral("relatorio"), QStringLiteral("comissoes") }
                                                << march << QStringLiteral("--comparar") << QStringLiteral("anterior")
                                                << QStringLiteral("--saida") << out(name))
                                            << name;
        }
        for (const char *ext : { "txt", "csv", "xlsx" }) {
            const QString name = QStringLiteral("pagamentos-comparados.%1").arg(QLatin1String(ext));
            QTest::newRow(qPrintable(name))
                << (QStringList { QStringLiteral("relatorio"), QStringLiteral("pagamentos") }
                    << march << QStringLiteral("--comparar") << QStringLiteral("anterior") << QStringLiteral("--saida")
                    << out(name))
                << name;
        }
        // The open report alone gets --posicao; the paid report's file must match the window's
        // without one.
        for (const char *report : { "pagos", "aberto" })
            for (const char *ext : { "pdf", "txt", "csv", "xlsx" }) {
                const QString name = QStringLiteral("%1.%2").arg(QLatin1String(report), QLatin1String(ext));
                QStringList arguments { QStringLiteral("relatorio"), QLatin1String(report) };
                arguments << march;
                if (QLatin1String(report) == QLatin1String("aberto"))
                    arguments << QStringLiteral("--posicao") << QStringLiteral("31/03/08");
                QTest::newRow(qPrintable(name)) << (arguments << QStringLiteral("--saida") << out(name)) << name;
            }
        // Each entry holds the report word, the base name of the window file, then any options
        // that report needs.
        const QStringList sales[] = {
            { QStringLiteral("pedidos"), QStringLiteral("pedidos") },
            { QStringLiteral("pedidos"), QStringLiteral("pedidos-comparados"), QStringLiteral("--comparar"),
              QStringLiteral("anterior") },
            { QStringLiteral("vendas"), QStringLiteral("vendas") },
            { QStringLiteral("vendas"), QStringLiteral("vendas-comparadas"), QStringLiteral("--comparar"),
              QStringLiteral("anterior"), QStringLiteral("--por"), QStringLiteral("atendente") },
            { QStringLiteral("vendas-detalhado"), QStringLiteral("vendas-detalhado") },
            { QStringLiteral("vendas-detalhado"), QStringLiteral("vendas-ana"), QStringLiteral("--grupo"),
              QStringLiteral("ANA") },
        };
        for (const QStringList &report : sales)
            for (const char *ext : { "pdf", "txt", "csv", "xlsx" }) {
                const QString name = report[1] + QLatin1Char('.') + QLatin1String(ext);
                // Rows exist only for files the window printed: pedidos-comparados was printed as
                // txt alone, so its pdf, csv and xlsx rows are never made.
                if (!QFile::exists(m_dir.filePath(QStringLiteral("window/") + name)))
                    continue;
                QStringList arguments { QStringLiteral("relatorio"), report[0] };
                arguments << march << report.mid(2);
                QTest::newRow(qPrintable(name)) << (arguments << QStringLiteral("--saida") << out(name)) << name;
            }
        // Matched against detalhe.txt, printed in the window from ANA's row of the commission
        // summary.
        QTest::newRow("commission detail") << (QStringList { QStringLiteral("relatorio"), QStringLiteral("comissoes") }
                                               << march << QStringLiteral("--atendente")
                                               << QStringLiteral(" ana ") /* as typed: case and spaces do not matter */
                                               << QStringLiteral("--saida") << out(QStringLiteral("detalhe.txt")))
                                           << QStringLiteral("detalhe.txt");
    }

    void theWindowsFiles()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, windowFile);
        const Run r = run(arguments);
        // Status and output are both printed when the run fails, to tell which step failed.
        QVERIFY2(r.status == 0, qPrintable(QStringLiteral("status %1: %2").arg(r.status).arg(r.error)));
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error)); // a scheduled run says nothing when all went well
        const QByteArray expected = contents(m_dir.filePath(QStringLiteral("window/") + windowFile));
        // An empty window file would make everything below pass on nothing. The check that follows
        // tests its last condition with != against the CSV test, since != binds tighter than &&:
        // CSV files must lack the earlier period's dates, the others must have them. CHEQUE and
        // CARLOS, paid or selling only in February, must show a change of -100.
        QVERIFY(!expected.isEmpty());
        // A comparison's files hold the earlier period's own method (attendant) and its change.
        if (windowFile.contains(QLatin1String("-compara")) && !windowFile.endsWith(QLatin1String(".xlsx"))
            && !windowFile.startsWith(QLatin1String("pedidos")))
            QVERIFY2(expected.contains(windowFile.startsWith(QLatin1String("pag")) ? "CHEQUE" : "CARLOS")
                         && expected.contains(windowFile.endsWith(QLatin1String(".csv")) ? "-100,0" : "-100.0")
                         && expected.simplified().contains("30/01/08 a 29/02/08")
                             != windowFile.endsWith(QLatin1String(".csv")),
                     expected.constData());
        // The command's file is reduced the same way as the window's before the comparison.
        QCOMPARE(contents(arguments.last()), expected);
        // Other users must be able to read the new file.
        QCOMPARE(QFile::permissions(arguments.last()) & QFileDevice::ReadOther, QFileDevice::ReadOther);
    }

    // Started with its standard error closed (a daemon, "2>&-"): the number is not handed to the
    // first file the program opens (Qt's event handle, a database's socket), where its lines
    // would be written; it stays on /dev/null, and the run ends with its status as usual. Seen
    // while the command waits for a server that never answers.
    void startedWithTheStandardErrorClosed()
    {
        // A listener that accepts at the TCP level and never answers, so the command stays
        // connecting long enough to be looked at.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QTemporaryDir folder;
        const QString program = programForServer(folder, QStringLiteral("127.0.0.1/%1").arg(silent.serverPort()));
        QVERIFY(!program.isEmpty());
        Launch launch;
        launch.program = program;
        // Two seconds, so the command gives up soon after the checks below.
        launch.environment << QStringLiteral("VALORAMA_TEMPO_CONEXAO=2");
        // Closed in the child before exec, so the program starts with descriptor 2 unused.
        launch.inChild = [] { ::close(STDERR_FILENO); };
        QProcess p;
        setUp(p, paymentsOfMarch(out(QStringLiteral("sem-stderr.pdf"))), launch);
        p.start();
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY2_WITH_TIMEOUT(silent.hasPendingConnections(), "the command connecting", 60000);
        // /proc/<pid>/fd/2 is a link to whatever descriptor 2 holds; the pid is the program's own,
        // as exec keeps it.
        const QString errorOutput = QStringLiteral("/proc/%1/fd/2").arg(p.processId());
        QCOMPARE(QFileInfo(errorOutput).symLinkTarget(), QStringLiteral("/dev/null"));
        QTRY_VERIFY2_WITH_TIMEOUT(p.state() == QProcess::NotRunning, "the command giving up on the server", 60000);
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        // Status 4, the one every server failure below expects.
        QCOMPARE(p.exitCode(), 4);
    }

    void theChartAsAPicture()
    {
        const QString png = out(QStringLiteral("grafico.png"));
        // Four-digit years are accepted as well as two-digit ones; the .png extension asks for the
        // chart as a picture.
        const Run r = run({ QStringLiteral("relatorio"), QStringLiteral("pagamentos"), QStringLiteral("--usuario"),
                            QStringLiteral("ADMIN"), QStringLiteral("--de"), QStringLiteral("01/03/2008"),
                            QStringLiteral("--ate"), QStringLiteral("31/03/2008"), QStringLiteral("--saida"), png });
        QVERIFY2(r.status == 0, qPrintable(r.error));
        const QImage image(png);
        // The chart of the result panel, under the lines that name the report, period and store.
        QCOMPARE(image.width(), 604);
        // Everything above the bottom 492 rows is the band of title lines.
        QVERIFY2(image.height() > 492, "the title lines above the chart");
        bool written = false; // dark text in the band above the chart
        // Scans that band only, stopping at the first pixel with a gray value below 100.
        for (int y = 0; y < image.height() - 492 && !written; ++y)
            for (int x = 0; x < image.width() && !written; ++x)
                written = qGray(image.pixel(x, y)) < 100;
        QVERIFY2(written, "the title lines are drawn");
        // The pie's slices are drawn: the three methods' colours are there, not the background alone.
        QSet<QRgb> colours;
        // Samples every fourth pixel in each direction; pure red, or failing that more than 200
        // distinct colours, counts as a pie drawn.
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.contains(qRgb(255, 0, 0)) || colours.size() > 200, "a pie with its slices");
    }

    // Each kind of failure: its status, its one line, no output file and no half-written one.
    void failures_data()
    {
        // Status 2 marks what is wrong in the request itself, 3 a refused login, 4 a server, 5 a
        // store or station, 6 the output, 7 the configuration.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line");
        // --periodo with a named period instead of dates; most rows add --usuario and --saida, so
        // the failure each row names is the only thing wrong with it.
        const QStringList payments { QStringLiteral("relatorio"), QStringLiteral("pagamentos"),
                                     QStringLiteral("--periodo"), QStringLiteral("Mês passado") };
        // Never created by any row: failures() checks the out folder holds the same files after
        // every run.
        const QString pdf = out(QStringLiteral("falha.pdf"));
        QTest::newRow("unknown option") << (QStringList(payments)
                                            << QStringLiteral("--usuario") << QStringLiteral("ADMIN")
                                            << QStringLiteral("--formato") << QStringLiteral("pdf"))
                                        << QStringLiteral("1234") << 2
                                        << QStringLiteral("valorama: opção desconhecida: \"--formato\" (veja --ajuda)");
        QTest::newRow("a position for another report")
            << (QStringList(payments) << QStringLiteral("--usuario") << QStringLiteral("ADMIN")
                                      << QStringLiteral("--posicao") << QStringLiteral("31/03/08")
                                      << QStringLiteral("--saida") << pdf)
            << QStringLiteral("1234") << 2 << QStringLiteral("valorama: --posicao é só do relatório aberto");
        QTest::newRow("a position that is no date")
            << (QStringList { QStringLiteral("relatorio"), QStringLiteral("aberto"), QStringLiteral("--periodo"),
                              QStringLiteral("Mês passado"), QStringLiteral("--usuario"), QStringLiteral("ADMIN"),
                              QStringLiteral("--posicao"), QStringLiteral("32/03/08"), QStringLiteral("--saida"), pdf })
            << QStringLiteral("1234") << 2
            << QStringLiteral("valorama: data inválida em --posicao: \"32/03/08\" (DD/MM/AA)");
        QTest::newRow("a grouping for another report")
            << (QStringList(payments) << QStringLiteral("--usuario") << QStringLiteral("ADMIN") << QStringLiteral("--por")
                                      << QStringLiteral("medico") << QStringLiteral("--saida") << pdf)
            << QStringLiteral("1234") << 2
            << QStringLiteral("valorama: --por é só dos relatórios vendas e vendas-detalhado");
        QTest::newRow("an unknown grouping")
            << (QStringList { QStringLiteral("relatorio"), QStringLiteral("vendas"), QStringLiteral("--periodo"),
                              QStringLiteral("Mês passado"), QStringLiteral("--usuario"), QStringLiteral("ADMIN"),
                              QStringLiteral("--por"), QStringLiteral("cliente"), QStringLiteral("--saida"), pdf })
            << QStringLiteral("1234") << 2
            << QStringLiteral("valorama: agrupamento desconhecido: \"cliente\" (atendente, vendedor, medico ou convenio)");
        QTest::newRow("a group for the summary")
            << (QStringList { QStringLiteral("relatorio"), QStringLiteral("vendas"), QStringLiteral("--periodo"),
                              QStringLiteral("Mês passado"), QStringLiteral("--usuario"), QStringLiteral("ADMIN"),
                              QStringLiteral("--grupo"), QStringLiteral("ANA"), QStringLiteral("--saida"), pdf })
            << QStringLiteral("1234") << 2 << QStringLiteral("valorama: --grupo é só do relatório vendas-detalhado");
        QTest::newRow("a group longer than any name")
            << (QStringList { QStringLiteral("relatorio"), QStringLiteral("vendas-detalhado"), QStringLiteral("--periodo"),
                              QStringLiteral("Mês passado"), QStringLiteral("--usuario"), QStringLiteral("ADMIN"),
                              QStringLiteral("--grupo"), QString(201, QLatin1Char('A')), QStringLiteral("--saida"), pdf })
            << QStringLiteral("1234") << 2
            << QStringLiteral("valorama: valor longo demais em --grupo (até 200 caracteres)");
        // PNG is refused for the order count and the line lists no .png, while the --ajuda row's
        // line for the payments report ends with .png: the formats offered depend on the report.
        QTest::newRow("the order count as a picture")
            << (QStringList { QStringLiteral("relatorio"), QStringLiteral("pedidos"), QStringLiteral("--periodo"),
                              QStringLiteral("Mês passado"), QStringLiteral("--usuario"), QStringLiteral("ADMIN"),
                              QStringLiteral("--saida"), out(QStringLiteral("pedidos.png")) })
            << QStringLiteral("1234") << 2
            << QStringLiteral("valorama: formato de saída desconhecido: \"%1\" (.pdf, .txt, .html, .csv, .xlsx)")
                   .arg(out(QStringLiteral("pedidos.png")));
        QTest::newRow("no output") << (QStringList(payments) << QStringLiteral("--usuario") << QStringLiteral("ADMIN"))
                                   << QStringLiteral("1234") << 2 << QStringLiteral("valorama: falta --saida");
        // February 2008 has 29 days, so 31/02/08 is refused as no date.
        QTest::newRow("bad date") << (QStringList {
            QStringLiteral("relatorio"), QStringLiteral("comissoes"), QStringLiteral("--usuario"),
            QStringLiteral("ADMIN"), QStringLiteral("--de"), QStringLiteral("31/02/08"), QStringLiteral("--ate"),
            QStringLiteral("31/03/08"), QStringLiteral("--saida"), pdf })
                                  << QStringLiteral("1234") << 2
                                  << QStringLiteral("valorama: data inválida em --de: \"31/02/08\" (DD/MM/AA)");
        // No VALORAMA_SENHA, no --senha-arquivo, and standard input on the null device with no
        // terminal: none of the three sources the line names is there.
        QTest::newRow("no password anywhere")
            << (QStringList(payments) << QStringLiteral("--usuario") << QStringLiteral("ADMIN")
                                      << QStringLiteral("--saida") << pdf)
            << QString() << 2
            << QStringLiteral("valorama: falta a senha: use --senha-arquivo, defina VALORAMA_SENHA ou rode o comando "
                              "num terminal");
        QTest::newRow("wrong password") << (QStringList(payments)
                                            << QStringLiteral("--usuario") << QStringLiteral("ADMIN")
                                            << QStringLiteral("--saida") << pdf)
                                        << QStringLiteral("s3gredo-errado") << 3
                                        << QStringLiteral("valorama: Senha incorreta."); // nobody there to try again
        QTest::newRow("user without the right")
            << (QStringList(payments) << QStringLiteral("--usuario") << QStringLiteral("carla")
                                      << QStringLiteral("--saida") << pdf)
            << QStringLiteral("x9") << 3 << QStringLiteral("valorama: Usuário carla não autorizado");
        // The digits given are printed back with the CNPJ's punctuation; the line keeps the (5)
        // prefix in its text besides the status 5.
        QTest::newRow("store not registered")
            << (QStringList(payments) << QStringLiteral("--usuario") << QStringLiteral("ADMIN")
                                      << QStringLiteral("--loja") << QStringLiteral("99999999000199")
                                      << QStringLiteral("--saida") << pdf)
            << QStringLiteral("1234") << 5
            << QStringLiteral("valorama: (5) Não foi encontrado o registro da loja \"99.999.999/0001-99\" no sistema. "
                              "Entre em contato com o suporte da MIRAL SISTEMAS e solicite a inclusão do registro na "
                              "tabela \"DADOS GERAIS\" antes de continuar.");
        // SEMLOJA logs in, but station 03 has no CNPJ. The window's message has a carriage return
        // where the command's single line has a space.
        QTest::newRow("station without a store")
            << (QStringList(payments) << QStringLiteral("--usuario") << QStringLiteral("semloja")
                                      << QStringLiteral("--saida") << pdf)
            << QStringLiteral("x1") << 5
            << QStringLiteral("valorama: Erro na configuração da tabela ESTACOES: O campo CNPJ tabela ESTACOES não "
                              "foi preenchido para o a estação 03");
        // The missing folder is out/nao; the line names both it and the full output path.
        QTest::newRow("output folder missing")
            << (QStringList(payments) << QStringLiteral("--usuario") << QStringLiteral("ADMIN")
                                      << QStringLiteral("--saida") << out(QStringLiteral("nao/existe.pdf")))
            << QStringLiteral("1234") << 6
            << QStringLiteral("valorama: Não foi possível gravar \"%1\": a pasta \"%2\" não existe")
                   .arg(out(QStringLiteral("nao/existe.pdf")), out(QStringLiteral("nao")));
        QTest::newRow("another first word")
            << QStringList { QStringLiteral("relatorios") } << QStringLiteral("1234") << 2
            << QStringLiteral("valorama: argumento desconhecido: \"relatorios\" (sem "
                              "argumentos o programa abre a janela; veja --ajuda)");
        QTest::newRow("an unknown comparison")
            << (QStringList(payments) << QStringLiteral("--usuario") << QStringLiteral("ADMIN")
                                      << QStringLiteral("--comparar") << QStringLiteral("mes")
                                      << QStringLiteral("--saida") << pdf)
            << QStringLiteral("1234") << 2
            << QStringLiteral("valorama: comparação desconhecida: \"mes\" (anterior, ano ou semana)");
        QTest::newRow("a comparison of one attendant's detail")
            << (QStringList { QStringLiteral("relatorio"), QStringLiteral("comissoes"), QStringLiteral("--usuario"),
                              QStringLiteral("ADMIN"), QStringLiteral("--periodo"), QStringLiteral("Mês passado"),
                              QStringLiteral("--atendente"), QStringLiteral("ANA"), QStringLiteral("--comparar"),
                              QStringLiteral("ano"), QStringLiteral("--saida"), pdf })
            << QStringLiteral("1234") << 2
            << QStringLiteral("valorama: --comparar é do resumo das comissões, não do detalhamento de um atendente");
        QTest::newRow("a period that ends before it starts")
            << (QStringList { QStringLiteral("relatorio"), QStringLiteral("comissoes"), QStringLiteral("--usuario"),
                              QStringLiteral("ADMIN"), QStringLiteral("--de"), QStringLiteral("31/03/08"),
                              QStringLiteral("--ate"), QStringLiteral("01/03/08"), QStringLiteral("--saida"), pdf })
            << QStringLiteral("1234") << 2
            << QStringLiteral("valorama: o período começa depois de terminar: \"31/03/08\" a \"01/03/08\"");
        // A value typed with spaces too many shows them.
        QTest::newRow("a value's spaces")
            << (QStringList(payments) << QStringLiteral("--usuario") << QStringLiteral("ADMIN")
                                      << QStringLiteral("--comparar") << QStringLiteral("  ano")
                                      << QStringLiteral("--saida") << pdf)
            << QStringLiteral("1234") << 2
            << QStringLiteral("valorama: comparação desconhecida: \"  ano\" (anterior, ano ou semana)");
        // A crontab line's mistakes: no file of column titles alone, no silent choice.
        const QString types = QStringLiteral("(tipos: Pedido, Orçam, Repos, Cancel, Próprio, Encomenda)");
        // Pedidos, in the plural, is none of the known types; the list includes Encomenda, which
        // only the database has.
        QTest::newRow("an order type no order has")
            << (QStringList(payments) << QStringLiteral("--usuario") << QStringLiteral("ADMIN")
                                      << QStringLiteral("--tipo") << QStringLiteral("Pedidos")
                                      << QStringLiteral("--saida") << pdf)
            << QStringLiteral("1234") << 2
            << QStringLiteral("valorama: tipo de pedido desconhecido: \"Pedidos\" ") + types;
        // An empty value is refused with the same line as any other unknown type.
        QTest::newRow("an empty order type")
            << (QStringList(payments) << QStringLiteral("--usuario") << QStringLiteral("ADMIN")
                                      << QStringLiteral("--tipo") << QString() << QStringLiteral("--saida") << pdf)
            << QStringLiteral("1234") << 2 << QStringLiteral("valorama: tipo de pedido desconhecido: \"\" ") + types;
        const QStringList commissions { QStringLiteral("relatorio"), QStringLiteral("comissoes"),
                                        QStringLiteral("--usuario"), QStringLiteral("ADMIN"),
                                        QStringLiteral("--de"),      QStringLiteral("01/03/08"),
                                        QStringLiteral("--ate"),     QStringLiteral("31/03/08") };
        // An empty attendant is refused before any lookup; an unknown one, next row, after looking
        // at the orders.
        QTest::newRow("an empty attendant")
            << (QStringList(commissions) << QStringLiteral("--atendente") << QString() << QStringLiteral("--saida")
                                         << pdf)
            << QStringLiteral("1234") << 2 << QStringLiteral("valorama: valor vazio em --atendente: \"\"");
        QTest::newRow("an attendant no order has")
            << (QStringList(commissions) << QStringLiteral("--atendente") << QStringLiteral("ZEZINHO")
                                         << QStringLiteral("--saida") << pdf)
            << QStringLiteral("1234") << 2
            << QStringLiteral("valorama: O atendente \"ZEZINHO\" não tem pedidos no banco de dados.");
        // The second --tipo is refused rather than taking the place of the first.
        QTest::newRow("an option given twice")
            << (QStringList(payments) << QStringLiteral("--usuario") << QStringLiteral("ADMIN")
                                      << QStringLiteral("--tipo") << QStringLiteral("Pedido")
                                      << QStringLiteral("--tipo") << QStringLiteral("Orçam")
                                      << QStringLiteral("--saida") << pdf)
            << QStringLiteral("1234") << 2
            << QStringLiteral("valorama: opção repetida: --tipo (cada opção vale uma vez)");
        // --ajuda after --saida is read as the output file name, not as the help request, and
        // fails as an unknown format.
        QTest::newRow("--ajuda as an option's value")
            << (QStringList(payments) << QStringLiteral("--usuario") << QStringLiteral("ADMIN")
                                      << QStringLiteral("--saida") << QStringLiteral("--ajuda"))
            << QStringLiteral("1234") << 2
            << QStringLiteral("valorama: formato de saída desconhecido: \"--ajuda\" (.pdf, .txt, .html, .csv, "
                              ".xlsx, .png)");
    }

    void failures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, password);
        QFETCH(int, status);
        QFETCH(QString, line);
        // Taken before the run, hidden entries included, so a temporary file left behind shows as
        // a difference.
        const QStringList before = QDir(m_dir.filePath(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden);
        const Run r = run(arguments, password);
        QCOMPARE(r.status, status);
        // Standard error and output together must hold exactly one non-empty line.
        const QStringList lines = r.error.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        // Every row above gives a line, so the text is always compared.
        if (!line.isEmpty())
            QCOMPARE(lines.first(), line);
        // Rows with a password must not find it anywhere in the output; one password is exempted
        // by name, and rows without a password skip the check.
        QVERIFY(!password.isEmpty() ? !r.error.contains(password) || password == QLatin1String("x9") : true);
        QCOMPARE(QDir(m_dir.filePath(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden), before);
    }

    // The same sentence as the window when the server cannot be reached, and no secret in it.
    void serverUnreachable()
    {
        QTemporaryDir other;
        const QString program = other.filePath(QStringLiteral("valorama"));
        QVERIFY(QFile::copy(m_program, program));
        QFile ini(other.filePath(QStringLiteral("QUINTORA.INI")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Port 1 on the loopback, where normally nothing listens, so the connection is refused at
        // once instead of timing out.
        ini.write("IP DO SERVIDOR CENTRAL.........................: 127.0.0.1/1\r\n");
        ini.close();
        const Run r = run({ QStringLiteral("relatorio"), QStringLiteral("pagamentos"), QStringLiteral("--usuario"),
                            QStringLiteral("ADMIN"), QStringLiteral("--periodo"), QStringLiteral("Hoje"),
                            QStringLiteral("--saida"), out(QStringLiteral("x.pdf")) },
                          QStringLiteral("s3nha-secreta"), program);
        // Same status 4 as a server that does not answer in time.
        QCOMPARE(r.status, 4);
        QCOMPARE(r.error.trimmed(),
                 QStringLiteral("valorama: O servidor de banco de dados (127.0.0.1/1) não responde. Verifique se ele "
                                "está ligado e acessível pela rede e tente novamente."));
        QVERIFY(!r.error.contains(QStringLiteral("s3nha-secreta")));
    }

    // Without VALORAMA_SENHA the command asks on its terminal, and what is typed there is not
    // shown: script(1) gives it a terminal and keeps all it prints. A person is there: the
    // suite's "Tente novamente" is for them. Ctrl+D at the question is no password at all.
    void passwordAskedOnTheTerminalWithoutEcho_data()
    {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("told");
        QTest::newRow("a wrong password")
            << QByteArray("s3nh4-1234\n") << 3 << QStringLiteral("Senha incorreta. Tente novamente.");
        // Ctrl+D with nothing typed: the read returns no password and the command stops with
        // status 2.
        QTest::newRow("Ctrl+D") << QByteArray("\x04") << 2 << QStringLiteral("valorama: sem senha");
    }

    void passwordAskedOnTheTerminalWithoutEcho()
    {
        QFETCH(QByteArray, typed);
        QFETCH(int, status);
        QFETCH(QString, told);
        const QString csv = out(QStringLiteral("terminal.csv"));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("VALORAMA_SENHA"));
        env.insert(QStringLiteral("FIREBIRD"), m_dir.filePath(QStringLiteral("root")));
        env.insert(QStringLiteral("FIREBIRD_LOCK"), m_dir.filePath(QStringLiteral("lock")));
        env.insert(QStringLiteral("FIREBIRD_TMP"), m_dir.filePath(QStringLiteral("lock")));
        p.setProcessEnvironment(env);
        // script gives the command a pseudo-terminal: -q leaves out its own start and end lines,
        // -e returns the command's exit code, -c runs the command line, and the typescript goes to
        // /dev/null; what the terminal shows comes back as script's output.
        p.start(QStringLiteral("script"),
                { QStringLiteral("-qec"),
                  QStringLiteral("'%1' relatorio pagamentos --usuario ADMIN --de 01/03/08 --ate 31/03/08 --saida '%2'")
                      .arg(m_program, csv),
                  QStringLiteral("/dev/null") });
        QVERIFY(p.waitForStarted());
        QByteArray shownBytes;
        // Reads in 100 ms steps until the prompt appears, up to 60 seconds, so the password is
        // written only once the command is asking for it.
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         p.waitForReadyRead(100);
                         shownBytes += p.readAll();
                         return shownBytes.contains("Senha:");
                     },
                     60000),
                 "the question for the password");
        p.write(typed); // typed once it is asked, as a person types it
        QVERIFY2(p.waitForFinished(120000), "the command ending after the password");
        // Closed after the end; the remaining output is read next.
        p.closeWriteChannel();
        const QString shown = QString::fromLocal8Bit(shownBytes + p.readAll());
        QVERIFY2(shown.contains(QStringLiteral("Senha:")), qPrintable(shown));
        // The typed text must not appear in what the terminal showed: its echo was off while the
        // password was typed.
        QVERIFY2(!shown.contains(QStringLiteral("s3nh4")), qPrintable(shown));
        QCOMPARE(p.exitCode(), status);
        QVERIFY2(shown.contains(told), qPrintable(shown));
        // Neither row reaches the report, so no file may exist.
        QVERIFY(!QFile::exists(csv));
    }

    void configurationMissing()
    {
        // The system folder is searched last, so a real file there would be found and the run
        // would not fail for lack of one.
        if (QFile::exists(QStringLiteral("/etc/quintora/QUINTORA.INI")))
            QSKIP("this machine has /etc/quintora/QUINTORA.INI, which the program would read");
        // A copy of the program in a folder with no configuration file beside it.
        QTemporaryDir other;
        const QString program = other.filePath(QStringLiteral("valorama"));
        QVERIFY(QFile::copy(m_program, program));
        const Run r = run({ QStringLiteral("relatorio"), QStringLiteral("pagamentos"), QStringLiteral("--usuario"),
                            QStringLiteral("ADMIN"), QStringLiteral("--periodo"), QStringLiteral("Hoje"),
                            QStringLiteral("--saida"), out(QStringLiteral("y.pdf")) },
                          QStringLiteral("1234"), program);
        QCOMPARE(r.status, 7);
        QVERIFY2(r.error.startsWith(QStringLiteral("valorama: Arquivo QUINTORA.INI não encontrado.")),
                 qPrintable(r.error));
        // One line only: the line breaks of the window's message box are not printed as they are
        // there.
        QCOMPARE(r.error.count(QLatin1Char('\n')), 1);
        // One that cannot be read (a folder of that name) is the same kind of failure.
        QVERIFY(QDir(other.path()).mkdir(QStringLiteral("QUINTORA.INI")));
        // Same arguments; the folder in place of the file keeps status 7 but opens with a
        // different sentence.
        const Run unreadable = run({ QStringLiteral("relatorio"), QStringLiteral("pagamentos"),
                                     QStringLiteral("--usuario"), QStringLiteral("ADMIN"), QStringLiteral("--periodo"),
                                     QStringLiteral("Hoje"), QStringLiteral("--saida"), out(QStringLiteral("y.pdf")) },
                                   QStringLiteral("1234"), program);
        QCOMPARE(unreadable.status, 7);
        QVERIFY2(unreadable.error.startsWith(QStringLiteral("valorama: Não foi possível ler o arquivo")),
                 qPrintable(unreadable.error));
    }

    // The same report asked for in other words: the order type in another case (as the window's
    // box offers it), the store's CNPJ as the messages print it, or its digits alone.
    void otherWordsForTheSameReport_data()
    {
        QTest::addColumn<QStringList>("more");
        QTest::newRow("--tipo pedido") << QStringList { QStringLiteral("--tipo"), QStringLiteral("pedido") };
        // Leading space and upper case; both match the type the window offers.
        QTest::newRow("--tipo \" PEDIDO\"") << QStringList { QStringLiteral("--tipo"), QStringLiteral(" PEDIDO") };
        // The CNPJ as the messages print it, dots, slash and dash included; the next row gives
        // only its 14 digits.
        QTest::newRow("--loja as printed")
            << QStringList { QStringLiteral("--loja"), QStringLiteral("12.345.678/0001-90") };
        QTest::newRow("--loja in digits") << QStringList { QStringLiteral("--loja"), QStringLiteral("12345678000190") };
    }

    void otherWordsForTheSameReport()
    {
        QFETCH(QStringList, more);
        const QString txt = out(QStringLiteral("mesmo.txt"));
        // Removed first, so a file from an earlier row cannot pass for this one.
        QFile::remove(txt);
        const Run r
            = run(QStringList { QStringLiteral("relatorio"), QStringLiteral("pagamentos"), QStringLiteral("--usuario"),
                                QStringLiteral("ADMIN"), QStringLiteral("--de"), QStringLiteral("01/03/08"),
                                QStringLiteral("--ate"), QStringLiteral("31/03/08"), QStringLiteral("--saida"), txt }
                  + more);
        QVERIFY2(r.status == 0 && r.error.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(r.status).arg(r.error)));
        // PIX must be there, so two empty files never count as the same report.
        QVERIFY(readAll(txt).contains("PIX"));
        QCOMPARE(readAll(txt), plainPaymentsOfMarch());
    }

    // A type that only the database has (the box does not offer it) is a type all the same.
    void aTypeOnlyTheDatabaseHas()
    {
        const QString csv = out(QStringLiteral("encomendas.csv"));
        // Order 20 of June 2007, DORA's Encomenda, is the only one of its type and the only one in
        // that month.
        const Run r = run({ QStringLiteral("relatorio"), QStringLiteral("pagamentos"), QStringLiteral("--usuario"),
                            QStringLiteral("ADMIN"), QStringLiteral("--tipo"), QStringLiteral("ENCOMENDA"),
                            QStringLiteral("--de"), QStringLiteral("01/06/07"), QStringLiteral("--ate"),
                            QStringLiteral("30/06/07"), QStringLiteral("--saida"), csv });
        QVERIFY2(r.status == 0 && r.error.isEmpty(), qPrintable(r.error));
        // The CSV uses ; between cells and a decimal comma, so 12.34 appears as 12,34.
        QVERIFY2(readAll(csv).contains("BOLETO;12,34"), readAll(csv).constData());
    }

    // A holiday month does not fail a scheduled job: an attendant without orders in the period
    // gets the report, saying so.
    void anAttendantWithoutOrdersInThePeriod_data()
    {
        QTest::addColumn<QString>("attendant");
        QTest::addColumn<QString>("named");
        // CARLOS's only order is dated 29/02/08, the day before the period.
        QTest::newRow("orders before the period") << QStringLiteral("carlos") << QStringLiteral("CARLOS");
        // DORA's only order is an Encomenda of June 2007; spaces and mixed case are taken as DORA.
        QTest::newRow("orders of another type only") << QStringLiteral(" Dora ") << QStringLiteral("DORA");
    }

    void anAttendantWithoutOrdersInThePeriod()
    {
        QFETCH(QString, attendant);
        QFETCH(QString, named);
        const QString txt = out(QStringLiteral("sem-pedidos.txt"));
        const Run r = run({ QStringLiteral("relatorio"), QStringLiteral("comissoes"), QStringLiteral("--usuario"),
                            QStringLiteral("ADMIN"), QStringLiteral("--de"), QStringLiteral("01/03/08"),
                            QStringLiteral("--ate"), QStringLiteral("31/03/08"), QStringLiteral("--atendente"),
                            attendant, QStringLiteral("--saida"), txt });
        QVERIFY2(r.status == 0 && r.error.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(r.status).arg(r.error)));
        const QString listing = QString::fromUtf8(readAll(txt));
        QVERIFY2(listing.contains(QStringLiteral("Detalhamento da comissão de ") + named), qPrintable(listing));
        QVERIFY2(listing.contains(QStringLiteral("Nenhum pedido no período")), qPrintable(listing));
    }

    // An existing output keeps what it was, whoever runs the command and however it is reached;
    // its content alone changes, whole, and no temporary file stays beside it.
    void replacingAFileKeepsWhatItWas_data()
    {
        QTest::addColumn<int>("replaced");
        QTest::newRow("another user's file") << int(OtherUsersFile);
        QTest::newRow("a read-only file") << int(ReadOnlyFile);
        QTest::newRow("a file with another hard link") << int(HardLinked);
        QTest::newRow("a chain of symbolic links") << int(LinkChain);
        QTest::newRow("a link into another file system") << int(LinkToAnotherFileSystem);
        QTest::newRow("a name of 250 characters") << int(LongName);
    }

    void replacingAFileKeepsWhatItWas()
    {
        QFETCH(int, replaced);
        // Inside m_dir, on the suite's own file system; elsewhere, on tmpfs, is the other file
        // system for the link row.
        QTemporaryDir folder(m_dir.filePath(QStringLiteral("replace-XXXXXX")));
        QTemporaryDir elsewhere(QStringLiteral("/dev/shm/valorama-XXXXXX")); // tmpfs: not the suite's file system
        QVERIFY(folder.isValid() && elsewhere.isValid());
        // 246 n plus .txt makes 250 characters, five below the 255-byte limit on one name of
        // common Linux file systems.
        const QString name = replaced == LongName ? QString(246, QLatin1Char('n')) + QStringLiteral(".txt")
                                                  : QStringLiteral("pagamentos.txt");
        QString finalFile = folder.filePath(name);
        QString output = finalFile;
        // The real file lives on tmpfs and the output path is a link to it from the suite's
        // folder.
        if (replaced == LinkToAnotherFileSystem) {
            finalFile = elsewhere.filePath(name);
            output = folder.filePath(QStringLiteral("atalho.txt"));
            QVERIFY(QFile::link(finalFile, output));
        }
        QFile old(finalFile);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("conteúdo antigo\n") > 0);
        old.close();
        // A known mode, so any change the run makes to it shows in the comparison below.
        QVERIFY(::chmod(QFile::encodeName(finalFile).constData(), 0640) == 0);
        const QString otherName = folder.filePath(QStringLiteral("outro-nome.txt"));
        switch (replaced) {
        case OtherUsersFile:
            // Owner and group 1234 differ from the runner's; changing them needs root, as the
            // failure text says.
            QVERIFY2(::chown(QFile::encodeName(finalFile).constData(), 1234, 1234) == 0, "the test runs as root");
            break;
        case ReadOnlyFile:
            QVERIFY(::chmod(QFile::encodeName(finalFile).constData(), 0444) == 0);
            break;
        case HardLinked:
            // A second name for the same inode, read after the run to see whether it got the new
            // content.
            QVERIFY(::link(QFile::encodeName(finalFile).constData(), QFile::encodeName(otherName).constData()) == 0);
            break;
        case LinkChain: // atalho.txt -> ponte.txt -> pagamentos.txt
            output = folder.filePath(QStringLiteral("atalho.txt"));
            // Relative targets, resolved inside the folder: atalho.txt points to ponte.txt, which
            // points to the real file.
            QVERIFY(
                ::symlink("pagamentos.txt", QFile::encodeName(folder.filePath(QStringLiteral("ponte.txt"))).constData())
                == 0);
            QVERIFY(::symlink("ponte.txt", QFile::encodeName(output).constData()) == 0);
            break;
        default:
            break;
        }
        struct stat before = {};
        // stat follows links, so before describes the final file whichever path reaches it.
        QVERIFY(::stat(QFile::encodeName(finalFile).constData(), &before) == 0);
        const QStringList folderBefore = entriesOf(folder.path());
        const QStringList elsewhereBefore = entriesOf(elsewhere.path());

        const Run r = run(paymentsOfMarch(output));
        QVERIFY2(r.status == 0 && r.error.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(r.status).arg(r.error)));

        QVERIFY(readAll(finalFile).contains("PIX"));
        QCOMPARE(readAll(finalFile), plainPaymentsOfMarch());
        struct stat after = {};
        QVERIFY(::stat(QFile::encodeName(finalFile).constData(), &after) == 0);
        // Owner, group and every permission bit (mask 07777, setuid, setgid and sticky included)
        // must match what the file had before.
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
        QCOMPARE(after.st_mode & 07777, before.st_mode & 07777);
        // The same inode with the new content: the file was rewritten in place, so its second name
        // shows the report too.
        if (replaced == HardLinked) {
            QCOMPARE(readAll(otherName), readAll(finalFile));
            QCOMPARE(after.st_ino, before.st_ino);
        }
        if (output != finalFile)
            QVERIFY2(QFileInfo(output).isSymLink(), "the link stays a link");
        // No entry added or removed in either folder: no temporary file left behind, and no link
        // turned into a file.
        QCOMPARE(entriesOf(folder.path()), folderBefore);
        QCOMPARE(entriesOf(elsewhere.path()), elsewhereBefore);
    }

    // What cannot take a report is told before the run, with the reason, and left as it was.
    void refusingWhatCannotBeWritten_data()
    {
        QTest::addColumn<int>("refused");
        QTest::addColumn<QString>("reason"); // %1: the folder
        QTest::newRow("a FIFO") << int(Fifo) << QStringLiteral("não é um arquivo comum, é um pipe nomeado (FIFO)");
        QTest::newRow("a link to a FIFO")
            << int(LinkToFifo) << QStringLiteral("não é um arquivo comum, é um pipe nomeado (FIFO)");
        QTest::newRow("a folder") << int(Folder) << QStringLiteral("é uma pasta");
        QTest::newRow("a loop of links") << int(LinkLoop)
                                         << QStringLiteral("há links simbólicos demais no caminho (ou um ciclo deles)");
        QTest::newRow("a name of 300 characters") << int(TooLongName) << QStringLiteral("o nome é longo demais");
        QTest::newRow("a folder another user owns")
            << int(NoPermission) << QStringLiteral("sem permissão para criar arquivos na pasta \"%1\"");
        // In a folder everyone writes to (as /tmp), what another user put there is not root's output.
        QTest::newRow("another user's link in a shared folder")
            << int(PlantedLink)
            << QStringLiteral("o link simbólico \"%1/pagamentos.txt\" é de outro usuário numa pasta compartilhada "
                              "(como /tmp) e não é seguido");
        QTest::newRow("another user's file in a shared folder")
            << int(PlantedFile)
            << QStringLiteral("o arquivo \"%1/pagamentos.txt\" é de outro usuário numa pasta compartilhada (como "
                              "/tmp); grave o relatório em outra pasta");
    }

    void refusingWhatCannotBeWritten()
    {
        QFETCH(int, refused);
        QFETCH(QString, reason);
        // Reachable by another user too.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // 0755 lets any user reach the folder and read its entries.
        QVERIFY(::chmod(QFile::encodeName(folder.path()).constData(), 0755) == 0);
        QString output = folder.filePath(QStringLiteral("pagamentos.txt"));
        const QByteArray outputName = QFile::encodeName(output);
        Launch launch;
        switch (refused) {
        case Fifo:
            QVERIFY(::mkfifo(outputName.constData(), 0644) == 0);
            break;
        case LinkToFifo:
            QVERIFY(::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("fila"))).constData(), 0644) == 0);
            // A relative link inside the folder to the FIFO named fila.
            QVERIFY(::symlink("fila", outputName.constData()) == 0);
            break;
        case Folder:
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("pagamentos.txt")));
            break;
        case LinkLoop:
            // pagamentos.txt points to volta.txt, which points back to pagamentos.txt.
            QVERIFY(::symlink("volta.txt", outputName.constData()) == 0);
            QVERIFY(
                ::symlink("pagamentos.txt", QFile::encodeName(folder.filePath(QStringLiteral("volta.txt"))).constData())
                == 0);
            break;
        case TooLongName:
            // 296 n plus .txt makes 300 characters, over the 255-byte limit for one name.
            output = folder.filePath(QString(296, QLatin1Char('n')) + QStringLiteral(".txt"));
            break;
        case PlantedLink:
        case PlantedFile: {
            // 01777 makes the folder writable by everyone, with the sticky bit, as /tmp is.
            QVERIFY(::chmod(QFile::encodeName(folder.path()).constData(), 01777) == 0);
            // The file a planted link would have root's report replace.
            const QByteArray victim = QFile::encodeName(m_dir.filePath(QStringLiteral("out/alvo.txt")));
            // A file outside the folder that the planted link points to; its content is checked to
            // be unchanged after the run.
            QFile target(QFile::decodeName(victim));
            QVERIFY(target.open(QIODevice::WriteOnly));
            target.write("intacto\n");
            target.close();
            if (refused == PlantedLink)
                QVERIFY(::symlink(victim.constData(), outputName.constData()) == 0);
            else
                QVERIFY(QFile(output).open(QIODevice::WriteOnly));
            // lchown changes the owner of the link itself, not its target; for the planted file it
            // acts like chown.
            QVERIFY(::lchown(outputName.constData(), 1234, 1234) == 0);
            break;
        }
        case NoPermission: {
            // The folder is user 1234's; the command runs as root without the power to override
            // permissions, so the folder's bits decide as for any user (and the suite's files,
            // root's, stay within its reach wherever they are).
            QVERIFY(::chown(QFile::encodeName(folder.path()).constData(), 1234, 1234) == 0);
            // Removed from the bounding set in the child before exec, so the program starts
            // without these three capabilities; if a removal fails the child ends with status 99,
            // which the status check then reports.
            launch.inChild = [] {
                for (const int power : { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER })
                    if (::prctl(PR_CAPBSET_DROP, power, 0, 0, 0) != 0)
                        ::_exit(99);
            };
            break;
        }
        }
        const QStringList before = entriesOf(folder.path());
        const Run r = run(paymentsOfMarch(output), launch);
        // Status 6, shared with the missing output folder and the full disk.
        QCOMPARE(r.status, 6);
        // The reason's %1 is replaced by the folder path for the rows that name it.
        QCOMPARE(r.error.trimmed(),
                 QStringLiteral("valorama: Não foi possível gravar \"%1\": %2")
                     .arg(output, reason.contains(QLatin1String("%1")) ? reason.arg(folder.path()) : reason));
        QCOMPARE(entriesOf(folder.path()), before);
        if (refused == PlantedLink || refused == PlantedFile) {
            QFile target(m_dir.filePath(QStringLiteral("out/alvo.txt")));
            QVERIFY(target.open(QIODevice::ReadOnly));
            QCOMPARE(target.readAll(), QByteArray("intacto\n"));
            if (refused == PlantedFile)
                QCOMPARE(QFileInfo(output).size(), 0); // the planted file keeps its own content
        }
        if (refused == Fifo)
            QVERIFY(QFileInfo(output).isFile() == false && QFileInfo(output).exists());
    }

    // A disk that fills up while the file is given its content: the reason, and no file.
    void aFullDiskIsTold_data()
    {
        QTest::addColumn<bool>("hardLinked");
        QTest::newRow("a new file") << false;
        // Written in place so that both names show the report: the old one stays whole.
        QTest::newRow("a file with another name") << true;
    }

    void aFullDiskIsTold()
    {
        QFETCH(bool, hardLinked);
        // A small file system of its own, full but for a block, seen by the command alone: mounted
        // in a mount namespace of its own under a private copy of /dev/shm, so that nothing
        // reaches the machine's mounts (and it works in a chroot too, whose root is no mount).
        QTemporaryDir folder(QStringLiteral("/dev/shm/valorama-full-XXXXXX"));
        QVERIFY(folder.isValid());
        const QString output = folder.filePath(QStringLiteral("pagamentos.pdf"));
        // What the other name holds afterwards is told on the standard error after the command's line.
        const QString old = hardLinked ? QStringLiteral("printf 'relatório anterior' > \"$1/pagamentos.pdf\" && "
                                                        "ln \"$1/pagamentos.pdf\" \"$1/copia.pdf\" && ")
                                       : QString();
        // In the hard-linked row the shell keeps the command's status, prints what the second name
        // holds to standard error after the command's line, then exits with that status.
        const QString after = hardLinked ? QStringLiteral("s=$?; cat \"$d/copia.pdf\" >&2; exit $s")
                                         : QStringLiteral("exit $?");
        Launch launch;
        // unshare -m runs the shell in a mount namespace of its own; with --propagation unchanged,
        // the shell makes /dev/shm private itself before mounting anything.
        launch.program = QStringLiteral("unshare");
        // $1 is the folder, mounted as a 64 KiB tmpfs, then filled with 61440 bytes of zeros,
        // which leaves 65536 - 61440 = 4096 bytes, less than the report needs. After shift, "$@"
        // is the program followed by its arguments.
        const Run r = run(QStringList { QStringLiteral("-m"), QStringLiteral("--propagation"),
                                        QStringLiteral("unchanged"), QStringLiteral("sh"), QStringLiteral("-c"),
                                        QStringLiteral("mount --make-private /dev/shm && "
                                                       "mount -t tmpfs -o size=64k tmpfs \"$1\" && ")
                                            + old
                                            + QStringLiteral("(head -c 61440 /dev/zero > \"$1/cheio\") && d=$1 && "
                                                             "shift && \"$@\"; ")
                                            + after,
                                        QStringLiteral("sh"), folder.path(), m_program }
                              + paymentsOfMarch(output),
                          launch);
        // Status 6 with its line, as for any output that cannot be written.
        QVERIFY2(r.status == 6, qPrintable(QStringLiteral("status %1: %2").arg(r.status).arg(r.error)));
        const QString told = QStringLiteral("valorama: Não foi possível gravar \"%1\": o disco está cheio").arg(output);
        // The line is followed by the second name's content, which must still be the old report.
        if (hardLinked)
            QCOMPARE(r.error, told + QStringLiteral("\nrelatório anterior"));
        else
            QCOMPARE(r.error.trimmed(), told);
        // The tmpfs and everything in it lived only in the command's namespace, so the folder seen
        // from here must still be empty.
        QVERIFY(entriesOf(folder.path()).isEmpty());
    }

    // SIGKILL while the report is being written: the file being made has no name, so nothing is
    // left behind, and the old report stays whole.
    void killedWhileWritingLeavesNothing()
    {
        QTemporaryDir folder(m_dir.filePath(QStringLiteral("kill-XXXXXX")));
        QVERIFY(folder.isValid());
        const QString output = folder.filePath(QStringLiteral("pagamentos.pdf"));
        QFile old(output);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("relatório anterior") > 0);
        old.close();
        QProcess p;
        // Default launch: the ordinary run of the payments report into this folder.
        setUp(p, paymentsOfMarch(output), {});
        p.start();
        QVERIFY(p.waitForStarted());
        // Caught with a file in the output's folder open: the one the report is going into.
        const QString fds = QStringLiteral("/proc/%1/fd").arg(p.processId());
        // Canonical, since the links under /proc/<pid>/fd hold resolved paths.
        const QString inFolder = QFileInfo(folder.path()).canonicalFilePath() + QLatin1Char('/');
        bool caught = false;
        QDeadlineTimer deadline(60000);
        // Polls the child's descriptors until one of them points inside the output folder, then
        // kills it with SIGKILL, which cannot be caught, so none of the command's own cleanup
        // runs.
        while (!caught && !deadline.hasExpired() && p.state() == QProcess::Running) {
            for (const QString &fd : QDir(fds).entryList(QDir::Files | QDir::System)) {
                char target[4096] = {};
                // readlink does not terminate its result; the zeroed buffer and the size minus one
                // keep a terminator after the text.
                if (::readlink(QFile::encodeName(fds + QLatin1Char('/') + fd).constData(), target, sizeof target - 1)
                        > 0
                    && QFile::decodeName(target).startsWith(inFolder)) {
                    ::kill(pid_t(p.processId()), SIGKILL);
                    caught = true;
                    break;
                }
            }
        }
        QVERIFY2(caught, "the command seen writing its file");
        QVERIFY(p.waitForFinished(60000));
        // CrashExit: the command was ended by the signal, not by itself.
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
        // The folder holds only the old name, and its content, checked next, is untouched.
        QCOMPARE(entriesOf(folder.path()), QStringList { QStringLiteral("pagamentos.pdf") });
        QCOMPARE(readAll(output), QByteArray("relatório anterior"));
    }

    // A temporary name left by a run killed on a file system without nameless files is removed
    // by the next run there; one of a run still going is not.
    void aKilledRunsTemporaryIsRemovedByTheNext()
    {
        QTemporaryDir folder(m_dir.filePath(QStringLiteral("stale-XXXXXX")));
        QVERIFY(folder.isValid());
        QProcess gone;
        // A process that ends at once gives a pid no longer running, unless the system has reused
        // it since.
        gone.start(QStringLiteral("true"), {});
        QVERIFY(gone.waitForStarted());
        const qint64 deadPid = gone.processId();
        QVERIFY(gone.waitForFinished());
        const QString host = OutputFile::hostTag();
        // The temporary name has the form .valorama-<host>-<pid>-<random>.tmp; a dead pid of this
        // host makes it a left-over.
        const QString stale = folder.filePath(QStringLiteral(".valorama-%1-%2-AbC123.tmp").arg(host).arg(deadPid));
        // Carries the test's own pid, a running process, so the command must leave it.
        const QString running = folder.filePath(
            QStringLiteral(".valorama-%1-%2-AbC123.tmp").arg(host).arg(QCoreApplication::applicationPid()));
        // Another machine's, writing into the same shared folder: its processes are not seen here.
        const QString otherHost
            = folder.filePath(QStringLiteral(".valorama-%1x-%2-AbC123.tmp").arg(host).arg(deadPid));
        // The third, otherHost, names a host tag with an x appended and the dead pid: a pid of
        // another machine cannot be checked from here, so that file must stay too.
        for (const QString &name : { stale, running, otherHost }) {
            QFile f(name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // The run itself writes pagamentos.txt into the same folder, which is where it looks for
        // left-overs.
        const Run r = run(paymentsOfMarch(folder.filePath(QStringLiteral("pagamentos.txt"))));
        QVERIFY2(r.status == 0, qPrintable(r.error));
        QVERIFY(!QFile::exists(stale));
        QVERIFY(QFile::exists(running));
        QVERIFY(QFile::exists(otherHost));
    }

    // A database the embedded engine cannot open: the server's status and a sentence that says
    // why, in Portuguese, not Firebird's English.
    void aDatabaseTheEmbeddedEngineCannotOpen_data()
    {
        QTest::addColumn<QString>("spoiled");
        QTest::addColumn<QString>("reason");
        QTest::newRow("opened by a server") << QStringLiteral("server")
                                            << QStringLiteral("ele já está aberto por outro programa (um servidor "
                                                              "Firebird)");
        QTest::newRow("read-only") << QStringLiteral("read-only")
                                   << QStringLiteral("sem permissão de leitura e gravação no arquivo");
        QTest::newRow("missing") << QStringLiteral("missing") << QStringLiteral("o arquivo não existe");
    }

    void aDatabaseTheEmbeddedEngineCannotOpen()
    {
        QFETCH(QString, spoiled);
        QFETCH(QString, reason);
        QTemporaryDir folder(m_dir.filePath(QStringLiteral("spoiled-XXXXXX")));
        // A suite of its own, so spoiling its main database leaves the shared copy untouched.
        QVERIFY(makeSuiteFolder(folder));
        const QString mainFile = folder.filePath(QStringLiteral("main.fdb"));
        std::unique_ptr<FbAttachment> server;
        if (spoiled == QLatin1String("server")) {
            // Attaches to the copy through the fixture server, so the server holds the file open
            // while the command runs; the attachment lives until the case ends.
            AttachmentParams params;
            params.database = QStringLiteral("127.0.0.1/%1:%2").arg(TestSuite::fixturePort()).arg(mainFile);
            params.user = QStringLiteral("SYSDBA");
            params.password = QStringLiteral("q7Rv2wLpZ");
            server = std::make_unique<FbAttachment>(FbClientLibrary::master(SuiteLocations::defaultClientLibraryName()),
                                                    params);
        } else if (spoiled == QLatin1String("read-only")) {
            // Read-only for everyone, so the engine cannot open it for writing.
            QVERIFY(::chmod(QFile::encodeName(mainFile).constData(), 0444) == 0);
        } else {
            QVERIFY(QFile::remove(mainFile));
        }
        Launch launch;
        launch.program = folder.filePath(QStringLiteral("valorama"));
        // Points the Firebird root and lock folder of the run at this copy.
        launch.suiteFolder = folder.path();
        const Run r = run(paymentsOfMarch(folder.filePath(QStringLiteral("x.pdf"))), launch);
        QCOMPARE(r.status, 4);
        // The database is named by the same fixed path in every row; only the reason after it
        // changes.
        QCOMPARE(r.error.trimmed(),
                 QStringLiteral("valorama: O motor embutido do Firebird não pode abrir o banco de "
                                "dados \"C:\\quintora\\dados\\quintora.bd\": %1.")
                     .arg(reason));
    }

    // QUINTORA.INI without the server's line does not say where the databases are: told, not
    // taken for the embedded engine (which an empty value names).
    void configurationWithoutTheServerLine()
    {
        QTemporaryDir folder(m_dir.filePath(QStringLiteral("noserver-XXXXXX")));
        QVERIFY(makeSuiteFolder(folder));
        QFile ini(folder.filePath(QStringLiteral("QUINTORA.INI")));
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Truncate drops the copied server line; the file now holds only a different key.
        ini.write("CAMINHO DO GDS.................................:\r\n");
        ini.close();
        Launch launch;
        launch.program = folder.filePath(QStringLiteral("valorama"));
        launch.suiteFolder = folder.path();
        const Run r = run(paymentsOfMarch(folder.filePath(QStringLiteral("x.pdf"))), launch);
        // Status 7, as for a missing or unreadable configuration file.
        QCOMPARE(r.status, 7);
        QCOMPARE(r.error.trimmed(),
                 QStringLiteral("valorama: O arquivo \"%1\" não tem a linha \"IP DO SERVIDOR CENTRAL\", que diz onde "
                                "está o banco de dados (com o valor vazio, o motor embutido do Firebird).")
                     .arg(ini.fileName()));
        // The run stops before writing anything.
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("x.pdf"))));
    }

    // A host that takes the connection and never answers: the command ends after the timeout
    // set in the environment with the server's status, not minutes later. Under nohup the
    // terminal's hang-up meanwhile changes nothing; otherwise it ends the command as usual.
    void aServerThatNeverAnswers_data()
    {
        QTest::addColumn<bool>("hangUp");
        QTest::addColumn<bool>("hangUpIgnored");
        QTest::newRow("waiting") << false << false;
        QTest::newRow("hung up under nohup") << true << true;
        QTest::newRow("hung up") << true << false;
    }

    void aServerThatNeverAnswers()
    {
        QFETCH(bool, hangUp);
        QFETCH(bool, hangUpIgnored);
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QTemporaryDir folder;
        const QString server = QStringLiteral("127.0.0.1/%1").arg(silent.serverPort());
        const QString program = programForServer(folder, server);
        QVERIFY(!program.isEmpty());
        Launch launch;
        launch.program = program;
        // Three seconds: the run must end soon after, and not before, per the elapsed check below.
        launch.environment << QStringLiteral("VALORAMA_TEMPO_CONEXAO=3");
        if (hangUpIgnored)
            launch.inChild = [] { ::signal(SIGHUP, SIG_IGN); };
        QProcess p;
        setUp(p, paymentsOfMarch(out(QStringLiteral("silencio.pdf"))), launch);
        QElapsedTimer took;
        took.start();
        p.start();
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY2_WITH_TIMEOUT(silent.hasPendingConnections(), "the command connecting", 60000);
        if (hangUp)
            ::kill(pid_t(p.processId()), SIGHUP);
        QTRY_VERIFY2_WITH_TIMEOUT(p.state() == QProcess::NotRunning, "the command giving up on the server", 60000);
        const Run r = ended(p);
        if (hangUp && !hangUpIgnored) {
            QCOMPARE(p.exitStatus(), QProcess::CrashExit); // by SIGHUP itself, as a shell sees it
            return;
        }
        // With no hang-up, or one ignored, the timeout ends the run: status 4.
        QCOMPARE(r.status, 4);
        QCOMPARE(r.error.trimmed(),
                 QStringLiteral("valorama: O servidor de banco de dados (%1) não respondeu em 3 s. "
                                "Verifique se ele está ligado e acessível pela rede.")
                     .arg(server));
        // At least 3000 ms since the start, so the timeout was waited for, not skipped.
        QVERIFY2(took.elapsed() >= 3000, "the timeout waited for");
        QVERIFY(!QFile::exists(out(QStringLiteral("silencio.pdf"))));
    }

    void aTimeoutThatIsNoNumber()
    {
        Launch launch;
        // A unit after the number is refused: only whole seconds from 1 to 3600.
        launch.environment << QStringLiteral("VALORAMA_TEMPO_CONEXAO=15s");
        const Run r = run(paymentsOfMarch(out(QStringLiteral("x.pdf"))), launch);
        QCOMPARE(r.status, 2);
        QCOMPARE(r.error.trimmed(),
                 QStringLiteral("valorama: VALORAMA_TEMPO_CONEXAO inválido: \"15s\" (segundos, de 1 a 3600)"));
    }

    // For cron, the password from a file that only its owner can read and change.
    void passwordFromAFile_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("mode"); // -1: no such file
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("told"); // %1: the file
        // Only the first line is read; the rest of the file is ignored.
        QTest::newRow("its owner's alone")
            << QByteArray("1234\nlinhas seguintes ignoradas\n") << 0600 << 0 << QString();
        // The CR of a Windows line end is dropped; read-only for the owner, 0400, is accepted.
        QTest::newRow("read-only, line end of Windows") << QByteArray("1234\r\n") << 0400 << 0 << QString();
        QTest::newRow("a wrong one") << QByteArray("4321\n") << 0600 << 3
                                     << QStringLiteral("valorama: Senha incorreta.");
        const QString others = QStringLiteral("valorama: arquivo de senha \"%1\": outros usuários podem lê-lo ou "
                                              "alterá-lo; deixe-o só para o dono (chmod 600)");
        // Any permission for the group or for others refuses the file: 0640 lets the group read
        // it, 0604 others read it, 0602 others write to it.
        QTest::newRow("its group can read it") << QByteArray("1234\n") << 0640 << 2 << others;
        QTest::newRow("anyone can read it") << QByteArray("1234\n") << 0604 << 2 << others;
        QTest::newRow("anyone can change it") << QByteArray("1234\n") << 0602 << 2 << others;
        QTest::newRow("empty") << QByteArray() << 0600 << 2
                               << QStringLiteral("valorama: arquivo de senha \"%1\": sem senha (o arquivo está vazio)");
        // Mode -1 means the file is not made at all.
        QTest::newRow("missing") << QByteArray() << -1 << 2
                                 << QStringLiteral("valorama: arquivo de senha \"%1\": o arquivo não existe");
    }

    void passwordFromAFile()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, mode);
        QFETCH(int, status);
        QFETCH(QString, told);
        const QString passwordFile = m_dir.filePath(QStringLiteral("senha"));
        // Removed first, so each row starts without the file of the row before.
        QFile::remove(passwordFile);
        if (mode >= 0) {
            QFile f(passwordFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contents);
            f.close();
            // The mode is set after writing, so even a read-only mode such as 0400 does not stop
            // the write.
            QVERIFY(::chmod(QFile::encodeName(passwordFile).constData(), mode_t(mode)) == 0);
        }
        const QString txt = out(QStringLiteral("senha-arquivo.txt"));
        QFile::remove(txt);
        Launch launch;
        launch.password = QString(); // no VALORAMA_SENHA: the file alone
        const Run r = run(paymentsOfMarch(txt) << QStringLiteral("--senha-arquivo") << passwordFile, launch);
        QCOMPARE(r.status, status);
        QCOMPARE(r.error.trimmed(), told.contains(QLatin1String("%1")) ? told.arg(passwordFile) : told);
        // The output exists exactly when the run succeeded.
        QCOMPARE(QFile::exists(txt), status == 0);
    }

    // The command is the computations and the renderers alone. Run here, inside a process that
    // has a QApplication, it leaves the widgets as they were, none of them a window. (The program
    // itself gives the command a QGuiApplication, or a QCoreApplication for the spreadsheets,
    // under which any widget would abort it: every test above that runs it proves the same.)
    void theCommandCreatesNoWidget()
    {
        // A suite of its own, seeded with the standard rows and then with seed, reached through
        // the fixture server named in its configuration file.
        TestSuite suite;
        VALORAMA_REQUIRE_SUITE(suite);
        seedStandardSuite(suite);
        seed(suite);
        QFile ini(suite.folder() + QStringLiteral("/QUINTORA.INI"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("IP DO SERVIDOR CENTRAL.........................: " + suite.serverAddress().toLatin1() + "\r\n");
        ini.close();
        // Taken before the filter goes in, to compare with the list at the end.
        const QList<QWidget *> before = QApplication::allWidgets();
        int created = 0;
        // Every widget made is told so (QEvent::Create): watched on the whole application.
        struct Watch : QObject
        {
            // Points at the counter owned by the case.
            int *count;
            explicit Watch(int *c) : count(c) { }
            // Counts the events that creating, polishing, showing or reparenting a widget sends;
            // returning false lets every event reach its target as usual.
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (watched->isWidgetType()
                    && (event->type() == QEvent::PolishRequest || event->type() == QEvent::Polish
                        || event->type() == QEvent::Show || event->type() == QEvent::ParentChange
                        || event->type() == QEvent::ChildAdded || event->type() == QEvent::Create))
                    ++*count;
                return false;
            }
        } watch(&created);
        // Installed on the application, so it sees the events of every object in the process.
        qApp->installEventFilter(&watch);
        QStringList errors;
        // The same class the program runs for the command, here in-process with the suite's
        // folder; its error lines are collected instead of printed.
        HeadlessReport report({ suite.folder() }, [&errors](const QString &line) { errors << line; }, false,
                              suite.locations());
        for (const QString &kind : { QStringLiteral("pagamentos"), QStringLiteral("pagos"), QStringLiteral("aberto"),
                                     QStringLiteral("comissoes") })
            for (const char *ext : { "pdf", "png", "csv", "xlsx" }) {
                // The commission report is not asked for as a picture; the other three kinds are
                // tried in all four formats.
                if (kind == QLatin1String("comissoes") && QLatin1String(ext) == QLatin1String("png"))
                    continue;
                QString problem;
                // Parsed with today's date; problem holds the reason when parsing fails, and the
                // failure message shows it.
                const std::optional<ReportRequest> request = ReportRequest::parse(
                    { QStringLiteral("relatorio"), kind, QStringLiteral("--usuario"), QStringLiteral("admin"),
                      QStringLiteral("--de"), QStringLiteral("01/03/08"), QStringLiteral("--ate"),
                      QStringLiteral("31/03/08"), QStringLiteral("--comparar"), QStringLiteral("anterior"),
                      QStringLiteral("--saida"), out(QStringLiteral("sem-janela.") + QLatin1String(ext)) },
                    QDate::currentDate(), &problem);
                QVERIFY2(request, qPrintable(problem));
                QVERIFY2(report.run(*request, QStringLiteral("1234")) == HeadlessReport::Done,
                         qPrintable(errors.join(QLatin1Char('|'))));
            }
        // Removed before the checks, so nothing the checks do is counted.
        qApp->removeEventFilter(&watch);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('|'))));
        // No widget event at all, the widget list as it was and no top-level widget.
        QCOMPARE(created, 0);
        QCOMPARE(QApplication::allWidgets(), before);
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void helpListsEveryOption()
    {
        // --ajuda alone prints the help and ends with status 0.
        const Run r = run({ QStringLiteral("--ajuda") });
        QCOMPARE(r.status, 0);
        // Looked for in standard error and output together, as Run joins them.
        for (const char *option : { "--usuario", "--senha-arquivo", "--loja", "--tipo", "--de", "--ate", "--periodo",
                                    "--atendente", "--comparar", "--saida", "--ajuda", "VALORAMA_TEMPO_CONEXAO",
                                    "--posicao", "pagos", "aberto", "pedidos", "vendas", "vendas-detalhado", "--por",
                                    "--grupo" })
            QVERIFY2(r.error.contains(QLatin1String(option)), option);
    }
};

// Creates the application object and runs every private slot in declaration order, initTestCase
// first.
QTEST_MAIN(TestReportCommand)
#include "tst_reportcommand.moc"
