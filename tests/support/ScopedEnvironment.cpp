/*
 * Changes environment variables for a scope and puts them back. Each call to set and unset first
 * records the variable's current state, and restore replays those records newest first, either
 * when it is called or on destruction. environmentChanges reports how the process environment
 * differs from an earlier snapshot.
 */
#include "ScopedEnvironment.h"

#include <QStringList>

namespace valorama::test {

ScopedEnvironment::~ScopedEnvironment()
{
    restore();
}

void ScopedEnvironment::remember(const char *name)
{
    // Both whether the variable was set and its value are kept, so a variable that was set but
    // empty comes back set rather than missing.
    m_previous.push_back({ name, qEnvironmentVariableIsSet(name), qgetenv(name) });
}

void ScopedEnvironment::set(const char *name, const QByteArray &value)
{
    remember(name);
    qputenv(name, value);
}

void ScopedEnvironment::unset(const char *name)
{
    remember(name);
    qunsetenv(name);
}

void ScopedEnvironment::restore()
{
    // Latest first: a variable set twice ends as it was before the first time.
    for (auto it = m_previous.rbegin(); it != m_previous.rend(); ++it) {
        if (it->wasSet)
            qputenv(it->name.constData(), it->value);
        else
            qunsetenv(it->name.constData());
    }
    // Clearing the records makes a later restore, such as the destructor's after an explicit call,
    // do nothing.
    m_previous.clear();
}

// Added or changed variables appear as NAME=value, then removed ones as "NAME unset", all joined
// by ", "; the result is empty when nothing differs.
QString environmentChanges(const QProcessEnvironment &before)
{
    const QProcessEnvironment now = QProcessEnvironment::systemEnvironment();
    QStringList changes;
    const QStringList nowKeys = now.keys();
    for (const QString &name : nowKeys)
        if (!before.contains(name) || before.value(name) != now.value(name))
            changes << name + QLatin1Char('=') + now.value(name);
    const QStringList beforeKeys = before.keys();
    for (const QString &name : beforeKeys)
        if (!now.contains(name))
            changes << name + QStringLiteral(" unset");
    return changes.join(QStringLiteral(", "));
}

} // namespace valorama::test
