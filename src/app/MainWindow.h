#pragma once

#include "core/SharedValues.h"

#include <QMainWindow>

QT_BEGIN_NAMESPACE
class QAbstractButton;
class QAction;
class QLabel;
class QMenu;
QT_END_NAMESPACE

namespace valorama {

class ActivationTracker;
class Databases;
class ChartPanel;
class CommissionPanel;
class LoginPanel;
class ParameterPanel;
class PaymentStatusPanel;
class SalesPanel;

// The main window: its menu, the four panels stacked over the background picture, and the
// activation sequence. Closing it ends the program; nothing is asked and nothing is written.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // configFolders: where QUINTORA.INI is looked for, in order (the executable's folder first).
    explicit MainWindow(const QStringList &configFolders, QWidget *parent = nullptr);
    explicit MainWindow(const QString &configFolder, QWidget *parent = nullptr)
        : MainWindow(QStringList { configFolder }, parent)
    {
    }
    ~MainWindow() override;

    // True when QUINTORA.INI was missing: its message has been shown and the program ends.
    bool configurationMissing() const { return m_configMissing; }

    SharedValues &values() { return m_values; }
    QWidget *clientArea() const { return m_client; }

    // Binds the data-aware controls to the databases, which outlive the window's use of them.
    void bindDataModules(Databases &databases);
    Databases &databases() const { return *m_db; }
    void onActivated();
    void setCancelButton(QAbstractButton *button) { m_cancel = button; }
    QAbstractButton *cancelButton() const { return m_cancel; }
    ActivationTracker *activationTracker() const { return m_tracker; }

    QLabel *backgroundImage = nullptr;
    QAction *reportMenuAction = nullptr;
    QAction *valuesMenuAction = nullptr;
    QAction *paymentTotalsAction = nullptr;
    QAction *paidTotalsAction = nullptr;
    QAction *unpaidTotalsAction = nullptr;
    QAction *quantitiesMenuAction = nullptr;
    QAction *orderCountAction = nullptr;
    QAction *salesDetailAction = nullptr;
    QAction *salesSummaryAction = nullptr;
    QAction *lossesAction = nullptr;
    QAction *commissionsMenuAction = nullptr;
    QAction *commissionSummaryAction = nullptr;
    QAction *commissionDetailAction = nullptr;
    QAction *quitAction = nullptr;

    ParameterPanel *parameterPanel = nullptr;
    ChartPanel *chartPanel = nullptr;
    PaymentStatusPanel *statusPanel = nullptr; // made with the data modules
    SalesPanel *salesPanel = nullptr; // the same
    CommissionPanel *commissionPanel = nullptr;
    LoginPanel *loginPanel = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void placeAndReadConfiguration(const QStringList &configFolders);
    void fitChartPanel();
    void buildMenu();
    void connectPanels();
    // Hides the results of the paid, open, quantity and sales reports.
    void putResultsAway();
    void onNotAvailableTriggered();
    // The button Escape clicks now, if any.
    QAbstractButton *escapeButton() const;
    void onQuitTriggered();

    SharedValues m_values;
    Databases *m_db = nullptr;
    QWidget *m_client = nullptr;
    QAbstractButton *m_cancel = nullptr;
    ActivationTracker *m_tracker = nullptr;
    bool m_configMissing = false;
    bool m_shown = false;
};

} // namespace valorama
