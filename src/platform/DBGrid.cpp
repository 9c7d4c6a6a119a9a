/*
 * Shows a dataset through a DataSetTableModel in a table view with single-cell selection, and
 * keeps the view's current row and the dataset's cursor in step both ways. A row change by the
 * user reaches rowLeft, which posts a pending edit before moving the dataset. A model reset or a
 * cursor move in the dataset reaches syncCurrentRow, which moves the view without echoing back.
 * Ctrl+Delete deletes the current record after a confirmation.
 */
#include "platform/DBGrid.h"

#include "data/ClientDataSet.h"
#include "data/DataSource.h"
#include "platform/ErrorReporting.h"
#include "platform/Messages.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

namespace valorama {

DBGrid::DBGrid(const QString &name, DataSource *source, const QList<DataSetTableModel::Column> &columns,
               QWidget *parent)
    : QTableView(parent), m_source(source), m_model(new DataSetTableModel(source->dataSet(), columns, this))
{
    setObjectName(name);
    m_model->onError = [](const std::exception &e) { reportError(e); };
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->setFixedWidth(12);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            guarded([this](const QModelIndex &current, const QModelIndex &) { rowLeft(current.row()); }));
    connect(m_model, &QAbstractItemModel::modelReset, this, &DBGrid::syncCurrentRow);
    connect(source->dataSet(), &ClientDataSet::currentChanged, this, &DBGrid::syncCurrentRow);
}

QMenu *DBGrid::createPopupMenu(const QString &name)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(name);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The request position is in viewport coordinates, hence the viewport's mapping to global.
    connect(this, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint &pos) { menu->popup(viewport()->mapToGlobal(pos)); });
    return menu;
}

void DBGrid::rowLeft(int newRow)
{
    ClientDataSet *ds = m_source->dataSet();
    if (!ds->active() || newRow < 0)
        return;
    // Moving to the row already in Edit keeps that edit open. An Insert is posted even when its
    // own row number is chosen, and any other move posts first, so the pending row is written
    // before the cursor leaves.
    if (ds->state() == ClientDataSet::State::Edit || ds->state() == ClientDataSet::State::Insert) {
        if (newRow == ds->recNo() && ds->state() == ClientDataSet::State::Edit)
            return;
        ds->post(); // writes the row back at once
    }
    ds->moveTo(newRow);
}

void DBGrid::syncCurrentRow()
{
    ClientDataSet *ds = m_source->dataSet();
    if (!ds->active() || ds->recNo() < 0 || ds->recNo() >= m_model->rowCount())
        return;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    const QModelIndex target = m_model->index(ds->recNo(), column);
    if (currentIndex() != target) {
        // Blocking the selection model's signals keeps this move from reaching rowLeft and moving
        // the dataset again.
        const QSignalBlocker block(selectionModel());
        setCurrentIndex(target);
    }
}

void DBGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier) && !m_model->isReadOnly()) {
        guarded([this] {
            ClientDataSet *ds = m_source->dataSet();
            // Nothing is deleted on an empty dataset or on the model's trailing row.
            if (!ds->active() || ds->visibleRowCount() == 0
                || (currentIndex().isValid() && m_model->isTrailingRow(currentIndex().row())))
                return;
            if (!Messages::confirm(QStringLiteral("Delete record?")))
                return;
            // For an insert row the cursor is left where it stands before deleting.
            if (currentIndex().isValid() && !ds->isInsertRow(currentIndex().row()))
                ds->moveTo(currentIndex().row());
            ds->deleteRecord();
        })();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace valorama
