/*
 * Prepares the running program for tests. MessageRecorder takes over the program's message sink
 * while it lives, recording each text and answering confirmations with its stored answer.
 * AppFixture removes the default printer, seeds the suite, writes the INI file with the server
 * address and, unless told not to, creates the main window and binds its data modules. Login and
 * activation helpers then drive the window the way a user would.
 */
#include "AppFixture.h"

#include "SuiteSeed.h"
#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "auth/LoginPanel.h"
#include "data/InterfaceDatabase.h"
#include "data/MainDatabase.h"
#include "platform/Messages.h"
#include "platform/printing/DefaultPrinter.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

// Q_INIT_RESOURCE cannot be used inside a namespace, so it lives in this file-level function.
static void initValoramaResources()
{
    Q_INIT_RESOURCE(valorama);
}

namespace valorama::test {

MessageRecorder::MessageRecorder(bool confirmAnswer) : answer(confirmAnswer)
{
    // The sink captures this; the destructor clears it so that no message reaches a destroyed
    // recorder. Every kind other than a confirmation gets true.
    Messages::setSink([this](Messages::Kind kind, const QString &text) {
        texts << text;
        return kind == Messages::Kind::Confirmation ? answer : true;
    });
}

MessageRecorder::~MessageRecorder()
{
    Messages::setSink({});
}

AppFixture::AppFixture(bool seedStandard, bool createWindow)
{
    initValoramaResources();
    // No test reaches the machine's printer, nor depends on whether it has one: none, unless a
    // test gives a printer of its own.
    DefaultPrinter::setSource([] { return std::unique_ptr<QPrinter>(); });
    // If the suite failed, nothing else is set up and form and databases stay null.
    if (!suite.ok())
        return;
    if (seedStandard)
        seedStandardSuite(suite);
    QFile ini(suite.folder() + QStringLiteral("/QUINTORA.INI"));
    if (ini.open(QIODevice::WriteOnly)) {
        // Key, dotted padding and CR LF are written as the program reads them; if the file cannot
        // be opened, no INI is written and no error is raised.
        ini.write("IP DO SERVIDOR CENTRAL.........................: " + suite.serverAddress().toLatin1() + "\r\n");
        ini.close();
    }
    if (createWindow)
        start();
}

void AppFixture::start()
{
    // The order matters: the data modules are built from the window's values and then bound back
    // to it.
    form = std::make_unique<MainWindow>(suite.folder());
    databases = createDataModules(form->values(), suite.locations());
    form->bindDataModules(*databases);
}

AppFixture::~AppFixture()
{
    DefaultPrinter::setSource({});
    // Explicit resets destroy the window while its data modules still exist; left to member order,
    // databases would be destroyed first.
    form.reset();
    databases.reset();
}

bool AppFixture::showAndActivate()
{
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        return false;
    // After activation, waits up to 3000 ms for the login panel to appear.
    return QTest::qWaitFor([this] { return form->loginPanel->isVisible(); }, 3000);
}

bool AppFixture::login(const QString &name, const QString &password)
{
    form->loginPanel->userNameEdit->setText(name);
    form->loginPanel->passwordEdit->setText(password);
    form->loginPanel->okButton->click();
    // The click is handled synchronously, so success can be read at once: the report menu enabled
    // and the panel gone.
    return form->reportMenuAction->isEnabled() && !form->loginPanel->isVisible();
}

} // namespace valorama::test
