#include "platform/PeriodPresetBox.h"

#include "core/Formats.h"
#include "core/PeriodPresets.h"
#include "platform/DBEdit.h"

#include <QKeyEvent>
#include <QWheelEvent>

namespace valorama {

PeriodPresetBox::PeriodPresetBox(DBEdit *start, DBEdit *end, QWidget *parent)
    : QComboBox(parent), m_start(start), m_end(end)
{
    setObjectName(QStringLiteral("periodPresetBox"));
    setPlaceholderText(QStringLiteral("Período rápido"));
    setAccessibleName(QStringLiteral("Período rápido"));
    addItems(PeriodPresets::names());
    setCurrentIndex(-1);
    // A Tab stop after the end date, opened from the keyboard (F4, Alt+Down, Space) like any
    // drop-down; the panels' Enter walk passes it by.
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::activated, this, [this](int index) {
        choose(index);
        setCurrentIndex(-1); // ready for the next choice
    });
}

void PeriodPresetBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        showPopup();
        event->accept();
        return;
    default:
        if (!event->text().trimmed().isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            showPopup(); // type-ahead would choose the first preset with that letter
            event->accept();
            return;
        }
        QComboBox::keyPressEvent(event);
    }
}

void PeriodPresetBox::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}

void PeriodPresetBox::choose(int preset)
{
    const PeriodPresets::Period p = PeriodPresets::period(preset, today());
    if (!p.start.isValid())
        return;
    m_start->setTypedText(Formats::date(p.start));
    m_end->setTypedText(Formats::date(p.end));
}

} // namespace valorama
