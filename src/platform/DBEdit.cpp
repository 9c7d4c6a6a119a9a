/*
 * Binds a line edit to one dataset field: bind() converts the field's suite mask, hooks the
 * dataset's reset and row-change signals to showField, and shows the current value. Typing sets
 * m_dirty, and commit() writes dirty text into the field. focusOutEvent commits when the box is
 * left, reports a refused text and takes the focus back. showField clears m_dirty, so a reload
 * discards text not yet written.
 */
#include "platform/DBEdit.h"

#include "data/ClientDataSet.h"
#include "data/DataSource.h"
#include "platform/ErrorReporting.h"

#include <QFocusEvent>
#include <QTimer>

namespace valorama {

// Qt reads 9 as a required digit and 0 as an optional one, the reverse of the suite, so the two
// are swapped. A leading '!' is dropped, and the third ';' section gives the blank, '_' when
// absent: "!99/99/00;1;_" gives "00/00/99;_".
QString DBEdit::qtMask(const QString &suiteMask)
{
    QString mask = suiteMask.section(QLatin1Char(';'), 0, 0);
    if (mask.startsWith(QLatin1Char('!')))
        mask.remove(0, 1);
    QString out;
    for (const QChar c : std::as_const(mask)) {
        if (c == QLatin1Char('9'))
            out += QLatin1Char('0');
        else if (c == QLatin1Char('0'))
            out += QLatin1Char('9');
        else
            out += c;
    }
    const QString blank = suiteMask.section(QLatin1Char(';'), 2, 2);
    return out + QLatin1Char(';') + (blank.isEmpty() ? QStringLiteral("_") : blank);
}

DBEdit::DBEdit(const QString &name, QWidget *parent) : QLineEdit(parent)
{
    setObjectName(name);
    setReadOnly(true);
    // textEdited fires for user edits only, not for setText, so a value shown from the field is
    // never dirty.
    connect(this, &QLineEdit::textEdited, this, [this] { m_dirty = true; });
}

void DBEdit::bind(DataSource *source, const QString &field)
{
    m_source = source;
    m_field = field;
    const QString mask = source->dataSet()->editMask(field);
    if (!mask.isEmpty())
        setInputMask(qtMask(mask));
    ClientDataSet *ds = source->dataSet();
    connect(ds, &ClientDataSet::dataReset, this, &DBEdit::showField);
    connect(ds, &ClientDataSet::currentChanged, this, &DBEdit::showField);
    showField();
}

void DBEdit::showField()
{
    if (!m_source)
        return;
    ClientDataSet *ds = m_source->dataSet();
    m_dirty = false;
    setReadOnly(!ds->active());
    if (!ds->active() || ds->fieldIndex(m_field) < 0) {
        clear();
        return;
    }
    setText(ds->fieldByName(m_field).asString());
}

void DBEdit::setTypedText(const QString &text)
{
    setReadOnly(false);
    setText(text);
    m_dirty = true;
}

void DBEdit::commit()
{
    if (!m_dirty || !m_source)
        return;
    ClientDataSet *ds = m_source->dataSet();
    // A run that failed with the server away leaves the row closed: the text waits, as typed,
    // until the next run opens the row again and writes it.
    if (!ds->active())
        return;
    QString text = this->text();
    if (!inputMask().isEmpty()) {
        // For example, "  /  /  " becomes "//", which holds only separators, so the field gets an
        // empty string.
        text.remove(QLatin1Char(' '));
        // A box with only its fixed separators is an empty value.
        if (text.count(QLatin1Char('/')) + text.count(QLatin1Char(':')) == text.size())
            text.clear();
    }
    // m_dirty is cleared only after setAsString returns, so a refused text stays pending for the
    // next commit.
    ds->edit();
    ds->fieldByName(m_field).setAsString(text);
    m_dirty = false;
}

void DBEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // An empty masked box takes its first digit at the start, wherever it was clicked.
    if (!inputMask().isEmpty()
        && displayText().remove(QLatin1Char('_')).remove(QLatin1Char('/')).remove(QLatin1Char(':')).trimmed().isEmpty())
        QTimer::singleShot(0, this, [this] { setCursorPosition(0); });
}

void DBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Leaving for another window or a popup writes nothing; the text stays dirty and is written on
    // a later focus loss or commit.
    if (!m_dirty || event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    try {
        commit();
    } catch (const std::exception &e) {
        reportError(e);
        // Deferred so that it runs after the focus change in progress has finished.
        QTimer::singleShot(0, this, [this] { setFocus(); });
    }
}

} // namespace valorama
