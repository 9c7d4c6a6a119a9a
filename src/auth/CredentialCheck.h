#pragma once

#include <QString>

namespace valorama {

class MainDatabase;

// The suite's check of a user name and password against USUARIOS and the user's right to this
// program, as the login panel and the command line make it. Throws DatabaseError when USUARIOS
// cannot be read.
class CredentialCheck
{
public:
    enum class Outcome {
        Accepted,
        EmptyName,
        NameTooLong,
        PasswordTooLong,
        UnknownUser, // no such user, or one without the right to this program
        WrongPassword,
    };

    struct Result
    {
        Outcome outcome = Outcome::EmptyName;
        QString message; // the suite's text for a refusal; empty when accepted
        QString loginName; // the upper-cased name, at most 60 characters, when accepted
    };

    static Result check(MainDatabase &mainDb, const QString &name, const QString &password);
};

} // namespace valorama
