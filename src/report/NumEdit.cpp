/*
 * Implements TNumEdit, a number field with two input paths. keyPressEvent decides every typed key
 * by its own rules, while NumEditText, installed as the validator, checks text that reaches the
 * line edit another way and rewrites accepted user-written numbers into the plain form. value() is
 * reparsed from the text on every call. setValue and focusInEvent write plain digits without
 * thousands separators, and paintEvent draws the formatted number only while the edit is
 * unfocused. Every refusal beeps and emits refused(). focusOutEvent checks the range and takes the
 * focus back on a zero-delay timer.
 */
#include "NumEdit.h"

#include "db/format.h"
#include "session/exceptions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <optional>

namespace {
// The edit's only decimal mark; a typed '.' or ',' both become it.
constexpr QChar comma = db::decimalSeparator;
constexpr int textMargin = 2; // the line edit's own horizontal margin
constexpr int maxDigits = 38;  // what an exact number holds

// Digits before the decimal part that count (leading zeros do not).
int integerDigits(QStringView digits)
{
    // Skips leading zeros only: "0012" gives 2, "000" and an empty view give 0.
    qsizetype first = 0;
    while (first < digits.size() && digits[first] == u'0')
        ++first;
    return int(digits.size() - first);
}
} // namespace

// Every change of the text that does not come from a typed key passes here.
class NumEditText : public QValidator
{
public:
    // Parented to the edit, which owns it; m_edit supplies the decimals and the beep.
    explicit NumEditText(TNumEdit *edit) : QValidator(edit), m_edit(edit) {}

    // Plain text passes unchanged. Anything else is parsed as a user-written number; if it fits,
    // the input is replaced by its plain form and the caret goes to the end, otherwise the edit
    // beeps and the change is refused.
    State validate(QString &input, int &pos) const override
    {
        if (isPlain(input))
            return Acceptable;
        const std::optional<db::Decimal> v = db::parseUserNumber(input);
        if (v && fits(*v)) {
            input = db::plainNumber(*v);
            pos = int(input.size());
            return Acceptable;
        }
        m_edit->refuse();
        return Invalid;
    }

private:
    // What the keys can type: a sign, digits, one decimal comma and no more
    // decimals than the edit keeps, in as many digits as a number holds.
    bool isPlain(const QString &text) const
    {
        // Only one leading minus is skipped; a minus anywhere else fails the digit test below.
        qsizetype i = text.startsWith(u'-') ? 1 : 0;
        qsizetype separator = -1;
        for (qsizetype k = i; k < text.size(); ++k) {
            const QChar c = text[k];
            // Only the first comma counts as the separator, and only when decimals are allowed;
            // any other comma fails as a non-digit.
            if (c == comma && separator < 0 && m_edit->decimals() > 0)
                separator = k;
            else if (c < u'0' || c > u'9')
                return false;
        }
        // Worked case with 2 decimals: "-12,345" gives i=1, separator=3, end=3 and 3 typed
        // decimals, so it is refused. The integer check reserves the full decimals count whether
        // typed or not, so 36 integer digits pass and 37 do not. "" and "-" pass.
        const qsizetype end = separator < 0 ? text.size() : separator;
        const int decimals = separator < 0 ? 0 : int(text.size() - separator - 1);
        return decimals <= m_edit->decimals()
               && integerDigits(QStringView(text).mid(i, end - i)) + m_edit->decimals() <= maxDigits;
    }

    bool fits(const db::Decimal &v) const
    {
        // More fractional digits than the edit keeps are refused here, not rounded.
        const db::Decimal n = v.normalized();
        if (n.scale() > m_edit->decimals())
            return false;
        // Only the integer part is counted; its sign is dropped so integerDigits sees digits
        // alone.
        std::string digits = n.truncated(0).toStdString();
        if (!digits.empty() && digits.front() == '-')
            digits.erase(0, 1);
        return integerDigits(QString::fromStdString(digits)) + m_edit->decimals() <= maxDigits;
    }

    TNumEdit *m_edit;
};

// setValue runs before the validator is installed, so the first text is written without passing
// through it.
TNumEdit::TNumEdit(QWidget *parent)
    : QLineEdit(parent)
{
    QLineEdit::setAlignment(m_alignment | Qt::AlignVCenter);
    setValue(db::Decimal());
    setValidator(new NumEditText(this));
}

// Builds a parseable string: a "0", then every digit and '.' for the first comma; dots, spaces and
// later commas are dropped. "1.234,56" becomes "01234.56", ",5" becomes "0.5" and "" becomes "0".
// The sign comes only from a leading '-', and a zero is never negated, so "-" and "-0,00" read as
// zero.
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

// Builds a pattern such as ",0.00" (thousands, 2 decimals) or "0.000" (3 decimals, none) for
// db::formatNumber.
QString TNumEdit::formatValue(const db::Decimal &value, int decimals, bool thousands)
{
    QString format = thousands ? QStringLiteral(",0") : QStringLiteral("0");
    if (decimals > 0)
        format += u'.' + QString(decimals, u'0');
    return db::formatNumber(value, format);
}

void TNumEdit::setAlignment(Qt::Alignment alignment)
{
    // Only the horizontal bits are kept; the text is always centred vertically.
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    QLineEdit::setAlignment(m_alignment | Qt::AlignVCenter);
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    // Decimals are kept within 0..18; rewriting the current value reformats the text to the new
    // count, so "1,50" becomes "1,500" at 3 decimals.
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
    // The text holds the plain form; thousands separators appear only in the unfocused painting.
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
    // Both bounds are inclusive.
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
    // An empty text has no selection, so it never counts as all selected.
    return hasSelectedText() && selectedText() == text();
}

void TNumEdit::insertText(const QString &s)
{
    insert(s);
}

// A zero value has sign 0 and is left alone. The caret is shifted by one so it stays beside the
// same digit.
void TNumEdit::toggleSign()
{
    const db::Decimal v = value();
    const int pos = cursorPosition();
    if (v.sign() > 0) {
        setText(u'-' + text());
        setCursorPosition(pos + 1);
    } else if (v.sign() < 0) {
        // A negative value only parses from a text starting with '-', so the first character
        // dropped here is that minus.
        setText(text().mid(1));
        setCursorPosition(std::max(0, pos - 1));
    }
}

void TNumEdit::typeDecimalSeparator()
{
    // With everything selected the comma replaces the text, leaving just ",".
    if (allSelected()) {
        insert(QString(comma));
        return;
    }
    const int pos = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype existing = text().indexOf(comma);
    // A second comma is never made; the caret jumps just past the existing one.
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
        // Ignoring the override keeps QLineEdit from claiming Ctrl+A, Ctrl+Z and the like, which
        // the key handler refuses anyway; copy, paste and cut stay with the edit.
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
            // Ctrl+C, Ctrl+V and Ctrl+X map to the codes 3, 22 and 24, which count as control
            // characters below and reach QLineEdit's own handling at the end.
            c = QChar(key - Qt::Key_A + 1); // the control character the key types
        } else if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            // Every other Ctrl+letter is refused.
            refuse();
            return;
        } else {
            // Ctrl with a non-letter key, such as Ctrl+Left, keeps the default behaviour.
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
        // With everything selected, '-' starts a new negative number; otherwise it flips the sign
        // wherever the caret is.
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
        // Worked case with 2 decimals: in "1,23" with the caret at 2, the text is cut to "1,2" and
        // a typed 9 gives "1,92"; with the caret at 4 the digit is refused. A selection is
        // replaced by the digit without this check.
        if (sep >= 0 && pos > sep && !hasSelectedText() && text().size() - sep - 1 >= m_decimals) {
            if (pos < text().size()) {
                setText(text().chopped(1));
                setCursorPosition(pos);
            } else {
                refuse();
                return;
            }
        }
        // The integer-digit limit is left to the validator, which beeps when an insert would break
        // it.
        insert(QString(c));
        return;
    }
    QLineEdit::keyPressEvent(event); // backspace, copy, paste, cut
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Whatever was shown, the focused text is rewritten in the plain form and selected.
    setText(formatValue(value(), m_decimals, false));
    selectAll();
    // After a mouse click the release would place the caret and clear the selection, so it is
    // selected again once on that release.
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
    // Out of range, the base handler is skipped and exited() is not emitted; OnOutOfRange is
    // called with the edit or, without it, the edit beeps.
    if (leaving && !inRange()) {
        if (OnOutOfRange) {
            // The callback runs inside korva::runGuarded.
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
    // exited() is emitted only for a real exit with the value in range.
    if (leaving)
        emit exited();
}

// Focused, QLineEdit paints its own text. Unfocused, the frame is drawn by the style and
// paintedText() is drawn inside the contents rect, less the text margins and 2 units on each side
// (one more on the right), in the enabled or disabled text colour.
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
