#include "app/StartUp.h"
#include "app/TFormSNGPC.h"
#include "config/SuiteConfigurationFolders.h"
#include "data/SuiteLocations.h"
#include "platform/Application.h"
#include "platform/TerminationSignals.h"

int main(int argc, char *argv[])
{
    valorama::TerminationSignals::blockInEveryThread();
    Q_INIT_RESOURCE(valorama);
    valorama::Application app(argc, argv);
    // Ctrl+C, a logout or a service stop end the program as "Sair" does: nothing is written.
    valorama::TerminationSignals termination([] {
        QApplication::closeAllWindows();
        QCoreApplication::exit(0);
    });
    valorama::TFormSNGPC form(valorama::suiteConfigurationFolders(QCoreApplication::applicationDirPath()));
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
