#include "platform/Application.h"


namespace valorama {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    // The application title. No display name is set: the window system would add it to
    // every window's title, and the program's windows carry exact captions of their own.
    setApplicationName(QStringLiteral("VALORAMA"));
}

} // namespace valorama
