/*
 * Builds the fixed-geometry login frame and makes Enter move from the name to the password and
 * from the password to OK. On OK, the panel runs CredentialCheck and, if the user is accepted,
 * WorkspaceResolver. A refusal shows the suite's message and puts focus back on the field to
 * retype. An acceptance clears and hides the panel, signals it, stores the user in SharedValues
 * and resolves the workspace. When no workspace is found, closeRequested ends the program.
 * bindData must have been called before CheckLogin, which dereferences m_db.
 */
#include "auth/LoginPanel.h"

#include "auth/CredentialCheck.h"
#include "auth/WorkspaceResolver.h"
#include "core/Formats.h"
#include "core/SharedValues.h"
#include "data/Databases.h"
#include "platform/ErrorReporting.h"
#include "platform/FocusChain.h"
#include "platform/Messages.h"
#include "platform/PanelTitle.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>

namespace valorama {

namespace {

// The password box shows "#" for every typed character.
class HashPasswordStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // This answers the password-echo hint with '#' as an int, and every other hint is left to
        // the base style.
        if (hint == QStyle::SH_LineEdit_PasswordCharacter)
            return '#';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

LoginPanel::LoginPanel(QWidget *parent, SharedValues &values) : QFrame(parent), m_values(values)
{
    setObjectName(QStringLiteral("loginPanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    makePanelTitle(this, QStringLiteral("Identificação do Usuário"), QRect(2, 2, 327, 20));
    auto *nome = new QLabel(QStringLiteral("Nome"), this);
    nome->setGeometry(14, 34, 44, 18);
    userNameEdit = new QLineEdit(this);
    userNameEdit->setObjectName(QStringLiteral("userNameEdit"));
    userNameEdit->setGeometry(62, 32, 252, 22);
    auto *senha = new QLabel(QStringLiteral("Senha"), this);
    senha->setGeometry(14, 63, 44, 18);
    passwordEdit = new QLineEdit(this);
    passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    passwordEdit->setGeometry(62, 61, 252, 22);
    passwordEdit->setEchoMode(QLineEdit::Password);
    // The style is parented to passwordEdit so that it is deleted with the edit, because
    // QWidget::setStyle does not take ownership.
    auto *style = new HashPasswordStyle;
    style->setParent(passwordEdit);
    passwordEdit->setStyle(style);
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(150, 94, 78, 26);
    cancelButton = new QPushButton(QStringLiteral("Cancela"), this);
    cancelButton->setObjectName(QStringLiteral("loginCancelButton"));
    cancelButton->setGeometry(236, 94, 78, 26);
    setTabOrder(userNameEdit, passwordEdit);
    setTabOrder(passwordEdit, okButton);
    setTabOrder(okButton, cancelButton);
    userNameEdit->installEventFilter(this);
    passwordEdit->installEventFilter(this);
    connect(okButton, &QPushButton::clicked, this, guarded([this] { CheckLogin(); }));
    connect(cancelButton, &QPushButton::clicked, this, guarded([this] { onCancelClicked(); }));
    // The panel starts hidden; showing it is left to its owner.
    hide();
}

bool LoginPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Returning true consumes the key, so Enter in the name box only moves focus to the
        // password and never reaches a default button.
        if (enter && watched == userNameEdit) {
            focusNextInTabOrder(userNameEdit);
            return true;
        }
        // Enter in the password box goes through okButton->click(), so it runs the same connected
        // slot as a mouse click.
        if (enter && watched == passwordEdit) {
            okButton->click();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == userNameEdit) {
        // The name is upper-cased when focus leaves it, and the event still goes on to the base
        // filter so the focus change completes.
        onUserNameLeft();
    }
    return QFrame::eventFilter(watched, event);
}

void LoginPanel::onUserNameLeft()
{
    userNameEdit->setText(asciiUpper(userNameEdit->text()));
}

void LoginPanel::onCancelClicked()
{
    emit closeRequested();
}

void LoginPanel::CheckLogin()
{
    const CredentialCheck::Result result
        = CredentialCheck::check(m_db->main, userNameEdit->text(), passwordEdit->text());
    switch (result.outcome) {
    case CredentialCheck::Outcome::Accepted:
        break;
    // Password problems return focus to the password box, while every other refusal (empty, too
    // long or unknown name) returns it to the name box.
    case CredentialCheck::Outcome::PasswordTooLong:
    case CredentialCheck::Outcome::WrongPassword:
        Messages::show(result.message);
        passwordEdit->setFocus();
        return;
    default:
        Messages::show(result.message);
        userNameEdit->setFocus();
        return;
    }
    // The panel is hidden and cleared before credentialsAccepted is emitted, and CurrentUser is
    // set only after that signal, so its slots still see the previous CurrentUser.
    hide();
    userNameEdit->clear();
    passwordEdit->clear();
    emit credentialsAccepted();
    m_values.CurrentUser = result.loginName;
    // The resolver titles the window through this callback, which re-emits captionChanged.
    WorkspaceResolver resolver(m_db->main, m_values,
                               [this](const QString &caption) { emit captionChanged(caption); });
    // An empty database name means no station row matched, so the report menu is enabled only on
    // success.
    if (!resolver.ResolveWorkspace().isEmpty()) {
        emit reportMenuEnabled();
    } else {
        Messages::show(QStringLiteral("Não foi identificada uma área de trabalho para o usuáro ")
                       + m_values.CurrentUser);
        emit closeRequested();
    }
}

} // namespace valorama
