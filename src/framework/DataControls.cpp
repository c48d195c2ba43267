/*
 * Binds editing widgets to one field of a db::Query. DataSource observes the query and turns its
 * notifications into recordChanged(moved). Each DataAware control listens to that signal and
 * refreshes to show the current row's field, unless it holds unsaved typing (m_dirty) and the row
 * has not moved. Text controls mark themselves dirty when the user types and write the text back
 * in leave, through updateRecord, which puts the query in edit first; the exit handler runs after
 * that. The check box, radio group and lookup combo write as soon as they are clicked, and refresh
 * to the stored value when the write throws.
 */
#include "DataControls.h"

#include "QueryModel.h"
#include "session/exceptions.h"

#include "db/format.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QRadioButton>
#include <QVBoxLayout>

namespace korva {

// ---- DataSource -------------------------------------------------------------

DataSource::DataSource(QObject *parent, db::Query *dataSet) : QObject(parent)
{
    setDataSet(dataSet);
}

DataSource::~DataSource() = default;

void DataSource::setDataSet(db::Query *dataSet)
{
    // Unregisters from the old query so it no longer notifies this source.
    if (m_query)
        m_query->removeObserver(this);
    m_query = dataSet;
    if (m_query)
        m_query->addObserver(this);
    // moved is true, so every bound control drops its pending typing and shows the new query's
    // value.
    emit recordChanged(true);
}

void DataSource::queryDestroyed(db::Query &)
{
    // The query is going away: clearing the pointer keeps field() and edit() away from it, and the
    // controls show nothing.
    m_query = nullptr;
    emit recordChanged(true);
}

db::Field *DataSource::field(const QString &name) const
{
    // A closed query yields no field, so the bound controls show empty text.
    return m_query && m_query->isOpen() ? m_query->findField(name) : nullptr;
}

void DataSource::edit()
{
    if (m_query && !m_query->isEditing())
        m_query->edit();
}

void DataSource::rowChanged(int row)
{
    // Changes to other rows do not redraw these controls, which follow only the current row.
    if (m_query && row == m_query->currentRow())
        emit recordChanged(false);
}

// ---- DataAware --------------------------------------------------------------

void DataAware::setDataSource(DataSource *source)
{
    m_source = source;
    connectSource();
}

void DataAware::setDataField(const QString &fieldName)
{
    m_fieldName = fieldName;
    // Pending typing belonged to the old field and is dropped.
    m_dirty = false;
    refresh();
}

void DataAware::bind(DataSource *source, const QString &fieldName)
{
    // The field name is set before connecting, so the refresh in connectSource already reads the
    // right field.
    m_fieldName = fieldName;
    setDataSource(source);
}

void DataAware::connectSource()
{
    // Drops the previous connection, so a rebound control listens to one source only.
    QObject::disconnect(m_conn);
    if (m_source) {
        m_conn =
            QObject::connect(m_source, &DataSource::recordChanged, widget(), [this](bool moved) {
                if (moved)
                    m_dirty = false;
                // Same row, another change (moved false): a control with unsaved typing keeps the
                // user's text, so filling another field does not wipe what is being typed here.
                if (!m_dirty)
                    refresh();
            });
    }
    m_dirty = false;
    refresh();
}

db::Field *DataAware::field() const
{
    return m_source && !m_fieldName.isEmpty() ? m_source->field(m_fieldName) : nullptr;
}

void DataAware::writeValue(const QVariant &value)
{
    db::Field *f = field();
    if (!f)
        return;
    // Clicking a check box to checked when the field already holds 1 leaves the query out of edit.
    if (sameValue(f->value(), value))
        return; // choosing what is already there changes nothing
    m_source->edit();
    f->setValue(value);
}

void DataAware::writeText(const QString &text)
{
    db::Field *f = field();
    // Only text typed since the last refresh is written, so leaving an untouched box writes
    // nothing, even when its formatted text differs from the field's plain value.
    if (!f || !m_dirty)
        return;
    if (text != f->asString()) {
        m_source->edit();
        f->setAsString(text);
    }
    // Cleared after writing, so later recordChanged signals refresh this control again.
    m_dirty = false;
}

void DataAware::leave()
{
    try {
        updateRecord();
    } catch (...) {
        // A value the field refuses: tell, and keep the user in the control.
        handleException(std::current_exception());
        // The exit handler does not run, and the focus goes back to the control so the user can
        // correct the value.
        widget()->setFocus();
        return;
    }
    if (onExit) {
        auto handler = onExit;
        runGuarded([&] { handler(widget()); });
    }
}

static bool leavingForReal(QFocusEvent *e)
{
    // A pop-up menu or another window taking the focus is not leaving the control.
    return e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason;
}

DataAware *dataAware(QWidget *w)
{
    // dynamic_cast, because DataAware is not a QObject, so qobject_cast cannot reach it.
    return dynamic_cast<DataAware *>(w);
}

// ---- DBEdit -----------------------------------------------------------------

DBEdit::DBEdit(QWidget *parent, const QString &objectName) : QLineEdit(parent)
{
    if (!objectName.isEmpty())
        setObjectName(objectName);
    // textEdited fires only for the user's typing, not for setText in refresh, so refresh never
    // marks the box dirty.
    connect(this, &QLineEdit::textEdited, this, [this] { m_dirty = true; });
}

void DBEdit::updateRecord()
{
    writeText(text());
}

void DBEdit::refresh()
{
    db::Field *f = field();
    // While focused and editable the box shows the plain asString text; otherwise it shows
    // displayText, the formatted one.
    setText(f ? (hasFocus() && !isReadOnly() ? f->asString() : f->displayText()) : QString());
    // A read-only field makes the box read-only; refresh never turns that off again.
    if (f && f->readOnly)
        setReadOnly(true);
}

void DBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (leavingForReal(event)) {
        leave();
        // If leave kept the focus here because the value was refused, the typed text stays as it
        // is instead of being reformatted.
        if (!m_dirty && !hasFocus())
            refresh(); // formatted again
    }
}

void DBEdit::focusInEvent(QFocusEvent *event)
{
    // The user edits the plain value ("1234,5"), not the formatted one ("1.234,50").
    if (!m_dirty && !isReadOnly())
        refresh();
    QLineEdit::focusInEvent(event);
}

// ---- DBDateEdit -------------------------------------------------------------

DBDateEdit::DBDateEdit(QWidget *parent, const QString &objectName) : QLineEdit(parent)
{
    if (!objectName.isEmpty())
        setObjectName(objectName);
    setInputMask(QStringLiteral("99/99/9999;_"));
    connect(this, &QLineEdit::textEdited, this, [this] { m_dirty = true; });
}

QString DBDateEdit::dateText() const
{
    QString t = text();
    // A box holding only separators and blanks counts as empty, which updateRecord turns into a
    // null date.
    return t.remove(QLatin1Char('/')).trimmed().isEmpty() ? QString() : text();
}

void DBDateEdit::updateRecord()
{
    db::Field *f = field();
    if (!f || !m_dirty)
        return;
    const QString t = dateText();
    if (t.isEmpty()) {
        if (!f->isNull()) {
            dataSource()->edit();
            f->clear();
        }
    } else {
        const QDate d = db::parseUserDate(t);
        // The exception goes back to leave, which reports it and keeps the focus here; m_dirty
        // stays true, so the typed text is kept.
        if (!d.isValid())
            throw std::runtime_error("Data inválida. Informe a data no formato dd/mm/aaaa.");
        if (f->asDate() != d || f->isNull()) {
            dataSource()->edit();
            f->setValue(d);
        }
    }
    m_dirty = false;
}

void DBDateEdit::refresh()
{
    db::Field *f = field();
    // A null date shows as an empty box, which dateText reads back as empty.
    setText(f && !f->isNull() ? db::formatDate(f->asDate()) : QString());
}

void DBDateEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (leavingForReal(event))
        leave();
}

// ---- DBText -----------------------------------------------------------------

DBText::DBText(QWidget *parent, const QString &objectName) : QLabel(parent)
{
    if (!objectName.isEmpty())
        setObjectName(objectName);
}

void DBText::refresh()
{
    db::Field *f = field();
    setText(f ? f->displayText() : QString());
}

// ---- DBCheckBox -------------------------------------------------------------

DBCheckBox::DBCheckBox(QWidget *parent, const QString &objectName) : QCheckBox(parent)
{
    if (!objectName.isEmpty())
        setObjectName(objectName);
    // A click writes at once, as the box shows the new state.
    connect(this, &QCheckBox::clicked, this, guarded([this](bool on) {
                m_dirty = true;
                try {
                    writeValue(on ? valueChecked : valueUnchecked);
                } catch (...) {
                    // On failure the box goes back to the stored value before the exception
                    // continues to guarded.
                    m_dirty = false;
                    refresh();
                    throw;
                }
                m_dirty = false;
            }));
}

// Nothing is pending on leave, because each click has already written its value.
void DBCheckBox::updateRecord()
{
}

void DBCheckBox::refresh()
{
    db::Field *f = field();
    // Signals are blocked, so listeners to the box's signals do not react to refresh.
    const QSignalBlocker block(this);
    // Any value other than valueChecked, null included, shows as unchecked.
    setChecked(f && sameValue(f->value(), valueChecked));
}

void DBCheckBox::focusOutEvent(QFocusEvent *event)
{
    QCheckBox::focusOutEvent(event);
    if (leavingForReal(event))
        leave();
}

// ---- DBRadioGroup -----------------------------------------------------------

DBRadioGroup::DBRadioGroup(QWidget *parent, const QString &objectName) : QGroupBox(parent)
{
    if (!objectName.isEmpty())
        setObjectName(objectName);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    // The layout belongs to the group box; setItems adds the buttons to it through layout().
    new QVBoxLayout(this);
    connect(m_group, &QButtonGroup::idClicked, this, guarded([this](int id) {
                // Clicks made while refresh sets the buttons, and ids with no value, write
                // nothing.
                if (m_refreshing || id < 0 || id >= m_values.size())
                    return;
                try {
                    writeValue(m_values.at(id));
                } catch (...) {
                    refresh();
                    throw;
                }
            }));
}

void DBRadioGroup::setItems(const QStringList &captions, const QVariantList &values)
{
    for (QAbstractButton *b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    m_items = captions;
    m_values = values;
    // With no values, each caption is its own value: captions "A" and "B" store "A" or "B".
    if (m_values.isEmpty())
        for (const QString &c : captions)
            m_values << c;
    for (int i = 0; i < captions.size(); ++i) {
        auto *b = new QRadioButton(captions.at(i), this);
        b->setObjectName(objectName() + QStringLiteral("_") + QString::number(i));
        // The focus sits on the radio buttons, not on the box, so the box watches their focus
        // events.
        b->installEventFilter(this);
        m_group->addButton(b, i);
        layout()->addWidget(b);
    }
    refresh();
}

int DBRadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

void DBRadioGroup::setItemIndex(int index)
{
    // click() goes through idClicked, so the value is written as if the user chose it; an unknown
    // index does nothing.
    if (QAbstractButton *b = m_group->button(index))
        b->click();
}

void DBRadioGroup::refresh()
{
    m_refreshing = true;
    db::Field *f = field();
    int found = -1;
    // The loop does not stop at the first match, so with duplicate values the last one is checked;
    // with no match, found stays -1.
    for (int i = 0; f && i < m_values.size(); ++i)
        if (sameValue(m_values.at(i), f->value()))
            found = i;
    // An exclusive group cannot have every button unchecked; turning exclusivity off lets found =
    // -1 show none checked.
    m_group->setExclusive(false);
    for (QAbstractButton *b : m_group->buttons())
        b->setChecked(m_group->id(b) == found);
    m_group->setExclusive(true);
    m_refreshing = false;
}

bool DBRadioGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        auto *fe = static_cast<QFocusEvent *>(event);
        QWidget *next = QApplication::focusWidget();
        // Moving between the group's own buttons is not leaving the group.
        const bool inside = next && isAncestorOf(next);
        if (!inside && leavingForReal(fe))
            leave();
    }
    return QGroupBox::eventFilter(watched, event);
}

// ---- DBLookupCombo ----------------------------------------------------------

DBLookupCombo::DBLookupCombo(QWidget *parent, const QString &objectName) : QComboBox(parent)
{
    if (!objectName.isEmpty())
        setObjectName(objectName);
    connect(this, &QComboBox::activated, this, guarded([this](int i) {
                if (m_refreshing || i < 0 || i >= m_keys.size())
                    return;
                try {
                    writeValue(m_keys.at(i));
                } catch (...) {
                    refresh();
                    throw;
                }
            }));
}

void DBLookupCombo::setListSource(db::Query *list, const QString &keyField,
                                  const QString &listField)
{
    m_list = list;
    m_keyField = keyField;
    m_listField = listField;
    reloadList();
}

void DBLookupCombo::reloadList()
{
    m_refreshing = true;
    clear();
    m_keys.clear();
    if (m_list && m_list->isOpen()) {
        // The key and list fields are found by name once; each row's values are then read by
        // index.
        const int k = m_list->field(m_keyField).index();
        const int t = m_list->field(m_listField).index();
        const db::Field &tf = m_list->field(t);
        for (int r = 0; r < m_list->recordCount(); ++r) {
            m_keys << m_list->valueAt(r, k);
            // The text is formatted with the list field's type and displayFormat, as the field
            // itself would display it.
            addItem(db::Field::displayText(m_list->valueAt(r, t), tf.type(), tf.displayFormat));
        }
    }
    m_refreshing = false;
    refresh();
}

void DBLookupCombo::refresh()
{
    m_refreshing = true;
    db::Field *f = field();
    int found = -1;
    for (int i = 0; f && i < m_keys.size(); ++i)
        if (sameValue(m_keys.at(i), f->value()))
            found = i;
    // Index -1 leaves the combo with no selection when the value is not in the list, or when there
    // is no field.
    setCurrentIndex(found);
    m_refreshing = false;
}

void DBLookupCombo::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    if (leavingForReal(event))
        leave();
}

// ---- DBMemo -----------------------------------------------------------------

DBMemo::DBMemo(QWidget *parent, const QString &objectName) : QPlainTextEdit(parent)
{
    if (!objectName.isEmpty())
        setObjectName(objectName);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText in refresh also fires textChanged, but only while the memo has the focus
        // does the change count as the user's typing.
        if (hasFocus())
            m_dirty = true;
    });
}

void DBMemo::updateRecord()
{
    writeText(toPlainText());
}

void DBMemo::refresh()
{
    db::Field *f = field();
    const QString texto = f ? f->asString() : QString();
    // Another field of the row changed: the text, its cursor and what the
    // user may undo stay as they are.
    if (texto == toPlainText())
        return;
    const QSignalBlocker block(this);
    setPlainText(texto);
}

void DBMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (leavingForReal(event))
        leave();
}

} // namespace korva
