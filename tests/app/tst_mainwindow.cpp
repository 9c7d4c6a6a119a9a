/*
 * Qt Test cases for the main window: where it looks for its configuration file and what it says
 * when none is found, how it looks before login, how the login panel accepts or refuses a user and
 * where Escape goes afterwards, and which window activations bring the login panel back. Each case
 * builds its own window, most of them through AppFixture and guarded by VALORAMA_REQUIRE_SUITE.
 * init snapshots the process environment and cleanup compares against it, so a case that changes
 * XDG_CONFIG_HOME must do it through a ScopedEnvironment that lives no longer than the case.
 */
#include "AppFixture.h"
#include "ScopedEnvironment.h"
#include "SuiteSeed.h"

#include "app/ActivationTracker.h"
#include "app/MainWindow.h"
#include "auth/LoginPanel.h"
#include "auth/WorkspaceResolver.h"
#include "config/SuiteConfigurationFolders.h"
#include "app/payments/ChartPanel.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace valorama;
using namespace valorama::test;

class TestMainWindow : public QObject
{
    Q_OBJECT

    QProcessEnvironment m_environmentBefore;

private slots:
    // Runs before every case, so each snapshot is the environment as that case found it; cleanup
    // fails the case if anything differs afterwards.
    void init() { m_environmentBefore = QProcessEnvironment::systemEnvironment(); }

    // What a test sets in the environment it puts back: the next one starts from the same.
    void cleanup()
    {
        // Whatever text environmentChanges returns for a difference becomes the failure message;
        // an empty text means the environment matches the snapshot.
        const QString changes = environmentChanges(m_environmentBefore);
        QVERIFY2(changes.isEmpty(), qPrintable(QStringLiteral("left in the environment: ") + changes));
    }

    // Every place is a folder of the test's own, the system's too: a workstation's real
    // /etc/quintora/QUINTORA.INI changes nothing here.
    void missingConfigurationEndsTheProgram()
    {
        // Created before the window, because the window checks for its configuration while it is
        // being constructed, and any message it shows then must already be captured.
        MessageRecorder messages;
        QTemporaryDir program, config, system;
        ScopedEnvironment environment;
        // The user's folder is derived from XDG_CONFIG_HOME, so pointing it at an empty temporary
        // folder keeps the real home configuration out of the search.
        environment.set("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        // No file exists in any of the three folders, so construction alone must leave
        // configurationMissing true.
        MainWindow form(suiteConfigurationFolders(program.path(), system.path()));
        QVERIFY(form.configurationMissing());
        // Exactly one message, listing the searched paths in search order, one per line, the
        // user's one being XDG_CONFIG_HOME plus /quintora: with program /tmp/a, config /tmp/b and
        // system /tmp/c it lists /tmp/a/QUINTORA.INI, /tmp/b/quintora/QUINTORA.INI and
        // /tmp/c/QUINTORA.INI.
        QCOMPARE(messages.texts,
                 QStringList {
                     QStringLiteral("Arquivo QUINTORA.INI não encontrado. Execute o programa Preparo.exe para criá-lo.")
                     + QStringLiteral("\n\nProcurado em:\n") + program.path() + QStringLiteral("/QUINTORA.INI\n")
                     + config.path() + QStringLiteral("/quintora/QUINTORA.INI\n") + system.path()
                     + QStringLiteral("/QUINTORA.INI") });
    }

    // The program's folder first, then the user's configuration, then the system's: each place
    // that gets a QUINTORA.INI takes over from those after it.
    void configurationFoundInTheFirstPlaceThatHasIt()
    {
        MessageRecorder messages;
        QTemporaryDir program, config, system;
        ScopedEnvironment environment;
        environment.set("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        const QString user = config.path() + QStringLiteral("/quintora");
        const QStringList folders = suiteConfigurationFolders(program.path(), system.path());
        // The loop below relies on this order: program, user, system.
        QCOMPARE(folders, (QStringList { program.path(), user, system.path() }));
        const struct
        {
            QString folder;
            QByteArray server;
        } places[] = { { system.path(), "10.0.0.3" }, { user, "10.0.0.2" }, { program.path(), "10.0.0.1" } };
        for (const auto &place : places) {
            // Needed for the user folder, a subfolder of config that QTemporaryDir does not
            // create; for the two existing folders mkpath just succeeds.
            QVERIFY(QDir().mkpath(place.folder));
            QFile ini(place.folder + QStringLiteral("/QUINTORA.INI"));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            // Each file holds only the server line, padded key, value and CR LF, so the address
            // read back tells which file was used.
            ini.write("IP DO SERVIDOR CENTRAL.........................: " + place.server + "\r\n");
            ini.close();
            // A new window per pass searches the folders again; its address must be that of the
            // newest file, which is also the first in search order.
            MainWindow form(folders);
            QCOMPARE(form.values().CentralServerAddress, QString::fromLatin1(place.server));
        }
        // No pass found the configuration missing, so no message box came up.
        QVERIFY(messages.texts.isEmpty());
    }

    void programSearchesTheSystemFolder()
    {
        // With only the program folder given, the system folder defaults to /etc/quintora and
        // comes last in the list.
        QCOMPARE(suiteConfigurationFolders(QStringLiteral("/opt/programa")).constLast(),
                 QStringLiteral("/etc/quintora"));
    }

    void userConfigurationFolder_data()
    {
        QTest::addColumn<bool>("set");
        QTest::addColumn<QByteArray>("xdgConfigHome");
        QTest::addColumn<QString>("folder");
        // The expected user folder whenever XDG_CONFIG_HOME is not an absolute path: unset, empty
        // and relative values all fall back to .config under the home folder.
        const QString fallback = QDir::homePath() + QStringLiteral("/.config/quintora");
        QTest::newRow("absolute") << true << QByteArray("/srv/config") << QStringLiteral("/srv/config/quintora");
        // A relative value such as relative/ignored is not joined to anything; the home fallback
        // is used as if the variable were unset.
        QTest::newRow("relative, ignored") << true << QByteArray("relative/ignored") << fallback;
        QTest::newRow("empty") << true << QByteArray() << fallback;
        QTest::newRow("unset") << false << QByteArray() << fallback;
    }

    void userConfigurationFolder()
    {
        QFETCH(bool, set);
        QFETCH(QByteArray, xdgConfigHome);
        QFETCH(QString, folder);
        ScopedEnvironment environment;
        // Unsetting is tested apart from setting an empty value: the two are different states of
        // the environment even though both end at the fallback.
        if (set)
            environment.set("XDG_CONFIG_HOME", xdgConfigHome);
        else
            environment.unset("XDG_CONFIG_HOME");
        // Only the middle entry depends on the row; the program and system folders given here come
        // back unchanged around it.
        QCOMPARE(suiteConfigurationFolders(QStringLiteral("/opt/programa"), QStringLiteral("/srv/sistema")),
                 (QStringList { QStringLiteral("/opt/programa"), folder, QStringLiteral("/srv/sistema") }));
    }

    void windowAsDesigned()
    {
        AppFixture app;
        VALORAMA_REQUIRE_SUITE(app.suite);
        MainWindow &form = *app.form;
        // Before any login the title names no user, station or store; loginWithStoredCredentials
        // checks the title that replaces it.
        QCOMPARE(form.windowTitle(), QStringLiteral(" QUINTORA - Relatórios Financeiros"));
        QCOMPARE(form.size(), QSize(958, 618));
        // The background pixmap is larger than the window itself, 1080x675 against 958x618.
        QCOMPARE(form.backgroundImage->pixmap().size(), QSize(1080, 675));
        // Reports stay unavailable until a login succeeds; quitting is possible from the start.
        QVERIFY(!form.reportMenuAction->isEnabled());
        QVERIFY(form.quitAction->isEnabled());
        // The chart panel follows the window even while the panel is hidden.
        QVERIFY(app.showAndActivate());
        // Anything shown while the window appeared is discarded, so the check at the end covers
        // the resize alone.
        app.messages.clear();
        form.resize(1000, 700);
        QVERIFY(!form.chartPanel->isVisible());
        // The panel follows the outer frame, width less 12 and height less 50: a frame of 1016 by
        // 739 would give 1004 by 689. QTRY_COMPARE waits because the frame geometry settles only
        // after the window system handles the resize.
        QTRY_COMPARE(form.chartPanel->size(),
                     QSize(form.frameGeometry().width() - 12, form.frameGeometry().height() - 50));
        QVERIFY(app.messages.texts.isEmpty());
    }

    void loginWithStoredCredentials()
    {
        AppFixture app;
        VALORAMA_REQUIRE_SUITE(app.suite);
        QVERIFY(app.showAndActivate());
        MainWindow &form = *app.form;
        // Before login the window's cancel button is the login panel's, so Escape cancels the
        // login.
        QCOMPARE(form.cancelButton(), form.loginPanel->cancelButton);
        // Typed in lower case: the name is taken upper-cased, as the greeting and the title show.
        QVERIFY(app.login(QStringLiteral("admin"), QStringLiteral("1234")));
        QCOMPARE(app.messages.texts, QStringList { QStringLiteral("USUÁRIO: ADMIN") });
        QCOMPARE(form.windowTitle(),
                 QStringLiteral(" MIRAL SISTEMAS - RELATÓRIOS     Usuário: \"ADMIN\"     Estação: 01     "
                                "Loja: 12.345.678/0001-90"));
        // StationCode and StoreCnpj come from the station record found for the user; StoreA is the
        // store the seeded suite gives it.
        QCOMPARE(form.values().StationCode, QStringLiteral("01"));
        QCOMPARE(form.values().StoreCnpj, StoreA);
        // Both fields are emptied after a successful login, so the next time the panel is shown it
        // starts empty.
        QVERIFY(form.loginPanel->userNameEdit->text().isEmpty());
        QVERIFY(form.loginPanel->passwordEdit->text().isEmpty());
        // Escape now belongs to "Imprimir gráfico", which sits on a hidden panel: nothing happens.
        QCOMPARE(form.cancelButton(), form.chartPanel->printChartButton);
        // The window's cancel button moved to the chart panel's print button, hidden at this
        // point, so Escape closes nothing and the window stays visible.
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(form.isVisible());
        // Another activation puts the login panel up again; the menu stays enabled.
        form.onActivated();
        // onActivated is called directly rather than through a real activation; it brings the
        // panel back and clears CurrentUser, while the report menu keeps its enabled state.
        QVERIFY(form.loginPanel->isVisible());
        QVERIFY(form.loginPanel->userNameEdit->text().isEmpty());
        QVERIFY(form.reportMenuAction->isEnabled());
        QVERIFY(form.values().CurrentUser.isEmpty());
        // With the login panel up again, its cancel button has Escape back, and cancelling the
        // login closes the window.
        QTest::keyClick(&form, Qt::Key_Escape); // "Cancela" again
        QVERIFY(!form.isVisible());
    }

    void refusedLogins_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("focusOnPassword");
        // focusOnPassword names the field that must hold focus after the refusal: the name field
        // for problems with the name, the password field for a wrong or too long password.
        QTest::newRow("empty name") << QString() << QStringLiteral("x")
                                    << QStringLiteral("Não foi informado o Nome do Usuário.") << false;
        QTest::newRow("unknown user") << QStringLiteral("fulano") << QStringLiteral("1")
                                      << QStringLiteral("Usuário fulano não autorizado") << false;
        // Three spaces are not trimmed to an empty name: the name is looked up and refused as
        // unknown, and its spaces stay in the message, which then has five in a row.
        QTest::newRow("spaces are a name")
            << QStringLiteral("   ") << QStringLiteral("1") << QStringLiteral("Usuário     não autorizado") << false;
        QTest::newRow("wrong password") << QStringLiteral("ADMIN") << QStringLiteral("4321")
                                        << QStringLiteral("Senha incorreta. Tente novamente.") << true;
        QTest::newRow("no right") << QStringLiteral("semdireito") << QStringLiteral("1")
                                  << QStringLiteral("Usuário semdireito não autorizado") << false;
        // Quotes and comment marks pass unchanged into the message; the login is refused as for
        // any unknown name.
        QTest::newRow("quote and metacharacters") << QStringLiteral("x' or '1'='1") << QStringLiteral("' or 1=1 --")
                                                  << QStringLiteral("Usuário x' or '1'='1 não autorizado") << false;
        // 40 characters against a limit of 31; the password row below uses 32, one past the same
        // limit.
        QTest::newRow("name over 31 characters")
            << QString(40, QLatin1Char('A')) << QStringLiteral("1")
            << QStringLiteral("O nome do usuário pode ter no máximo 31 caracteres.") << false;
        QTest::newRow("password over 31 characters")
            << QStringLiteral("ADMIN") << QString(32, QLatin1Char('9'))
            << QStringLiteral("A senha pode ter no máximo 31 caracteres.") << true;
    }

    void refusedLogins()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(bool, focusOnPassword);
        AppFixture app;
        VALORAMA_REQUIRE_SUITE(app.suite);
        // SEMDIREITO is added with false as the last argument; the no right row shows such a user
        // refused with the same message as an unknown one.
        addUser(app.suite, QStringLiteral("SEMDIREITO"), QStringLiteral("1"), false);
        QVERIFY(app.showAndActivate());
        QVERIFY(!app.login(name, password));
        QCOMPARE(app.messages.texts, QStringList { message });
        LoginPanel &login = *app.form->loginPanel;
        QVERIFY(login.isVisible());
        // A refusal leaves both fields as they were typed, so only the wrong one needs retyping.
        QCOMPARE(login.userNameEdit->text(), name);
        QCOMPARE(login.passwordEdit->text(), password);
        // QTRY_COMPARE waits for the focus to settle once the message has gone.
        QTRY_COMPARE(QApplication::focusWidget(), focusOnPassword ? login.passwordEdit : login.userNameEdit);
        QVERIFY(!app.form->reportMenuAction->isEnabled());
    }

    void userWithoutStationEndsTheProgram()
    {
        AppFixture app;
        VALORAMA_REQUIRE_SUITE(app.suite);
        // PEDRO gets a password but no station is added for him, so workspace resolution fails
        // after the password check.
        addUser(app.suite, QStringLiteral("PEDRO"), QStringLiteral("p"));
        QVERIFY(app.showAndActivate());
        // Typed as P against a stored p, yet the greeting still appears: the case of the password
        // does not make this login fail at the password.
        QVERIFY(!app.login(QStringLiteral("pedro"), QStringLiteral("P")));
        // The greeting, the resolver's explanation, then a closing message, in this order; after
        // them the window is hidden.
        QCOMPARE(app.messages.texts,
                 (QStringList { QStringLiteral("USUÁRIO: PEDRO"),
                                WorkspaceResolver::noStationMessage(QStringLiteral("PEDRO")),
                                QStringLiteral("Não foi identificada uma área de trabalho para o usuáro PEDRO") }));
        // The resolver's text opens with this first sentence followed by two carriage returns;
        // checked literally so a change inside noStationMessage is caught here too.
        QVERIFY(app.messages.texts[1].startsWith(
            QStringLiteral("Não foi possível selecionar uma área de trabalho para o usuário \"PEDRO\". \r\r")));
        QVERIFY(!app.form->isVisible());
    }

    void stationWithoutStoreIsReported()
    {
        AppFixture app;
        VALORAMA_REQUIRE_SUITE(app.suite);
        addUser(app.suite, QStringLiteral("ANA"), QStringLiteral("a"));
        // Station 001 for ANA with an empty CNPJ.
        addStation(app.suite, QStringLiteral("001"), QStringLiteral("Ana"), QString());
        QVERIFY(app.showAndActivate());
        QVERIFY(app.login(QStringLiteral("ana"), QStringLiteral("a")));
        // value(1) is the second message, after the greeting; if fewer messages came it returns an
        // empty text and the comparison fails.
        QCOMPARE(app.messages.texts.value(1),
                 QStringLiteral("Erro na configuração da tabela ESTACOES:\rO campo CNPJ tabela "
                                "ESTACOES não foi preenchido para o a estação 00"));
        // The store part of the title keeps the CNPJ's punctuation with no digits in it.
        QVERIFY(app.form->windowTitle().endsWith(QStringLiteral("Estação: 00     Loja: ../-")));
    }

    void enterKeysWalkTheLoginPanel()
    {
        AppFixture app;
        VALORAMA_REQUIRE_SUITE(app.suite);
        QVERIFY(app.showAndActivate());
        LoginPanel &login = *app.form->loginPanel;
        login.userNameEdit->setFocus();
        QTest::keyClicks(login.userNameEdit, QStringLiteral("admin"));
        // Enter in the name field moves the focus on instead of submitting; the name is
        // upper-cased as the field is left.
        QTest::keyClick(login.userNameEdit, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), login.passwordEdit);
        QCOMPARE(login.userNameEdit->text(), QStringLiteral("ADMIN")); // upper-cased on leaving
        QVERIFY(app.messages.texts.isEmpty());
        QTest::keyClicks(login.passwordEdit, QStringLiteral("1234"));
        // Enter in the password field submits the login, which then enables the report menu.
        QTest::keyClick(login.passwordEdit, Qt::Key_Return);
        QVERIFY(app.form->reportMenuAction->isEnabled());
    }

    void notAvailableItems()
    {
        AppFixture app;
        VALORAMA_REQUIRE_SUITE(app.suite);
        // No showAndActivate and no login: the actions are triggered on a window that has not been
        // logged into.
        MainWindow &form = *app.form;
        // Only the losses are still to come: the suite keeps no records of them.
        form.lossesAction->trigger();
        // The losses action is the one that shows a message of its own.
        QCOMPARE(app.messages.texts, QStringList { QStringLiteral("EM DESENVOLVIMENTO") });
        app.messages.clear();
        // None of these four shows a message box when triggered; what they open is not checked
        // here.
        for (QAction *a : { form.orderCountAction, form.salesDetailAction, form.salesSummaryAction,
                            form.commissionDetailAction })
            a->trigger();
        QVERIFY(app.messages.texts.isEmpty());
    }

    void activationRule()
    {
        AppFixture app;
        VALORAMA_REQUIRE_SUITE(app.suite);
        QVERIFY(app.showAndActivate()); // the first display activates
        MainWindow &form = *app.form;
        QVERIFY(app.login(QStringLiteral("ADMIN"), QStringLiteral("1234")));
        QVERIFY(!form.loginPanel->isVisible());

        // A modal dialog that closes hands the focus back without an activation.
        QDialog modal(&form);
        // Modality is what keeps this closing from counting as an activation.
        modal.setModal(true);
        modal.show();
        QVERIFY(QTest::qWaitForWindowActive(&modal));
        modal.close();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Whatever the focus change queued has run now, so a login panel brought up by mistake
        // would already be visible.
        QCoreApplication::processEvents(); // whatever the focus change queued has run
        QVERIFY(!form.loginPanel->isVisible());

        // Coming back from another application is no activation either.
        form.activationTracker()->focusWindowChanged(nullptr);
        // Passing nullptr tells the tracker that focus left the application, as switching to
        // another program does; the activation that follows must not count.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCoreApplication::processEvents();
        QVERIFY(!form.loginPanel->isVisible());

        // A non-modal window of the program that hands the focus back activates.
        QWidget other;
        // A plain top-level widget of the same process: when focus comes back from it, the
        // activation counts.
        other.setWindowTitle(QStringLiteral("outra janela"));
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // QTRY_VERIFY waits for the activation to be handled; bringing the panel back also clears
        // CurrentUser, checked next.
        QTRY_VERIFY(form.loginPanel->isVisible());
        QVERIFY(form.values().CurrentUser.isEmpty());
    }
};

// Creates the QApplication the widgets need and runs every private slot in declaration order.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
