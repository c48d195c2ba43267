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

    EXPECT_EQ(Confirma(QStringLiteral("Deseja excluir registro?")), DialogResult::No);
    EXPECT_EQ(Confirma(QStringLiteral("Outra pergunta"), ConfirmButtons::YesNoCancel),
              DialogResult::Cancel);
    EXPECT_EQ(Entrada(QStringLiteral("Título"), QStringLiteral("Quantidade")),
              std::optional<QString>("42"));
    EXPECT_TRUE(d.allAnswered());
    EXPECT_TRUE(problems.isEmpty());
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
        ScriptedDialogs d;
        QStringList problems;
        d.onUnexpected = [&](const QString &why) { problems << why; };
        c.script(d);
        ScopedDialogProvider scope(&d);
        EXPECT_THROW(c.ask(), SilentAbort) << c.name;
        EXPECT_EQ(problems.size(), 1) << c.name;
    }
}

TEST(ScriptedDialogs, AvisoAbortaWarnsThenAbortsSilently)
{
    ScriptedDialogs d;
    d.expect(BoxKind::Warning, DialogResult::Ok, QStringLiteral("Informe o fornecedor."));
    ScopedDialogProvider scope(&d);
    EXPECT_THROW(AvisoAborta(QStringLiteral("Informe o fornecedor.")), SilentAbort);
    EXPECT_TRUE(d.allAnswered());
}

TEST(TitleSortingGen2, TogglesAscendingDescendingAndWrapsOnlyOnce)
{
    const QString base = QStringLiteral("select id, nome from tf_item");
    const QString first = orderByTitleGen2(base, QStringLiteral("nome"), true);
    EXPECT_EQ(first,
              QStringLiteral("SELECT * FROM (select id, nome from tf_item\n) X\n"
                             "/* Clausula ORDER BY */\nORDER BY \"nome\" ASC /* ORDER ASC */"));
    const QString second = orderByTitleGen2(first, QStringLiteral("nome"), true);
    EXPECT_TRUE(second.endsWith(QStringLiteral("ORDER BY \"nome\" DESC /* ORDER DESC */")));
    const QString third = orderByTitleGen2(second, QStringLiteral("nome"), true);
    EXPECT_TRUE(third.endsWith(QStringLiteral("ORDER BY \"nome\" ASC /* ORDER ASC */")));
    for (const QString &s : {second, third}) {
        EXPECT_EQ(s.count(QStringLiteral("SELECT * FROM (")), 1);
        EXPECT_EQ(s.count(QStringLiteral("/* Clausula ORDER BY */")), 1);
    }
    // Another column starts ascending.
    EXPECT_TRUE(orderByTitleGen2(second, QStringLiteral("id"), true)
                    .endsWith(QStringLiteral("ORDER BY \"id\" ASC /* ORDER ASC */")));
    // A statement that carries the marker is cut there, not wrapped.
    const QString marked =
        QStringLiteral("select * from t\nwhere a = 1\n/* Clausula ORDER BY */\norder by 2");
    EXPECT_EQ(orderByTitleGen2(marked, QStringLiteral("a"), true),
              QStringLiteral("select * from t\nwhere a = 1\n/* Clausula ORDER BY */\nORDER BY "
                             "\"a\" ASC /* ORDER ASC */"));
    // Without toggling: plain ascending, never descending.
    EXPECT_TRUE(orderByTitleGen2(second, QStringLiteral("nome"), false)
                    .endsWith(QStringLiteral("ORDER BY \"nome\"")));
}

TEST(TitleSortingGen5, LineBasedMarkers)
{
    struct Case
    {
        const char *name;
        QString sql;
        WhereMarkerRule rule;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"list without markers gets both", QStringLiteral("select * from t"),
         WhereMarkerRule::WhenMissingInText,
         QStringLiteral(
             "select * from t\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"f\"")},
        {"list keeps its where marker and replaces the order",
         QStringLiteral("select * from t\n/* Clausula WHERE */\nwhere x = 1\n/* Clausula ORDER BY "
                        "*/\nORDER BY \"g\""),
         WhereMarkerRule::WhenMissingInText,
         QStringLiteral("select * from t\n/* Clausula WHERE */\nwhere x = 1\n/* Clausula ORDER BY "
                        "*/\nORDER BY \"f\"")},
        {"detail adds the where marker only without an order marker",
         QStringLiteral("select * from t\n/* Clausula ORDER BY */\nORDER BY 1"),
         WhereMarkerRule::WhenNoOrderMarker,
         QStringLiteral("select * from t\n/* Clausula ORDER BY */\nORDER BY \"f\"")},
        {"detail without markers", QStringLiteral("select * from t"),
         WhereMarkerRule::WhenNoOrderMarker,
         QStringLiteral(
             "select * from t\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"f\"")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(orderByTitleGen5(c.sql, QStringLiteral("f"), c.rule), c.expected) << c.name;
}
