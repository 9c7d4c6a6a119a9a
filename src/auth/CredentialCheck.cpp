/*
 * Checks a name and password against the user table in four stages. The name and password must fit
 * the length limit. The upper-cased name is then encoded and looked up in USUARIO. The stored
 * password is compared with the encoded upper-cased password. Finally, the ACESSO text must grant
 * a right keyed by the name's first byte. Every refusal returns its outcome and message, and only
 * acceptance carries the login name. The user dataset is opened for the check, and a scope guard
 * closes it on every return path, including a thrown error.
 */
#include "auth/CredentialCheck.h"

#include "auth/AccessRight.h"
#include "auth/CredentialEncoding.h"
#include "core/Cp1252.h"
#include "core/Formats.h"
#include "data/MainDatabase.h"

#include <QScopeGuard>

namespace valorama {

CredentialCheck::Result CredentialCheck::check(MainDatabase &mainDb, const QString &name, const QString &password)
{
    // An empty name is refused before the dataset is opened, so nothing is read for it.
    if (name.isEmpty())
        return { Outcome::EmptyName, QStringLiteral("Não foi informado o Nome do Usuário."), {} };
    // The suite's encoding is defined for up to 31 characters; no stored name or password is
    // longer than 15, so a longer text cannot belong to a user.
    if (encodeCp1252(name).size() > MaxCredentialLength)
        return { Outcome::NameTooLong,
                 QStringLiteral("O nome do usuário pode ter no máximo %1 caracteres.").arg(MaxCredentialLength),
                 {} };
    // Both limits count bytes of the single-byte encoding, not QString characters.
    if (encodeCp1252(password).size() > MaxCredentialLength)
        return { Outcome::PasswordTooLong,
                 QStringLiteral("A senha pode ter no máximo %1 caracteres.").arg(MaxCredentialLength),
                 {} };
    ClientDataSet &usuarios = mainDb.Usuarios;
    usuarios.open();
    // The guard closes usuarios on each of the five returns below and when a dataset call throws.
    const auto closeUsers = qScopeGuard([&usuarios] { usuarios.close(); });
    const QString loginName = asciiUpper(name).left(60);
    const QByteArray firstLetter = encodeCp1252(loginName.left(1));
    // USUARIO holds encoded names, so the whole upper-cased name is encoded first and only the
    // encoded text is cut to 60 characters.
    const QString encodedName = QString::fromLatin1(EncodeCredential(encodeCp1252(asciiUpper(name)))).left(60);
    int found = -1;
    const int userColumn = usuarios.fieldIndex(QStringLiteral("USUARIO"));
    // This is a linear scan where the first matching row wins, and get_if skips values that are
    // not text, such as nulls.
    for (int row = 0; row < usuarios.recordCount(); ++row) {
        const Value v = usuarios.value(row, userColumn);
        if (const auto *s = std::get_if<QString>(&v); s && *s == encodedName) {
            found = row;
            break;
        }
    }
    // The same text serves an unknown user and a user without the program right, so the caller
    // cannot tell these two refusals apart.
    const QString notAuthorized = QStringLiteral("Usuário ") + name + QStringLiteral(" não autorizado");
    if (found < 0)
        return { Outcome::UnknownUser, notAuthorized, {} };
    usuarios.moveTo(found);
    // Only the first 20 characters of the stored password take part in the comparison.
    const QString storedPassword = usuarios.fieldByName(QStringLiteral("SENHA")).asString().left(20);
    // The password is upper-cased before encoding, so its letter case never matters.
    const QString encodedPassword = QString::fromLatin1(EncodeCredential(encodeCp1252(asciiUpper(password))));
    if (storedPassword != encodedPassword)
        return { Outcome::WrongPassword, QStringLiteral("Senha incorreta. Tente novamente."), {} };
    const QByteArray access = encodeCp1252(usuarios.fieldByName(QStringLiteral("ACESSO")).asString().left(50));
    // The right is looked up by the first byte of the upper-cased login name, with '\0' passed if
    // that byte is missing.
    if (!hasProgramRight(access, firstLetter.isEmpty() ? '\0' : firstLetter[0]))
        return { Outcome::UnknownUser, notAuthorized, {} };
    return { Outcome::Accepted, {}, loginName };
}

} // namespace valorama
