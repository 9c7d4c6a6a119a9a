#include "auth/LoginPanel.h"

#include "auth/CredentialCheck.h"
#include "auth/WorkspaceResolver.h"
#include "core/Formats.h"
#include "core/SharedValues.h"
#include "data/TDM.h"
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
        if (hint == QStyle::SH_LineEdit_PasswordCharacter)
            return '#';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

LoginPanel::LoginPanel(QWidget *parent, SharedValues &values) : QFrame(parent), m_values(values)
{
    setObjectName(QStringLiteral("PainelLogin"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    makePanelTitle(this, QStringLiteral("Identificação do Usuário"), QRect(2, 2, 327, 20));
    auto *nome = new QLabel(QStringLiteral("Nome"), this);
    nome->setGeometry(14, 34, 44, 18);
    EditNome = new QLineEdit(this);
    EditNome->setObjectName(QStringLiteral("EditNome"));
    EditNome->setGeometry(62, 32, 252, 22);
    auto *senha = new QLabel(QStringLiteral("Senha"), this);
    senha->setGeometry(14, 63, 44, 18);
    EditSenhaU = new QLineEdit(this);
    EditSenhaU->setObjectName(QStringLiteral("EditSenhaU"));
    EditSenhaU->setGeometry(62, 61, 252, 22);
    EditSenhaU->setEchoMode(QLineEdit::Password);
    auto *style = new HashPasswordStyle;
    style->setParent(EditSenhaU);
    EditSenhaU->setStyle(style);
    BotOkSenha = new QPushButton(QStringLiteral("OK"), this);
    BotOkSenha->setObjectName(QStringLiteral("BotOkSenha"));
    BotOkSenha->setGeometry(150, 94, 78, 26);
    BotCancSenha = new QPushButton(QStringLiteral("Cancela"), this);
    BotCancSenha->setObjectName(QStringLiteral("BotCancSenha"));
    BotCancSenha->setGeometry(236, 94, 78, 26);
    setTabOrder(EditNome, EditSenhaU);
    setTabOrder(EditSenhaU, BotOkSenha);
    setTabOrder(BotOkSenha, BotCancSenha);
    EditNome->installEventFilter(this);
    EditSenhaU->installEventFilter(this);
    connect(BotOkSenha, &QPushButton::clicked, this, guarded([this] { CheckLogin(); }));
    connect(BotCancSenha, &QPushButton::clicked, this, guarded([this] { BotCancSenhaClick(); }));
    hide();
}

bool LoginPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && watched == EditNome) { // EditNomeKeyPress
            focusNextInTabOrder(EditNome);
            return true;
        }
        if (enter && watched == EditSenhaU) { // EditSenhaUKeyPress
            BotOkSenha->click();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == EditNome) {
        EditNomeExit();
    }
    return QFrame::eventFilter(watched, event);
}

void LoginPanel::EditNomeExit()
{
    EditNome->setText(asciiUpper(EditNome->text()));
}

void LoginPanel::BotCancSenhaClick()
{
    emit closeRequested();
}

void LoginPanel::CheckLogin()
{
    const CredentialCheck::Result result = CredentialCheck::check(*DM, EditNome->text(), EditSenhaU->text());
    switch (result.outcome) {
    case CredentialCheck::Outcome::Accepted:
        break;
    case CredentialCheck::Outcome::PasswordTooLong:
    case CredentialCheck::Outcome::WrongPassword:
        Messages::show(result.message);
        EditSenhaU->setFocus();
        return;
    default:
        Messages::show(result.message);
        EditNome->setFocus();
        return;
    }
    hide();
    EditNome->clear();
    EditSenhaU->clear();
    emit credentialsAccepted();
    m_values.CurrentUser = result.loginName;
    WorkspaceResolver resolver(*DM, m_values, [this](const QString &caption) { emit captionChanged(caption); });
    if (!resolver.ResolveWorkspace().isEmpty()) {
        emit reportMenuEnabled();
    } else {
        Messages::show(QStringLiteral("Não foi identificada uma área de trabalho para o usuáro ")
                       + m_values.CurrentUser);
        emit closeRequested();
    }
}

} // namespace valorama
