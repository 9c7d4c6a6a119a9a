#pragma once

#include <QList>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace valorama {

// Moves the focus to the control after w in tab order, as the Tab key would.
void focusNextInTabOrder(QWidget *w);

// Tab (next) or Shift+Tab within the stops alone, from the one that has the focus, skipping the
// hidden and disabled ones: a view laid over other controls keeps Tab among its own.
void cycleFocus(const QList<QWidget *> &stops, bool next);

} // namespace valorama
