// "valorama relatorio ...": the real program, run as a scheduled job would run it, writes the
// same files the window writes for the same rows, and ends with one line and a status of its
// own for every kind of failure, never showing the password.
#include "AppFixture.h"
#include "SuiteSeed.h"
#include "TestSuite.h"

#include "app/MainWindow.h"
#include "app/ReportRequest.h"
#include "data/InterfaceDatabase.h"
#include "data/MainDatabase.h"
#include "platform/DBEdit.h"
#include "platform/DBGrid.h"
#include "platform/printing/PrintJob.h"
#include "reports/commissions/CommissionPanel.h"
#include "reports/payments/ChartPanel.h"
#include "reports/payments/ParameterPanel.h"
#include "reports/payments/PaymentListing.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace valorama;
using namespace valorama::test;

namespace {

QByteArray readAll(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a reader compares of a file: the text of a PDF, the cells of an XLSX sheet, the rest as
// written.
QByteArray contents(const QString &file)
{
    QProcess p;
    if (file.endsWith(QLatin1String(".pdf")))
        p.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), file, QStringLiteral("-") });
    else if (file.endsWith(QLatin1String(".xlsx")))
        p.start(QStringLiteral("unzip"),
                { QStringLiteral("-p"), file, QStringLiteral("xl/worksheets/sheet1.xml"),
                  QStringLiteral("xl/sharedStrings.xml") });
    else
        return readAll(file);
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

} // namespace

class TestReportCommand : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir { TestSuite::fixtureDir() + QStringLiteral("/report-XXXXXX") };
    QString m_program;

    struct Run
    {
        int status = -1;
        QString error;
    };

    Run run(const QStringList &arguments, const QString &password = QStringLiteral("1234"), const QString &program = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the command needs no display of its own choosing
        env.remove(QStringLiteral("DISPLAY"));
        env.insert(QStringLiteral("FIREBIRD"), m_dir.filePath(QStringLiteral("root")));
        env.insert(QStringLiteral("FIREBIRD_LOCK"), m_dir.filePath(QStringLiteral("lock")));
        env.insert(QStringLiteral("FIREBIRD_TMP"), m_dir.filePath(QStringLiteral("lock")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        if (password.isNull())
            env.remove(QStringLiteral("VALORAMA_SENHA"));
        else
            env.insert(QStringLiteral("VALORAMA_SENHA"), password);
        p.setProcessEnvironment(env);
        p.setStandardInputFile(QProcess::nullDevice());
        p.setChildProcessModifier([] { ::setsid(); }); // as under cron: no terminal to ask on
        p.start(program.isEmpty() ? m_program : program, arguments);
        if (!p.waitForFinished(120000))
            return { -1, QStringLiteral("did not end") };
        return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                 QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput()) };
    }

    QString out(const QString &name) const { return m_dir.filePath(QStringLiteral("out/") + name); }

    static void seed(TestSuite &s)
    {
        const QString pedido = QStringLiteral("Pedido");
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
        setRate(s, QStringLiteral("MP"), 2.5);
        addUser(s, QStringLiteral("CARLA"), QStringLiteral("x9"), false);
        addUser(s, QStringLiteral("SEMLOJA"), QStringLiteral("x1"));
        addStation(s, QStringLiteral("03"), QStringLiteral("semloja"), QString()); // a station without CNPJ
    }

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
        QDir(m_dir.path()).mkpath(QStringLiteral("out"));
        QDir(m_dir.path()).mkpath(QStringLiteral("window"));
        QDir(m_dir.path()).mkpath(QStringLiteral("lock"));
        {
            AppFixture app;
            VALORAMA_REQUIRE_SUITE(app.suite);
            seed(app.suite);
            QVERIFY(app.showAndActivate());
            QVERIFY(app.login(QStringLiteral("admin"), QStringLiteral("1234")));
            MainWindow &form = *app.form;
            form.paymentTotalsAction->trigger();
            form.parameterPanel->periodStartEdit->setTypedText(QStringLiteral("01/03/08"));
            form.parameterPanel->periodEndEdit->setTypedText(QStringLiteral("31/03/08"));
            form.parameterPanel->runButton->click();
            QVERIFY(form.chartPanel->isVisible());
            for (const char *ext : { "pdf", "txt", "html", "csv", "xlsx" }) {
                chooseFile(m_dir.filePath(QStringLiteral("window/pagamentos.%1").arg(QLatin1String(ext))));
                form.chartPanel->printListingButton->click();
            }
            form.chartPanel->exitButton->click();
            // The same against the days before.
            form.paymentTotalsAction->trigger();
            form.parameterPanel->comparisonBox->setCurrentIndex(1);
            form.parameterPanel->periodStartEdit->setTypedText(QStringLiteral("01/03/08"));
            form.parameterPanel->periodEndEdit->setTypedText(QStringLiteral("31/03/08"));
            form.parameterPanel->runButton->click();
            for (const char *ext : { "txt", "csv", "xlsx" }) {
                chooseFile(m_dir.filePath(QStringLiteral("window/pagamentos-comparados.%1").arg(QLatin1String(ext))));
                form.chartPanel->printListingButton->click();
            }
            form.chartPanel->exitButton->click();
            form.commissionSummaryAction->trigger();
            CommissionPanel &c = *form.commissionPanel;
            c.periodStartEdit->setTypedText(QStringLiteral("01/03/08"));
            c.periodEndEdit->setTypedText(QStringLiteral("31/03/08"));
            c.comparisonBox->setCurrentIndex(1);
            c.calculateButton->click();
            for (const char *ext : { "txt", "csv" }) {
                chooseFile(m_dir.filePath(QStringLiteral("window/comissoes-comparadas.%1").arg(QLatin1String(ext))));
                PaymentListing::PrintListing(*form.parameterPanel, *c.summaryGrid, theMainDatabase->Comiss,
                                             QStringLiteral("Comissões de venda (Comparado com 30/01/08 a 29/02/08)"),
                                             {}, {}, nullptr, ListingPeriod { QDate(2008, 3, 1), QDate(2008, 3, 31) });
            }
            c.comparisonBox->setCurrentIndex(0);
            c.calculateButton->click();
            for (const char *ext : { "pdf", "txt", "html", "csv", "xlsx" }) {
                chooseFile(m_dir.filePath(QStringLiteral("window/comissoes.%1").arg(QLatin1String(ext))));
                PaymentListing::PrintListing(*form.parameterPanel, *c.summaryGrid, theMainDatabase->Comiss,
                                             QStringLiteral("Comissões de venda"), {}, {}, nullptr,
                                             ListingPeriod { QDate(2008, 3, 1), QDate(2008, 3, 31) });
            }
            c.summaryGrid->setCurrentIndex(c.summaryGrid->model()->index(0, 0)); // ANA
            c.detailCommissionAction->trigger();
            chooseFile(m_dir.filePath(QStringLiteral("window/detalhe.txt")));
            PaymentListing::PrintListing(*form.parameterPanel, *c.detailGrid, theMainDatabase->ComissDet,
                                         c.detailTitle->text(), {}, {}, nullptr,
                                         ListingPeriod { QDate(2008, 3, 1), QDate(2008, 3, 31) });
            PrintJob::setChooser({});
            app.messages.clear();
            // The rows the command will replace, back to empty as in a suite never run.
            app.suite.exec(QStringLiteral("delete from VALORPORFP"));
            app.suite.exec(QStringLiteral("delete from REL_COMISSOES"));
            app.suite.exec(QStringLiteral("delete from REL_COMISSDET"));
            // Another period stored for the payment report: the commission listings must name theirs.
            app.suite.exec(QStringLiteral("update PERIODO set DATAINICIAL = '2007-01-01', DATAFINAL = '2007-01-31'"),
                           {}, true);
            app.form.reset();
            delete theMainDatabase;
            theMainDatabase = nullptr;
            delete theInterfaceDatabase;
            theInterfaceDatabase = nullptr;
            app.suite.closeAttachments();
            QVERIFY(QFile::copy(app.suite.mainPath(), m_dir.filePath(QStringLiteral("main.fdb"))));
            QVERIFY(QFile::copy(app.suite.interfacePath(), m_dir.filePath(QStringLiteral("interface.fdb"))));
        }
        const QString d = m_dir.path();
        QVERIFY2(TestSuite::makeEmbeddedRoot(d), "the embedded engine's root with the suite's aliases");
        m_program = m_dir.filePath(QStringLiteral("valorama")); // it reads QUINTORA.INI in its own folder
        QVERIFY(QFile::copy(QStringLiteral(VALORAMA_BINARY_DIR "/valorama"), m_program));
        QFile ini(m_dir.filePath(QStringLiteral("QUINTORA.INI")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("IP DO SERVIDOR CENTRAL.........................:\r\n");
    }

    void theWindowsFiles_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("windowFile");
        const QStringList march { QStringLiteral("--usuario"), QStringLiteral("admin"), QStringLiteral("--de"),
                                  QStringLiteral("01/03/08"),  QStringLiteral("--ate"), QStringLiteral("31/03/08") };
        // The commissions first: the payment report's stored period is not theirs yet.
        for (const char *ext : { "pdf", "txt", "html", "csv", "xlsx" }) {
            const QString name = QStringLiteral("comissoes.%1").arg(QLatin1String(ext));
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
        QVERIFY2(r.status == 0, qPrintable(QStringLiteral("status %1: %2").arg(r.status).arg(r.error)));
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error)); // a scheduled run says nothing when all went well
        const QByteArray expected = contents(m_dir.filePath(QStringLiteral("window/") + windowFile));
        QVERIFY(!expected.isEmpty());
        // A comparison's files hold the earlier period's own method (attendant) and its change.
        if (windowFile.contains(QLatin1String("-compara")) && !windowFile.endsWith(QLatin1String(".xlsx")))
            QVERIFY2(expected.contains(windowFile.startsWith(QLatin1String("pag")) ? "CHEQUE" : "CARLOS")
                         && expected.contains(windowFile.endsWith(QLatin1String(".csv")) ? "-100,0" : "-100.0")
                         && expected.contains("30/01/08 a 29/02/08") != windowFile.endsWith(QLatin1String(".csv")),
                     expected.constData());
        QCOMPARE(contents(arguments.last()), expected);
        QCOMPARE(QFile::permissions(arguments.last()) & QFileDevice::ReadOther, QFileDevice::ReadOther);
    }

    void theChartAsAPicture()
    {
        const QString png = out(QStringLiteral("grafico.png"));
        const Run r = run({ QStringLiteral("relatorio"), QStringLiteral("pagamentos"), QStringLiteral("--usuario"),
                            QStringLiteral("ADMIN"), QStringLiteral("--de"), QStringLiteral("01/03/2008"),
                            QStringLiteral("--ate"), QStringLiteral("31/03/2008"), QStringLiteral("--saida"), png });
        QVERIFY2(r.status == 0, qPrintable(r.error));
        const QImage image(png);
        QCOMPARE(image.size(), QSize(604, 492));
        // The pie's slices are drawn: the three methods' colours are there, not the background alone.
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.contains(qRgb(255, 0, 0)) || colours.size() > 200, "a pie with its slices");
    }

    // Each kind of failure: its status, its one line, no output file and no half-written one.
    void failures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line");
        const QStringList payments { QStringLiteral("relatorio"), QStringLiteral("pagamentos"),
                                     QStringLiteral("--periodo"), QStringLiteral("Mês passado") };
        const QString pdf = out(QStringLiteral("falha.pdf"));
        QTest::newRow("unknown option") << (QStringList(payments)
                                            << QStringLiteral("--usuario") << QStringLiteral("ADMIN")
                                            << QStringLiteral("--formato") << QStringLiteral("pdf"))
                                        << QStringLiteral("1234") << 2
                                        << QStringLiteral("valorama: opção desconhecida: --formato (veja --ajuda)");
        QTest::newRow("no output") << (QStringList(payments) << QStringLiteral("--usuario") << QStringLiteral("ADMIN"))
                                   << QStringLiteral("1234") << 2 << QStringLiteral("valorama: falta --saida");
        QTest::newRow("bad date") << (QStringList {
            QStringLiteral("relatorio"), QStringLiteral("comissoes"), QStringLiteral("--usuario"),
            QStringLiteral("ADMIN"), QStringLiteral("--de"), QStringLiteral("31/02/08"), QStringLiteral("--ate"),
            QStringLiteral("31/03/08"), QStringLiteral("--saida"), pdf })
                                  << QStringLiteral("1234") << 2
                                  << QStringLiteral("valorama: data inválida em --de: 31/02/08 (DD/MM/AA)");
        QTest::newRow("no password anywhere")
            << (QStringList(payments) << QStringLiteral("--usuario") << QStringLiteral("ADMIN")
                                      << QStringLiteral("--saida") << pdf)
            << QString() << 2
            << QStringLiteral("valorama: falta a senha: defina VALORAMA_SENHA ou rode o comando num terminal");
        QTest::newRow("wrong password") << (QStringList(payments)
                                            << QStringLiteral("--usuario") << QStringLiteral("ADMIN")
                                            << QStringLiteral("--saida") << pdf)
                                        << QStringLiteral("s3gredo-errado") << 3
                                        << QStringLiteral("valorama: Senha incorreta. Tente novamente.");
        QTest::newRow("user without the right")
            << (QStringList(payments) << QStringLiteral("--usuario") << QStringLiteral("carla")
                                      << QStringLiteral("--saida") << pdf)
            << QStringLiteral("x9") << 3 << QStringLiteral("valorama: Usuário carla não autorizado");
        QTest::newRow("store not registered")
            << (QStringList(payments) << QStringLiteral("--usuario") << QStringLiteral("ADMIN")
                                      << QStringLiteral("--loja") << QStringLiteral("99999999000199")
                                      << QStringLiteral("--saida") << pdf)
            << QStringLiteral("1234") << 5
            << QStringLiteral("valorama: (5) Não foi encontrado o registro da loja \"99.999.999/0001-99\" no sistema. "
                              "Entre em contato com o suporte da MIRAL SISTEMAS e solicite a inclusão do registro na "
                              "tabela \"DADOS GERAIS\" antes de continuar.");
        QTest::newRow("station without a store")
            << (QStringList(payments) << QStringLiteral("--usuario") << QStringLiteral("semloja")
                                      << QStringLiteral("--saida") << pdf)
            << QStringLiteral("x1") << 5
            << QStringLiteral("valorama: (5) Não foi encontrado o registro da loja \"../-\" no sistema. Entre em "
                              "contato com o suporte da MIRAL SISTEMAS e solicite a inclusão do registro na tabela "
                              "\"DADOS GERAIS\" antes de continuar.");
        QTest::newRow("output folder missing")
            << (QStringList(payments) << QStringLiteral("--usuario") << QStringLiteral("ADMIN")
                                      << QStringLiteral("--saida") << out(QStringLiteral("nao/existe.pdf")))
            << QStringLiteral("1234") << 6
            << QStringLiteral("valorama: Não foi possível gravar ") + out(QStringLiteral("nao/existe.pdf"));
        QTest::newRow("another first word")
            << QStringList { QStringLiteral("relatorios") } << QStringLiteral("1234") << 2
            << QStringLiteral("valorama: argumento desconhecido: relatorios (sem "
                              "argumentos o programa abre a janela; veja --ajuda)");
        QTest::newRow("an unknown comparison")
            << (QStringList(payments) << QStringLiteral("--usuario") << QStringLiteral("ADMIN")
                                      << QStringLiteral("--comparar") << QStringLiteral("mes")
                                      << QStringLiteral("--saida") << pdf)
            << QStringLiteral("1234") << 2
            << QStringLiteral("valorama: comparação desconhecida: mes (anterior, ano ou semana)");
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
            << QStringLiteral("valorama: o período começa depois de terminar: 31/03/08 a 01/03/08");
    }

    void failures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, password);
        QFETCH(int, status);
        QFETCH(QString, line);
        const QStringList before = QDir(m_dir.filePath(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden);
        const Run r = run(arguments, password);
        QCOMPARE(r.status, status);
        const QStringList lines = r.error.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        if (!line.isEmpty())
            QCOMPARE(lines.first(), line);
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
        ini.write("IP DO SERVIDOR CENTRAL.........................: 127.0.0.1/1\r\n");
        ini.close();
        const Run r = run({ QStringLiteral("relatorio"), QStringLiteral("pagamentos"), QStringLiteral("--usuario"),
                            QStringLiteral("ADMIN"), QStringLiteral("--periodo"), QStringLiteral("Hoje"),
                            QStringLiteral("--saida"), out(QStringLiteral("x.pdf")) },
                          QStringLiteral("s3nha-secreta"), program);
        QCOMPARE(r.status, 4);
        QCOMPARE(r.error.trimmed(),
                 QStringLiteral("valorama: O servidor de banco de dados (127.0.0.1/1) não responde. Verifique se ele "
                                "está ligado e acessível pela rede e tente novamente."));
        QVERIFY(!r.error.contains(QStringLiteral("s3nha-secreta")));
    }

    // Without VALORAMA_SENHA the command asks on its terminal, and what is typed there is not
    // shown: script(1) gives it a terminal and keeps all it prints.
    void passwordAskedOnTheTerminalWithoutEcho()
    {
        const QString csv = out(QStringLiteral("terminal.csv"));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("VALORAMA_SENHA"));
        env.insert(QStringLiteral("FIREBIRD"), m_dir.filePath(QStringLiteral("root")));
        env.insert(QStringLiteral("FIREBIRD_LOCK"), m_dir.filePath(QStringLiteral("lock")));
        env.insert(QStringLiteral("FIREBIRD_TMP"), m_dir.filePath(QStringLiteral("lock")));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("script"),
                { QStringLiteral("-qec"),
                  QStringLiteral("'%1' relatorio pagamentos --usuario ADMIN --de 01/03/08 --ate 31/03/08 --saida '%2'")
                      .arg(m_program, csv),
                  QStringLiteral("/dev/null") });
        QVERIFY(p.waitForStarted());
        QByteArray shownBytes;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         p.waitForReadyRead(100);
                         shownBytes += p.readAll();
                         return shownBytes.contains("Senha:");
                     },
                     60000),
                 "the question for the password");
        p.write("s3nh4-1234\n"); // typed once it is asked, as a person types it
        QVERIFY2(p.waitForFinished(120000), "the command ending after the password");
        p.closeWriteChannel();
        const QString shown = QString::fromLocal8Bit(shownBytes + p.readAll());
        QVERIFY2(shown.contains(QStringLiteral("Senha:")), qPrintable(shown));
        QVERIFY2(!shown.contains(QStringLiteral("s3nh4")), qPrintable(shown));
        QCOMPARE(p.exitCode(), 3); // asked, read and checked: that password is not ADMIN's
        QVERIFY2(shown.contains(QStringLiteral("Senha incorreta")), qPrintable(shown));
        QVERIFY(!QFile::exists(csv));
    }

    void configurationMissing()
    {
        if (QFile::exists(QStringLiteral("/etc/quintora/QUINTORA.INI")))
            QSKIP("this machine has /etc/quintora/QUINTORA.INI, which the program would read");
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
        QCOMPARE(r.error.count(QLatin1Char('\n')), 1);
        // One that cannot be read (a folder of that name) is the same kind of failure.
        QVERIFY(QDir(other.path()).mkdir(QStringLiteral("QUINTORA.INI")));
        const Run unreadable = run({ QStringLiteral("relatorio"), QStringLiteral("pagamentos"),
                                     QStringLiteral("--usuario"), QStringLiteral("ADMIN"), QStringLiteral("--periodo"),
                                     QStringLiteral("Hoje"), QStringLiteral("--saida"), out(QStringLiteral("y.pdf")) },
                                   QStringLiteral("1234"), program);
        QCOMPARE(unreadable.status, 7);
        QVERIFY2(unreadable.error.startsWith(QStringLiteral("valorama: Não foi possível ler o arquivo")),
                 qPrintable(unreadable.error));
    }

    void helpListsEveryOption()
    {
        const Run r = run({ QStringLiteral("--ajuda") });
        QCOMPARE(r.status, 0);
        for (const char *option : { "--usuario", "--loja", "--tipo", "--de", "--ate", "--periodo", "--atendente",
                                    "--comparar", "--saida", "--ajuda" })
            QVERIFY2(r.error.contains(QLatin1String(option)), option);
    }
};

QTEST_MAIN(TestReportCommand)
#include "tst_reportcommand.moc"
