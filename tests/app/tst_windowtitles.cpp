// The titles the window system holds for every window of the program, read back from the X
// server (xprop) under Xvfb with the xcb platform: exactly the program's captions, with
// nothing added by the toolkit.
#include "AppFixture.h"

#include "app/MainWindow.h"
#include "platform/Application.h"
#include "platform/Messages.h"
#include "platform/printing/OutputDialog.h"
#include "platform/printing/PrintJob.h"
#include "platform/printing/StatusWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QScopedValueRollback>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace valorama;
using namespace valorama::test;

namespace {

// _NET_WM_NAME of a window, as the X server holds it.
QString heldTitle(QWidget *w)
{
    QProcess xprop;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    xprop.setProcessEnvironment(env);
    xprop.start(QStringLiteral("xprop"),
                { QStringLiteral("-id"), QString::number(w->winId()), QStringLiteral("_NET_WM_NAME") });
    if (!xprop.waitForFinished(5000))
        return QStringLiteral("<xprop did not answer>");
    const QString out = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype first = out.indexOf(QLatin1Char('"'));
    const qsizetype last = out.lastIndexOf(QLatin1Char('"'));
    if (first < 0 || last <= first)
        return QStringLiteral("<%1>").arg(out);
    return out.mid(first + 1, last - first - 1).replace(QStringLiteral("\\\""), QStringLiteral("\""));
}

// Waits until the window system holds the expected title.
bool holds(QWidget *w, const QString &expected, QString *seen)
{
    const bool ok = QTest::qWaitFor([&] { return (*seen = heldTitle(w)) == expected; }, 5000);
    return ok;
}

QString describe(QWidget *w)
{
    QString text = QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" \"") + w->windowTitle()
        + QLatin1Char('"');
    if (auto *box = qobject_cast<QMessageBox *>(w))
        text += QStringLiteral(" saying \"") + box->text() + QLatin1Char('"');
    return text;
}

// How long a dialog may take to come up under Xvfb, with the sanitizers too.
constexpr int dialogDeadlineMs = 15000;

// Runs open(), which blocks in a modal Dialog, hands that dialog to answer() and closes it.
// Should the dialog not come, the modal windows up at the deadline are closed so that open()
// returns: the result names what was awaited and what came instead; empty when it came.
template<typename Dialog>
QString whileModal(const std::function<void()> &open, const std::function<void(Dialog *)> &answer)
{
    QElapsedTimer waited;
    waited.start();
    bool answered = false;
    QStringList instead;
    QTimer watch;
    bool busy = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (busy || answered)
            return;
        const QScopedValueRollback<bool> guard(busy, true);
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            answered = true;
            answer(dialog);
            dialog->reject();
        } else if (waited.elapsed() > dialogDeadlineMs) {
            watch.stop();
            const QWidgetList windows = QApplication::topLevelWidgets();
            for (QWidget *w : windows) {
                if (w->isVisible() && w->isModal()) {
                    instead << describe(w);
                    if (auto *other = qobject_cast<QDialog *>(w))
                        other->reject();
                    else
                        w->close();
                }
            }
        }
    });
    watch.start(50);
    open();
    watch.stop();
    if (answered)
        return {};
    return QStringLiteral("no %1 came up (waited %2 ms); %3")
        .arg(QString::fromLatin1(Dialog::staticMetaObject.className()))
        .arg(waited.elapsed())
        .arg(instead.isEmpty() ? QStringLiteral("no modal window was up")
                               : QStringLiteral("up instead: ") + instead.join(QStringLiteral(", ")));
}

} // namespace

class TestWindowTitles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    void mainWindowBeforeAndAfterLogin()
    {
        AppFixture app;
        VALORAMA_REQUIRE_SUITE(app.suite);
        QVERIFY(app.showAndActivate());
        QString seen;
        QVERIFY2(holds(app.form.get(), QStringLiteral(" QUINTORA - Relatórios Financeiros"), &seen), qPrintable(seen));
        QVERIFY(app.login(QStringLiteral("admin"), QStringLiteral("1234")));
        const QString caption
            = QStringLiteral(" MIRAL SISTEMAS - RELATÓRIOS     Usuário: \"ADMIN\"     Estação: 01     "
                             "Loja: 12.345.678/0001-90");
        QVERIFY2(holds(app.form.get(), caption, &seen), qPrintable(seen));
    }

    void dialogsOfThePrintingLayer()
    {
        QWidget parent;
        parent.show();
        QString seen;
        OutputDialog output(OutputChoice {}, true, &parent);
        output.show();
        QVERIFY(QTest::qWaitForWindowExposed(&output));
        QVERIFY2(holds(&output, QStringLiteral("Output Options"), &seen), qPrintable(seen));
        output.close();
        StatusWindow status(&parent);
        status.show();
        QVERIFY(QTest::qWaitForWindowExposed(&status));
        QVERIFY2(holds(&status, QStringLiteral("Report Status"), &seen), qPrintable(seen));
        status.close();

        // The preview, as the print job opens it.
        QString previewTitle;
        PrintJob job;
        job.onPrint = [](ReportCanvas &) {};
        OutputChoice preview;
        preview.destination = OutputChoice::Destination::Preview;
        const auto readTitle = [&](QPrintPreviewDialog *dialog) {
            if (QTest::qWaitForWindowExposed(dialog) && holds(dialog, QStringLiteral("Report Preview"), &seen))
                previewTitle = seen;
        };
        const QString missed
            = whileModal<QPrintPreviewDialog>([&] { job.output(job.generate(), preview, &parent); }, readTitle);
        QVERIFY2(missed.isEmpty(), qPrintable(missed));
        QCOMPARE(previewTitle, QStringLiteral("Report Preview"));
    }

    void messageBoxes()
    {
        Messages::setSink({}); // the real boxes
        QString title;
        QString seen;
        const auto readTitle = [&](QMessageBox *box) {
            if (QTest::qWaitForWindowExposed(box) && holds(box, QStringLiteral("VALORAMA"), &seen))
                title = seen;
        };
        const QString missed
            = whileModal<QMessageBox>([] { Messages::show(QStringLiteral("EM DESENVOLVIMENTO")); }, readTitle);
        QVERIFY2(missed.isEmpty(), qPrintable(missed));
        QCOMPARE(title, QStringLiteral("VALORAMA"));
    }
};

// The program's own application object: its name and title are part of what is checked.
int main(int argc, char **argv)
{
    Application app(argc, argv);
    TestWindowTitles test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_windowtitles.moc"
