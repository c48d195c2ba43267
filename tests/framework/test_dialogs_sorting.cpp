// The dialog service's script and the SQL rewriting of title-click sorting.
#include "C_Global_Form.h"
#include "Dialogs.h"
#include "session/exceptions.h"

#include <gtest/gtest.h>

using namespace korva;

TEST(ScriptedDialogs, AnswersInOrderAndChecksKindAndText)
{
    ScriptedDialogs d;
    QStringList problems;
    d.onUnexpected = [&](const QString &why) { problems << why; };
    ScopedDialogProvider scope(&d);
    d.expect(BoxKind::Confirmation, DialogResult::No, QStringLiteral("Deseja excluir registro?"))
        .expect(BoxKind::Confirmation, DialogResult::Cancel)
        .expectInput(QStringLiteral("42"), QStringLiteral("Quantidade"));

    // The first scripted answer also pins the message text, so Confirma must ask exactly "Deseja
    // excluir registro?" to get No back.
    EXPECT_EQ(Confirma(QStringLiteral("Deseja excluir registro?")), DialogResult::No);
    // The second scripted entry names no text, and this test expects it to answer "Outra pergunta"
    // all the same, so only its kind is compared here.
    EXPECT_EQ(Confirma(QStringLiteral("Outra pergunta"), ConfirmButtons::YesNoCancel),
              DialogResult::Cancel);
    // Entrada's second argument is matched against the text given to expectInput, and the scripted
    // "42" comes back as the optional's value.
    EXPECT_EQ(Entrada(QStringLiteral("Título"), QStringLiteral("Quantidade")),
              std::optional<QString>("42"));
    EXPECT_TRUE(d.allAnswered());
    EXPECT_TRUE(problems.isEmpty());
    // asked() keeps every box in the order it was shown, with the buttons that were requested, so
    // index 1 is the YesNoCancel confirmation.
    ASSERT_EQ(d.asked().size(), 3u);
    EXPECT_EQ(d.asked()[1].buttons, ConfirmButtons::YesNoCancel);
}

TEST(ScriptedDialogs, UnscriptedOrMismatchedBoxIsReportedAndStopsTheAction)
{
    struct Case
    {
        const char *name;
        std::function<void(ScriptedDialogs &)> script;
        std::function<void()> ask;
    };
    // Three ways a box can miss the script: nothing scripted at all, an Information answer
    // scripted where Erro shows an error box, and a confirmation whose text differs from the
    // scripted one.
    const std::vector<Case> cases = {
        {"nothing scripted", [](ScriptedDialogs &) {}, [] { Aviso(QStringLiteral("Atenção!")); }},
        {"other kind", [](ScriptedDialogs &d) { d.expect(BoxKind::Information, DialogResult::Ok); },
         [] { Erro(QStringLiteral("Falhou")); }},
        {"other text",
         [](ScriptedDialogs &d) {
             d.expect(BoxKind::Confirmation, DialogResult::Yes, QStringLiteral("A?"));
         },
         [] { Confirma(QStringLiteral("B?")); }},
    };
    for (const Case &c : cases) {
        // A fresh script and problem list per case, so one case's leftover answer cannot satisfy
        // the next.
        ScriptedDialogs d;
        QStringList problems;
        d.onUnexpected = [&](const QString &why) { problems << why; };
        // The script is filled before the provider is installed, and each case asks exactly one
        // box.
        c.script(d);
        ScopedDialogProvider scope(&d);
        // A mismatch is reported through onUnexpected exactly once and also throws SilentAbort, so
        // the action that asked stops there instead of going on with an invented answer.
        EXPECT_THROW(c.ask(), SilentAbort) << c.name;
        EXPECT_EQ(problems.size(), 1) << c.name;
    }
}

TEST(ScriptedDialogs, AvisoAbortaWarnsThenAbortsSilently)
{
    ScriptedDialogs d;
    d.expect(BoxKind::Warning, DialogResult::Ok, QStringLiteral("Informe o fornecedor."));
    ScopedDialogProvider scope(&d);
    // AvisoAborta shows the Warning box first and only then throws; allAnswered() proves the box
    // was consumed before the abort.
    EXPECT_THROW(AvisoAborta(QStringLiteral("Informe o fornecedor.")), SilentAbort);
    EXPECT_TRUE(d.allAnswered());
}

// A title click as the list windows do it, on the statement they keep.
SqlMarcado clica(SqlMarcado s, const char *coluna, bool alterna)
{
    // ordemTitulo builds the new order from the previous one and the clicked column; with alterna
    // set, a click on the column already sorted flips its direction.
    s.ordem = SqlMarcado::ordemTitulo(s.ordem, QString::fromLatin1(coluna), alterna);
    return s;
}

TEST(TitleSortingGen2, TogglesAscendingDescendingAndWrapsOnlyOnce)
{
    // A statement without markers is wrapped once in SELECT * FROM (...) X and given the WHERE and
    // ORDER BY markers, as the first click's text shows.
    const SqlMarcado base = SqlMarcado::paraOrdenacao(QStringLiteral("select id, nome from tf_item"));
    const SqlMarcado first = clica(base, "nome", true);
    EXPECT_EQ(first.texto(),
              QStringLiteral("SELECT * FROM (\nselect id, nome from tf_item\n) X\n"
                             "/* Clausula WHERE */\n"
                             "/* Clausula ORDER BY */\nORDER BY \"nome\" ASC /* ORDER ASC */"));
    // Second click on "nome": ASC becomes DESC.
    const SqlMarcado second = clica(first, "nome", true);
    EXPECT_TRUE(second.texto().endsWith(QStringLiteral("ORDER BY \"nome\" DESC /* ORDER DESC */")));
    const SqlMarcado third = clica(second, "nome", true);
    // Third click flips DESC back to ASC, giving a statement equal to the first click's.
    EXPECT_EQ(third, first);
    // Even after two clicks the statement is wrapped only once, because the marked text is read
    // back rather than wrapped again.
    EXPECT_EQ(second.texto().count(QStringLiteral("SELECT * FROM (")), 1);
    // Another column starts ascending.
    EXPECT_TRUE(clica(second, "id", true).texto().endsWith(
        QStringLiteral("ORDER BY \"id\" ASC /* ORDER ASC */")));
    // A statement that carries the marker is read by it, not wrapped; its
    // condition stays.
    const SqlMarcado marked = SqlMarcado::paraOrdenacao(
        QStringLiteral("select * from t\n/* Clausula WHERE */\nwhere a = 1\n"
                       "/* Clausula ORDER BY */\norder by 2"));
    // The existing condition stays under its marker, with its keyword written in upper case; only
    // the text after the ORDER BY marker is replaced.
    EXPECT_EQ(clica(marked, "a", true).texto(),
              QStringLiteral("select * from t\n/* Clausula WHERE */\nWHERE a = 1\n"
                             "/* Clausula ORDER BY */\nORDER BY \"a\" ASC /* ORDER ASC */"));
    // Without toggling: plain ascending, never descending.
    EXPECT_TRUE(clica(second, "nome", false).texto().endsWith(QStringLiteral("ORDER BY \"nome\"")));
}

TEST(TitleSortingGen5, MarkersInTheirPlaces)
{
    struct Case
    {
        const char *name;
        QString sql;
        QString expected;
    };
    // Whatever markers are present, deMarcadores puts both in place, the WHERE marker before the
    // ORDER BY one, keeps any condition and replaces any order.
    const std::vector<Case> cases = {
        {"list without markers gets both", QStringLiteral("select * from t"),
         QStringLiteral(
             "select * from t\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"f\"")},
        {"list keeps its condition and replaces the order",
         QStringLiteral("select * from t\n/* Clausula WHERE */\nwhere x = 1\n/* Clausula ORDER BY "
                        "*/\nORDER BY \"g\""),
         QStringLiteral("select * from t\n/* Clausula WHERE */\nWHERE x = 1\n/* Clausula ORDER BY "
                        "*/\nORDER BY \"f\"")},
        {"order marker alone", QStringLiteral("select * from t\n/* Clausula ORDER BY */\nORDER BY 1"),
         QStringLiteral(
             "select * from t\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"f\"")},
    };
    // Each case clicks "f" without toggling, so the order comes out as plain ORDER BY "f" with no
    // direction.
    for (const Case &c : cases)
        EXPECT_EQ(clica(SqlMarcado::deMarcadores(c.sql), "f", false).texto(), c.expected) << c.name;
}
