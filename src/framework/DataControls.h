#pragma once

// Controls bound to one field of a query through a data source. They show the
// field of the query's current row, write what the user typed back into the
// field when the user leaves them (putting the query in edit first), and then
// run their exit handler, where windows check codes and fill descriptions.

#include "QueryModel.h"

#include "db/query.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QStringList>

#include <functional>

class QButtonGroup;

namespace korva {

// Link between a query and the controls that show it.
class DataSource : public QObject, public db::QueryObserver
{
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr, db::Query *dataSet = nullptr);
    ~DataSource() override;

    db::Query *dataSet() const { return m_query; }
    void setDataSet(db::Query *dataSet);
    db::Field *field(const QString &name) const;
    // Puts the query in edit unless it already is (an empty query gets a new row).
    void edit();

signals:
    // The values shown may have changed; `moved` when it is another row now.
    void recordChanged(bool moved);
    void dataSetStateChanged();

private:
    void queryReset() override { emit recordChanged(true); }
    void rowChanged(int row) override;
    void currentRowChanged(int) override { emit recordChanged(true); }
    void stateChanged() override { emit dataSetStateChanged(); }
    void queryDestroyed(db::Query &) override;

    db::Query *m_query = nullptr;
};

// What every data-aware control has.
class DataAware
{
public:
    virtual ~DataAware() = default;

    DataSource *dataSource() const { return m_source; }
    const QString &dataField() const { return m_fieldName; }
    void setDataSource(DataSource *source);
    void setDataField(const QString &fieldName);
    void bind(DataSource *source, const QString &fieldName);
    db::Field *field() const;

    // Runs after the control wrote its value, when the user leaves it.
    std::function<void(QWidget *sender)> onExit;

    // Writes the control's pending text into the field; nothing when unchanged.
    virtual void updateRecord() = 0;
    // Shows the field's value again.
    virtual void refresh() = 0;
    virtual QWidget *widget() = 0;
    // Text boxes whose exit handler saving must run once (the "data-aware edits").
    virtual bool isDataAwareEdit() const { return false; }

protected:
    // Leaving the control: write, then the exit handler; both guarded.
    void leave();
    void writeValue(const QVariant &value);
    void writeText(const QString &text);
    bool m_dirty = false;

private:
    void connectSource();
    DataSource *m_source = nullptr;
    QString m_fieldName;
    QMetaObject::Connection m_conn;
};

class DBEdit : public QLineEdit, public DataAware
{
    Q_OBJECT
public:
    explicit DBEdit(QWidget *parent = nullptr, const QString &objectName = {});
    void updateRecord() override;
    void refresh() override;
    QWidget *widget() override { return this; }
    bool isDataAwareEdit() const override { return true; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

// Date typed and shown as dd/mm/yyyy; an empty box is a null date.
class DBDateEdit : public QLineEdit, public DataAware
{
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget *parent = nullptr, const QString &objectName = {});
    void updateRecord() override;
    void refresh() override;
    QWidget *widget() override { return this; }
    bool isDataAwareEdit() const override { return true; }
    QString dateText() const; // the typed text without the mask's blanks

protected:
    void focusOutEvent(QFocusEvent *event) override;
};

class DBText : public QLabel, public DataAware
{
    Q_OBJECT
public:
    explicit DBText(QWidget *parent = nullptr, const QString &objectName = {});
    void updateRecord() override {}
    void refresh() override;
    QWidget *widget() override { return this; }
};

// Checked when the field holds the checked value (1), else unchecked (0).
class DBCheckBox : public QCheckBox, public DataAware
{
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget *parent = nullptr, const QString &objectName = {});
    QVariant valueChecked = 1;
    QVariant valueUnchecked = 0;
    void updateRecord() override;
    void refresh() override;
    QWidget *widget() override { return this; }

protected:
    void focusOutEvent(QFocusEvent *event) override;
};

// Options with a value each; the field holds the chosen option's value.
class DBRadioGroup : public QGroupBox, public DataAware
{
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget *parent = nullptr, const QString &objectName = {});
    void setItems(const QStringList &captions, const QVariantList &values = {});
    const QStringList &items() const { return m_items; }
    int itemIndex() const;        // -1 when the value matches no option
    void setItemIndex(int index); // as the user choosing it
    void updateRecord() override {}
    void refresh() override;
    QWidget *widget() override { return this; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList m_items;
    QVariantList m_values;
    QButtonGroup *m_group;
    bool m_refreshing = false;
};

// A list from another query: shows `listField`, writes `keyField` into the data field.
class DBLookupCombo : public QComboBox, public DataAware
{
    Q_OBJECT
public:
    explicit DBLookupCombo(QWidget *parent = nullptr, const QString &objectName = {});
    void setListSource(db::Query *list, const QString &keyField, const QString &listField);
    void reloadList();
    void updateRecord() override {}
    void refresh() override;
    QWidget *widget() override { return this; }

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    db::Query *m_list = nullptr;
    QString m_keyField, m_listField;
    QVariantList m_keys;
    bool m_refreshing = false;
};

class DBMemo : public QPlainTextEdit, public DataAware
{
    Q_OBJECT
public:
    explicit DBMemo(QWidget *parent = nullptr, const QString &objectName = {});
    void updateRecord() override;
    void refresh() override;
    QWidget *widget() override { return this; }

protected:
    void focusOutEvent(QFocusEvent *event) override;
};

// The data-aware control a widget is (or nullptr).
DataAware *dataAware(QWidget *w);

} // namespace korva
