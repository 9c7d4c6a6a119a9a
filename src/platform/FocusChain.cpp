/*
 * Two focus movers: one follows Qt's focus chain as Tab does, the other cycles within a given
 * list.
 */
#include "platform/FocusChain.h"

#include <QApplication>
#include <QWidget>

namespace valorama {

void focusNextInTabOrder(QWidget *w)
{
    // The chain is a ring; the walk stops on returning to w, leaving the focus unchanged when no
    // control qualifies.
    for (QWidget *next = w->nextInFocusChain(); next && next != w; next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && next->isVisible() && next->isEnabled()
            && next->focusProxy() == nullptr) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void cycleFocus(const QList<QWidget *> &stops, bool next)
{
    const int count = int(stops.size());
    int at = int(stops.indexOf(QApplication::focusWidget()));
    // With no stop focused, next starts at the first stop and previous at the last. The focused
    // stop is tried last, after all others.
    if (at < 0)
        at = next ? count - 1 : 0;
    for (int step = 1; step <= count; ++step) {
        QWidget *w = stops[(at + (next ? step : count - step)) % count];
        if (w->isVisible() && w->isEnabled()) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

} // namespace valorama
