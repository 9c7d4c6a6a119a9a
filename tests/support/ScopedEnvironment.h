#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

#include <vector>

namespace valorama::test {

// Environment variables set or unset for a while: restore() (or the destructor) puts back each
// one as it was before, a previous value or its absence, so the next test starts from the same
// environment.
class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

    void set(const char *name, const QByteArray &value);
    void unset(const char *name);
    void restore();

private:
    struct Previous
    {
        QByteArray name;
        bool wasSet = false;
        QByteArray value;
    };
    void remember(const char *name);

    std::vector<Previous> m_previous;
};

// "NAME=value" (or "NAME unset") for every variable that differs from before; empty when none.
QString environmentChanges(const QProcessEnvironment &before);

} // namespace valorama::test
