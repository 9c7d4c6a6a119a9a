#pragma once

#include <QApplication>

namespace valorama {

// The window's application object. Errors never cross Qt's event dispatch: every handler that
// can throw is wrapped by guarded() (platform/ErrorReporting), which reports them.
class Application : public QApplication
{
public:
    Application(int &argc, char **argv);
};

} // namespace valorama
