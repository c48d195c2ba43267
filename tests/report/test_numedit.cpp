/*
 * Tests TNumEdit, a numeric line edit, through parameterised gtest tables and a few single tests:
 * text parsing to db::Decimal, keystroke handling, pasting, value formatting, focus-leave range
 * checks and unfocused painting. The keystroke and paste tests build a fresh edit with prepare,
 * send synthetic key events or call paste, and count the refused signal as beeps. The focus tests
 * need a shown, active window so that focus changes really deliver focus events. The painting test
 * grabs the widget as an image and measures where dark pixels fall.
 */
#include "report/NumEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

db::Decimal dec(const char *text)
{
    // Callers pass only literals that parse, because the parse result is dereferenced without a
    // check.
    return *db::Decimal::parse(std::string_view(text));
}

// ---- parsing ---------------------------------------------------------------

struct ParseCase
{
    const char *text;
    const char *value;
};

class NumEditParse : public ::testing::TestWithParam<ParseCase>
{};

TEST_P(NumEditParse, DigitsAndFirstCommaWithLeadingSign)
{
    const ParseCase &c = GetParam();
    EXPECT_EQ(TNumEdit::parseText(QString::fromUtf8(c.text)), dec(c.value)) << c.text;
}

// Periods are dropped, only the first comma counts as the decimal point and a sign counts only at
// the front: "1,2,3" gives 1.23 and "x-3" gives 3.
INSTANTIATE_TEST_SUITE_P(Table, NumEditParse,
                         ::testing::Values(ParseCase{"1.234,5", "1234.5"},
                                           ParseCase{"abc", "0"},
                                           ParseCase{"", "0"},
                                           ParseCase{"-0,00", "0"},
                                           ParseCase{"-12,5", "-12.5"},
                                           ParseCase{"1,2,3", "1.23"},
                                           ParseCase{"1.5", "15"},
                                           ParseCase{"x-3", "3"},
                                           ParseCase{"-R$ 1.000,01", "-1000.01"}));

// ---- keystrokes ------------------------------------------------------------

// A keystroke: a character, or a named key with modifiers.
struct Key
{
    // A nonzero ch selects a character keystroke in press, and then key and mods are ignored.
    char ch = 0;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};
Key ch(char c) { return Key{c}; }
Key named(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { return Key{0, k, m}; }

struct KeyCase
{
    const char *name;
    int decimals;
    const char *text;
    int caret;       // -1: whole text selected
    std::vector<Key> keys;
    const char *expected;
    int expectedCaret; // -1: not checked
    // Expected number of refused signals over the whole key sequence.
    int beeps;
};

void press(TNumEdit &e, const Key &k)
{
    if (k.ch) {
        const QString t(QChar::fromLatin1(k.ch));
        // Qt key codes for Latin-1 characters equal the uppercase code, so 'a' becomes Qt::Key_A
        // and '5' becomes Qt::Key_5.
        Qt::Key key = Qt::Key(QChar::fromLatin1(k.ch).toUpper().unicode());
        QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier, t);
        QApplication::sendEvent(&e, &ev);
    } else {
        QString t;
        if (k.key == Qt::Key_Backspace)
            t = QStringLiteral("\b");
        QKeyEvent ev(QEvent::KeyPress, k.key, k.mods, t);
        QApplication::sendEvent(&e, &ev);
    }
}

// Overloads let gtest print the case name in failure output instead of the raw struct bytes.
void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }
void PrintTo(const ParseCase &c, std::ostream *os) { *os << '"' << c.text << '"'; }

class NumEditKeys : public ::testing::TestWithParam<KeyCase>
{};

// An edit with `decimals`, showing `text`, the caret at `caret` (-1: all selected).
void prepare(TNumEdit &e, int decimals, const char *text, int caret)
{
    // setText moves the caret to the end, so the caret or selection is placed only after the text
    // is set.
    e.setDecimals(decimals);
    e.setText(QString::fromUtf8(text));
    if (caret < 0)
        e.selectAll();
    else
        e.setCursorPosition(caret);
}

TEST_P(NumEditKeys, TextAfterKeystrokes)
{
    const KeyCase &c = GetParam();
    TNumEdit e;
    prepare(e, c.decimals, c.text, c.caret);
    // The spy is created after prepare, so only refusals caused by the keystrokes are counted.
    QSignalSpy beeps(&e, &TNumEdit::refused);
    for (const Key &k : c.keys)
        press(e, k);
    EXPECT_EQ(e.text(), QString::fromUtf8(c.expected)) << c.name;
    if (c.expectedCaret >= 0) {
        EXPECT_EQ(e.cursorPosition(), c.expectedCaret) << c.name;
    }
    EXPECT_EQ(beeps.count(), c.beeps) << c.name;
}

// Caret positions count characters: "12345" with the caret at 2 and ',' gives "12,34", with the
// digits beyond two decimals cut and the caret at 3. "3,45" with the caret at 3 and '6' pushes the
// 5 out to give "3,46". Case names contain spaces, which gtest does not allow in test names, so
// the index is used.
INSTANTIATE_TEST_SUITE_P(
    Table, NumEditKeys,
    ::testing::Values(
        KeyCase{"minus makes a positive value negative", 2, "12,50", 5, {ch('-')}, "-12,50", 6, 0},
        KeyCase{"minus twice gives the value back", 2, "12,50", 5, {ch('-'), ch('-')}, "12,50", 5, 0},
        KeyCase{"minus on zero changes nothing", 2, "0,00", 4, {ch('-')}, "0,00", 4, 0},
        KeyCase{"minus keeps the caret on its digit", 2, "5,00", 1, {ch('-'), ch('1')}, "-51,00", 3, 0},
        KeyCase{"minus over the whole selection replaces it", 2, "7,00", -1, {ch('-'), ch('3')}, "-3", 2, 0},
        KeyCase{"comma refused without decimals", 0, "12", 2, {ch(',')}, "12", 2, 1},
        KeyCase{"period refused without decimals", 0, "12", 2, {ch('.')}, "12", 2, 1},
        KeyCase{"period types the decimal comma", 2, "12", 2, {ch('.'), ch('5')}, "12,5", 4, 0},
        KeyCase{"new separator cuts the digits beyond the decimals", 2, "12345", 2, {ch(',')}, "12,34", 3, 0},
        KeyCase{"separator jumps after the existing one", 2, "12,34", 0, {ch(',')}, "12,34", 3, 0},
        KeyCase{"digit at the end of a full decimal part beeps", 2, "3,45", 4, {ch('6')}, "3,45", 4, 1},
        KeyCase{"digit inside a full decimal part pushes the last out", 2, "3,45", 3, {ch('6')}, "3,46", 4, 0},
        KeyCase{"separator then digit overwrite the decimals", 2, "12,34", 0, {ch(','), ch('9')}, "12,93", 4, 0},
        KeyCase{"digits in a short decimal part go in", 2, "3,4", 3, {ch('5')}, "3,45", 4, 0},
        KeyCase{"backspace at the end of a full decimal part", 2, "3,45", 4, {named(Qt::Key_Backspace)}, "3,4", 3, 0},
        KeyCase{"nothing goes in front of the minus", 2, "-5,00", 0, {ch('7')}, "-5,00", 0, 1},
        KeyCase{"minus at the front of a negative value", 2, "-5,00", 0, {ch('-')}, "5,00", 0, 0},
        KeyCase{"letters are refused", 2, "12", 2, {ch('a'), ch(' '), ch('+')}, "12", 2, 3},
        KeyCase{"control letters other than copy, cut and paste are refused", 2, "12", 2,
                {named(Qt::Key_A, Qt::ControlModifier), named(Qt::Key_Z, Qt::ControlModifier)}, "12", 2, 2},
        KeyCase{"a digit replaces the whole selection", 2, "99,99", -1, {ch('7')}, "7", 1, 0},
        KeyCase{"caret keys keep working", 2, "123", 3, {named(Qt::Key_Home), ch('4')}, "4123", 1, 0},
        KeyCase{"no more digits than a number holds", 2, "999999999999999999999999999999999999", 36,
                {ch('9')}, "999999999999999999999999999999999999", 36, 1}),
    [](const ::testing::TestParamInfo<KeyCase> &info) { return "case" + std::to_string(info.index); });

// ---- paste -----------------------------------------------------------------

struct PasteCase
{
    const char *name;
    int decimals;
    const char *text;
    int caret; // -1: whole text selected
    const char *pasted;
    const char *expected;
    int beeps;
};

void PrintTo(const PasteCase &c, std::ostream *os) { *os << c.name; }

class NumEditPaste : public ::testing::TestWithParam<PasteCase>
{};

TEST_P(NumEditPaste, FollowsTheTypingRules)
{
    const PasteCase &c = GetParam();
    // Ctrl+V and the context menu's paste take the same road.
    for (const bool byKey : {true, false}) {
        TNumEdit e;
        prepare(e, c.decimals, c.text, c.caret);
        QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        QSignalSpy beeps(&e, &TNumEdit::refused);
        if (byKey)
            press(e, named(Qt::Key_V, Qt::ControlModifier));
        else
            e.paste();
        EXPECT_EQ(e.text(), QString::fromUtf8(c.expected)) << c.name << (byKey ? " (Ctrl+V)" : " (menu)");
        EXPECT_EQ(beeps.count(), c.beeps) << c.name << (byKey ? " (Ctrl+V)" : " (menu)");
        // Whether the paste went in or was refused, the stored value must match a fresh parse of
        // the shown text.
        EXPECT_EQ(e.value(), TNumEdit::parseText(e.text())) << c.name;
    }
}

// Pasted text is reduced to the plain typed form: "1.234,56" becomes "1234,56". It is refused
// whole when it has more decimals than the edit keeps, or a period after a comma, letters, or 41
// digits.
INSTANTIATE_TEST_SUITE_P(
    Table, NumEditPaste,
    ::testing::Values(
        PasteCase{"grouped thousands take the plain form", 2, "0,00", -1, "1.500", "1500", 0},
        PasteCase{"Portuguese decimals take the plain form", 2, "0,00", -1, "1.234,56", "1234,56", 0},
        PasteCase{"a plain number goes in as typed", 2, "12,5", 1, "3", "132,5", 0},
        PasteCase{"more decimals than the edit keeps are refused", 2, "0,00", -1, "1,23456", "0,00", 1},
        PasteCase{"decimals into a field without them are refused", 0, "7", -1, "2,5", "7", 1},
        PasteCase{"a foreign form is refused", 2, "0,00", -1, "1,234.56", "0,00", 1},
        PasteCase{"letters are refused", 2, "0,00", -1, "R$ abc", "0,00", 1},
        PasteCase{"more digits than a number holds are refused", 2, "0,00", -1,
                  "12345678901234567890123456789012345678901", "0,00", 1}),
    [](const ::testing::TestParamInfo<PasteCase> &info) { return "case" + std::to_string(info.index); });

TEST(NumEdit, ValueWriteFormatsWithTheDecimals)
{
    TNumEdit e;
    e.setValue(dec("1234567"));
    EXPECT_EQ(e.text(), "1234567,00");
    // Only the painted text groups thousands with periods; text() keeps the plain form.
    EXPECT_EQ(e.paintedText(), "1.234.567,00");
    e.setShowSeparator(false);
    EXPECT_EQ(e.paintedText(), "1234567,00");
    // Changing the decimals reformats the shown text, so the ",00" disappears.
    e.setDecimals(0);
    EXPECT_EQ(e.text(), "1234567");
    e.setDecimals(3);
    // With 3 decimals, -0.0004 rounds to 0,000.
    e.setValue(dec("-0.0004"));
    EXPECT_EQ(e.text(), "0,000"); // rounds to zero: no sign
    e.setValue(dec("2.5"));
    EXPECT_EQ(e.value(), dec("2.5"));
}

// ---- focus -----------------------------------------------------------------

struct FocusFixture : ::testing::Test
{
    QWidget window;
    // The edits are children of window, so the window's destruction deletes them.
    TNumEdit *edit = new TNumEdit(&window);
    QLineEdit *other = new QLineEdit(&window);

    void SetUp() override
    {
        auto *l = new QVBoxLayout(&window);
        l->addWidget(edit);
        l->addWidget(other);
        window.show();
        window.activateWindow();
        // Focus only moves inside an active window; on a platform where activation fails, setup
        // stops instead of giving false focus failures.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus(Qt::TabFocusReason);
        // Delivers the pending focus-in event before hasFocus is checked.
        QCoreApplication::processEvents();
        ASSERT_TRUE(edit->hasFocus());
    }
};

TEST_F(FocusFixture, EnteringReformatsAndSelectsEverything)
{
    other->setFocus();
    edit->setText(QStringLiteral("1.234,5"));
    // Entering by tab reformats "1.234,5" to the plain form with both decimals and selects all of
    // it.
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->text(), "1234,50");
    EXPECT_EQ(edit->selectedText(), "1234,50");
}

TEST_F(FocusFixture, OutOfRangeKeepsTheFocusAndCallsTheHandler)
{
    edit->setMinValue(1);
    edit->setMaxValue(10);
    // 11 lies above the maximum of 10, so leaving must be blocked.
    edit->setValue(11);
    int calls = 0;
    edit->OnOutOfRange = [&](TNumEdit *sender) {
        EXPECT_EQ(sender, edit);
        ++calls;
    };
    QSignalSpy exits(edit, &TNumEdit::exited);
    QSignalSpy finished(edit, &QLineEdit::editingFinished);
    // Tries to leave; the handler runs instead of a beep and the focus stays in the edit.
    other->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "11,00");
    // A blocked exit emits neither exited nor editingFinished.
    EXPECT_EQ(exits.count(), 0);
    EXPECT_EQ(finished.count(), 0);

    // In range, the focus leaves and the exit event runs.
    edit->setValue(10);
    other->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(exits.count(), 1);
}

TEST_F(FocusFixture, OutOfRangeWithoutHandlerBeeps)
{
    edit->setMinValue(1);
    edit->setMaxValue(10);
    // 0 is below the minimum of 1; with no OnOutOfRange set, the refusal shows as one beep.
    edit->setValue(0);
    QSignalSpy beeps(edit, &TNumEdit::refused);
    other->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(FocusFixture, WithoutRangeAnyValueLeaves)
{
    // With no minimum or maximum set, no value blocks the exit.
    edit->setValue(-999999);
    other->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(other->hasFocus());
}

// ---- unfocused painting ------------------------------------------------------

// Leftmost and rightmost columns holding dark (text) pixels inside the frame.
std::pair<int, int> inkColumns(const QImage &img)
{
    // Starts with left past right, so an image without dark pixels fails the ASSERT_LT in the
    // test.
    int left = img.width(), right = -1;
    // The 3-pixel margin on every side skips the frame border.
    for (int y = 3; y < img.height() - 3; ++y)
        for (int x = 3; x < img.width() - 3; ++x)
            if (qGray(img.pixel(x, y)) < 100) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

TEST(NumEditPaint, UnfocusedTextFollowsTheAlignment)
{
    struct Case
    {
        Qt::Alignment align;
        const char *name;
    };
    for (const Case &c : {Case{Qt::AlignLeft, "left"}, Case{Qt::AlignRight, "right"},
                          Case{Qt::AlignHCenter, "centre"}}) {
        TNumEdit e;
        e.resize(240, 30);
        e.setAlignment(c.align);
        // The edit is never focused, so this paints the unfocused display form.
        e.setValue(1234);
        const QImage img = e.grab().toImage();
        const auto [left, right] = inkColumns(img);
        ASSERT_LT(left, right) << c.name;
        // Gaps are measured from the image edges: leftGap from column 0 and rightGap from the last
        // column.
        const int leftGap = left, rightGap = img.width() - 1 - right;
        if (c.align == Qt::AlignLeft)
            EXPECT_LT(leftGap, 10) << c.name;
        else if (c.align == Qt::AlignRight)
            EXPECT_LT(rightGap, 10) << c.name;
        else
            EXPECT_LE(std::abs(leftGap - rightGap), 4) << c.name;
        EXPECT_GT(right - left, 30) << c.name; // "1.234,00" is drawn, not just a frame
    }
}

} // namespace
