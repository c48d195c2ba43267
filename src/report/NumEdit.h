#pragma once

#include "db/decimal.h"

#include <QLineEdit>

#include <functional>

class NumEditText;

// Single-line edit for one decimal number with a fixed number of decimals.
// Focused, it shows plain digits ("1234567,00") that the user types into under
// strict key rules; unfocused it paints the number itself, with or without
// thousands separators ("1.234.567,00"). It can refuse to let the focus go while
// the value lies outside [MinValue, MaxValue] (both 0: no range). Text that
// arrives other than by a typed key (a paste, a drop) must be a number the
// keys could have typed, or one written the Portuguese way ("1.234,56"),
// which then takes the edit's plain form; anything else is refused.
class TNumEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int Decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(bool ShowSeparator READ showSeparator WRITE setShowSeparator)
    Q_PROPERTY(db::Decimal Value READ value WRITE setValue)

public:
    explicit TNumEdit(QWidget *parent = nullptr);

    // Left, right (the default) or centre; used focused and unfocused.
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);

    int decimals() const { return m_decimals; }
    void setDecimals(int decimals);

    db::Decimal maxValue() const { return m_maxValue; }
    void setMaxValue(const db::Decimal &v) { m_maxValue = v; }
    db::Decimal minValue() const { return m_minValue; }
    void setMinValue(const db::Decimal &v) { m_minValue = v; }
    bool hasRange() const { return !(m_minValue.isZero() && m_maxValue.isZero()); }
    bool inRange() const;

    bool showSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool on);

    db::Decimal value() const { return parseText(text()); }
    void setValue(const db::Decimal &value);

    // The number as painted while the control has no focus.
    QString paintedText() const;

    // Text rules shared with whoever needs to read such a text: every digit and the
    // first decimal comma, in order; a leading "-" makes it negative.
    static db::Decimal parseText(const QString &text);
    static QString formatValue(const db::Decimal &value, int decimals, bool thousands);

    // Called with the control when the focus tries to leave with an out-of-range
    // value; without it the control beeps.
    std::function<void(TNumEdit *)> OnOutOfRange;

signals:
    // A keystroke or an exit was refused; the control has just beeped.
    void refused();
    // The focus left with an acceptable value (the exit event).
    void exited();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class NumEditText;
    void refuse();
    bool allSelected() const;
    void insertText(const QString &s);
    void toggleSign();
    void typeDecimalSeparator();

    Qt::Alignment m_alignment = Qt::AlignRight;
    int m_decimals = 2;
    db::Decimal m_maxValue;
    db::Decimal m_minValue;
    bool m_showSeparator = true;
    bool m_selectOnRelease = false;
    bool m_takingFocusBack = false;
};
