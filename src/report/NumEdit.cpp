#include "NumEdit.h"

#include "db/format.h"
#include "session/exceptions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include <algorithm>

namespace {
constexpr QChar comma = db::decimalSeparator;
constexpr int textMargin = 2; // the line edit's own horizontal margin
} // namespace

TNumEdit::TNumEdit(QWidget *parent)
    : QLineEdit(parent)
{
    QLineEdit::setAlignment(m_alignment | Qt::AlignVCenter);
    setValue(db::Decimal());
}

db::Decimal TNumEdit::parseText(const QString &text)
{
    QString digits = QStringLiteral("0");
    bool separatorSeen = false;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            digits += c;
        } else if (c == comma && !separatorSeen) {
            separatorSeen = true;
            digits += u'.';
        }
    }
    db::Decimal v = db::Decimal::parse(digits).value_or(db::Decimal());
    if (!v.isZero() && text.startsWith(u'-'))
        v = -v;
    return v;
}

QString TNumEdit::formatValue(const db::Decimal &value, int decimals, bool thousands)
{
    QString format = thousands ? QStringLiteral(",0") : QStringLiteral("0");
    if (decimals > 0)
        format += u'.' + QString(decimals, u'0');
    return db::formatNumber(value, format);
}

void TNumEdit::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    QLineEdit::setAlignment(m_alignment | Qt::AlignVCenter);
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    m_decimals = std::clamp(decimals, 0, 18);
    setValue(value());
}

void TNumEdit::setShowSeparator(bool on)
{
    m_showSeparator = on;
    update();
}

void TNumEdit::setValue(const db::Decimal &value)
{
    setText(formatValue(value, m_decimals, false));
    if (hasFocus())
        selectAll();
    update();
}

bool TNumEdit::inRange() const
{
    if (!hasRange())
        return true;
    const db::Decimal v = value();
    return m_minValue <= v && v <= m_maxValue;
}

QString TNumEdit::paintedText() const
{
    return formatValue(value(), m_decimals, m_showSeparator);
}

void TNumEdit::refuse()
{
    QApplication::beep();
    emit refused();
}

bool TNumEdit::allSelected() const
{
    return hasSelectedText() && selectedText() == text();
}

void TNumEdit::insertText(const QString &s)
{
    insert(s);
}

void TNumEdit::toggleSign()
{
    const db::Decimal v = value();
    const int pos = cursorPosition();
    if (v.sign() > 0) {
        setText(u'-' + text());
        setCursorPosition(pos + 1);
    } else if (v.sign() < 0) {
        setText(text().mid(1));
        setCursorPosition(std::max(0, pos - 1));
    }
}

void TNumEdit::typeDecimalSeparator()
{
    if (allSelected()) {
        insert(QString(comma));
        return;
    }
    const int pos = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype existing = text().indexOf(comma);
    if (existing >= 0) {
        deselect();
        setCursorPosition(int(existing) + 1);
        return;
    }
    // At most `decimals` digits may follow the new separator.
    setText(text().left(pos + m_decimals));
    setCursorPosition(pos);
    insert(QString(comma));
}

bool TNumEdit::event(QEvent *event)
{
    // Control letters the edit refuses stay free for the window's shortcuts.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->modifiers() & Qt::ControlModifier) && key->key() >= Qt::Key_A
            && key->key() <= Qt::Key_Z && key->key() != Qt::Key_C && key->key() != Qt::Key_V
            && key->key() != Qt::Key_X) {
            event->ignore();
            return false;
        }
    }
    return QLineEdit::event(event);
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;

    // Keys that type no character keep the edit's own handling: caret moves,
    // Delete, Enter (the owner acts on it), Escape and Tab (the window's).
    QChar c;
    if (ctrl) {
        if (key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X) {
            c = QChar(key - Qt::Key_A + 1); // the control character the key types
        } else if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            refuse();
            return;
        } else {
            QLineEdit::keyPressEvent(event);
            return;
        }
    } else if (key == Qt::Key_Backspace) {
        c = QChar(u'\b');
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape
               || key == Qt::Key_Tab || key == Qt::Key_Backtab || event->text().isEmpty()
               || !event->text().at(0).isPrint()) {
        QLineEdit::keyPressEvent(event);
        return;
    } else {
        c = event->text().at(0);
    }

    if (c == u'.' || c == u',')
        c = comma;
    const bool digit = c >= u'0' && c <= u'9';
    const bool control = c == u'\b' || c.unicode() < 0x20;
    if (!digit && !control && c != u'-' && c != comma) {
        refuse();
        return;
    }
    // Nothing goes in front of the minus sign.
    if (c != u'-' && cursorPosition() == 0 && !hasSelectedText() && value().isNegative()) {
        refuse();
        return;
    }
    if (c == comma && m_decimals == 0) {
        refuse();
        return;
    }
    if (c == u'-') {
        if (allSelected())
            insert(QStringLiteral("-"));
        else
            toggleSign();
        return;
    }
    if (c == comma) {
        typeDecimalSeparator();
        return;
    }
    if (digit) {
        // A full decimal part: a digit typed inside pushes the last one out; at
        // the end there is no room.
        const qsizetype sep = text().indexOf(comma);
        const int pos = cursorPosition();
        if (sep >= 0 && pos > sep && !hasSelectedText() && text().size() - sep - 1 >= m_decimals) {
            if (pos < text().size()) {
                setText(text().chopped(1));
                setCursorPosition(pos);
            } else {
                refuse();
                return;
            }
        }
        insert(QString(c));
        return;
    }
    QLineEdit::keyPressEvent(event); // backspace, copy, paste, cut
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    setText(formatValue(value(), m_decimals, false));
    selectAll();
    m_selectOnRelease = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (m_selectOnRelease) {
        m_selectOnRelease = false;
        selectAll();
    }
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    // Switching to another window or a menu is not leaving the field.
    const bool leaving = event->reason() != Qt::ActiveWindowFocusReason
                         && event->reason() != Qt::PopupFocusReason;
    if (leaving && !inRange()) {
        if (OnOutOfRange) {
            korva::runGuarded([this] { OnOutOfRange(this); });
        } else {
            refuse();
        }
        // The focus cannot be vetoed while it moves; it is taken back at once.
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
        update();
        return;
    }
    QLineEdit::focusOutEvent(event);
    update();
    if (leaving)
        emit exited();
}

void TNumEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    r = r.marginsRemoved(textMargins());
    r.adjust(textMargin, 0, -textMargin - 1, 0);
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(r, int(m_alignment | Qt::AlignVCenter), paintedText());
}
