#pragma once

#include <QFrame>

QT_BEGIN_NAMESPACE
class QLabel;
class QLineEdit;
class QPushButton;
QT_END_NAMESPACE

namespace valorama {

struct SharedValues;

// "Identificação do Usuário": the suite user's name and password, checked against USUARIOS.
class Databases;

class LoginPanel : public QFrame
{
    Q_OBJECT

public:
    // values: CurrentUser and the workspace values the login sets.
    LoginPanel(QWidget *parent, SharedValues &values);

    QLineEdit *userNameEdit;
    QLineEdit *passwordEdit;
    QPushButton *okButton;
    QPushButton *cancelButton;

    void CheckLogin();
    // The databases the login is checked against, once they exist.
    void bindData(Databases &db) { m_db = &db; }

signals:
    // "Cancela", or a user without a workspace: the program ends.
    void closeRequested();
    // Name, password and right accepted: the panel is hidden and Escape moves elsewhere.
    void credentialsAccepted();
    void captionChanged(const QString &caption);
    void reportMenuEnabled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onUserNameLeft();
    void onCancelClicked();

    SharedValues &m_values;
    Databases *m_db = nullptr;
};

} // namespace valorama
