// Text routines and control helpers that need no database.

#include "U_KORVA.h"
#include "exceptions.h"
#include "host/clock.h"

#include "db/error.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace korva;

TEST(SubstituiTexto, DoesNotRescanWhatItInserted)
{
    // Each match is replaced and the scan resumes after the inserted text, so "a" becoming "aa" in
    // "aaa" gives six letters instead of growing without end.
    EXPECT_EQ(SubstituiTexto("aaa", "a", "aa"), QStringLiteral("aaaaaa"));
    EXPECT_EQ(SubstituiTexto("x*BDE*y*BDE*", "*BDE*", ""), QStringLiteral("xy"));
    // An empty pattern matches nothing, so the text comes back unchanged.
    EXPECT_EQ(SubstituiTexto("abc", "", "z"), QStringLiteral("abc"));
    EXPECT_EQ(SubstituiTexto("Abc abc", "abc", "x"), QStringLiteral("Abc x")); // case matters
}

TEST(AlternaBlocosSQL, SwitchesEveryBlockOfTheNameAndRoundTrips)
{
    const QString live = QStringLiteral("select * from t where 1 = 1"
                                        " /*FILTRO(I)*/ and a = :a /*FILTRO(F)*/"
                                        " /*OUTRO(I)*/ and c = :c /*OUTRO(F)*/"
                                        " /*FILTRO(I)*/ and b = :b /*FILTRO(F)*/");
    // The expected text shows the effect of switching a block off. Each "FILTRO" block in turn has
    // both markers rewritten to "(R)", its parameter's colon doubled ("::a") and its content
    // wrapped in one comment. The "OUTRO" block between them is left alone.
    const QString off = AlternaBlocosSQL(live, {QStringLiteral("FILTRO")}, false);
    EXPECT_EQ(off, QStringLiteral("select * from t where 1 = 1"
                                  " /*FILTRO(R) and a = ::a FILTRO(R)*/"
                                  " /*OUTRO(I)*/ and c = :c /*OUTRO(F)*/"
                                  " /*FILTRO(R) and b = ::b FILTRO(R)*/"));
    // Switching the same name back on restores the original text exactly, so the rewrite loses
    // nothing.
    EXPECT_EQ(AlternaBlocosSQL(off, {QStringLiteral("FILTRO")}, true), live);

    // A hidden block declares no parameters.
    db::Query q;
    q.setSql(live);
    // The query overload rewrites the query's SQL, and its parameter list then holds only what is
    // still live: none here.
    AlternaBlocosSQL(q, {QStringLiteral("FILTRO"), QStringLiteral("OUTRO")}, false);
    EXPECT_TRUE(q.params().empty());
    // Only "OUTRO" comes back, so ":c" is the single parameter while both "FILTRO" blocks stay
    // hidden.
    AlternaBlocosSQL(q, {QStringLiteral("OUTRO")}, true);
    ASSERT_EQ(q.params().size(), 1u);
    EXPECT_EQ(q.params()[0].name(), QStringLiteral("c"));
    // Switching on what is already on changes nothing.
    EXPECT_EQ(AlternaBlocosSQL(live, {QStringLiteral("FILTRO")}, true), live);
}

TEST(IIf, ChoosesByTheCondition)
{
    EXPECT_EQ(IIf(true, 1, 2).toInt(), 1);
    EXPECT_EQ(IIf(0, 1, 2).toInt(), 2);
    // A default db::Decimal inside a QVariant counts as a false condition, so the third argument
    // is chosen.
    EXPECT_EQ(IIf(QVariant::fromValue(db::Decimal()), "s", "n").toString(), QStringLiteral("n"));
}

TEST(HabilitaControles, LineEditsBecomeReadOnlyOthersDisabledContainersVisited)
{
    QWidget form;
    auto *edit = new QLineEdit(&form);
    auto *button = new QPushButton(&form);
    auto *label = new QLabel(QStringLiteral("Nome"), &form);
    auto *group = new QGroupBox(&form);
    auto *inner = new QCheckBox(group);
    auto *innerEdit = new QLineEdit(group);
    auto *date = new QDateEdit(group);

    // Disabling walks into the group box's children too. Line edits become read-only, other input
    // widgets are disabled, and the label and the container itself keep their enabled state.
    HabilitaControles(&form, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled()); // a line edit stays enabled: it can still be read and copied
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(label->isEnabled());
    EXPECT_TRUE(group->isEnabled());
    EXPECT_FALSE(inner->isEnabled());
    EXPECT_TRUE(innerEdit->isReadOnly());
    EXPECT_FALSE(date->isEnabled());

    // Enabling again reverses both effects on the same widgets.
    HabilitaControles(&form, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(inner->isEnabled());
    EXPECT_TRUE(date->isEnabled());
}

TEST(ClockCheck, ThreeHoursEitherWayIsStillAccepted)
{
    const QDateTime server(QDate(2026, 12, 16), QTime(12, 0, 0));
    struct Case { qint64 localOffset; bool tooFar; };
    // 10800 s (three hours) either way is accepted and 10801 s is rejected. That pins the limit as
    // inclusive in both directions; a full day is far outside it.
    for (const Case c : {Case{0, false}, Case{3 * 3600, false}, Case{-3 * 3600, false},
                         Case{3 * 3600 + 1, true}, Case{-3 * 3600 - 1, true}, Case{86400, true}})
        EXPECT_EQ(module::clockTooFar(server, server.addSecs(c.localOffset)), c.tooFar) << c.localOffset;
}

TEST(NomeEmpresa, AllCompaniesWithoutAskingTheDatabase)
{
    // No connection exists here: touching the database would throw.
    ASSERT_EQ(db::Database::find(QStringLiteral("Data_Base")), nullptr);
    // Zero and negative ids answer "<Todas>" without any query. Any positive id goes to the
    // database and, with no "Data_Base" connection, throws db::Error.
    EXPECT_EQ(NomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(NomeEmpresa(-1), QStringLiteral("<Todas>"));
    EXPECT_THROW(NomeEmpresa(1), db::Error);
}

TEST(EventLoopGuard, SilentAbortIsSwallowedEverythingElseReachesTheHandler)
{
    QStringList seen;
    // The handler records the what() of each exception that reaches it, so the test can see which
    // calls got through the guard.
    auto previous = setExceptionHandler([&seen](const std::exception_ptr &e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception &x) {
            seen << QString::fromUtf8(x.what());
        }
    });
    auto slot = guarded([](int what) {
        if (what == 0)
            Abort();
        if (what == 1)
            throw db::Error(QStringLiteral("violou a chave"), QStringLiteral("23505"));
    });
    // Abort() is swallowed by the guard, the db::Error reaches the handler, and 2 throws nothing,
    // so exactly one message is expected.
    slot(0);
    slot(1);
    slot(2);
    EXPECT_EQ(seen, QStringList{QStringLiteral("violou a chave")});

    // A handler that fails itself still lets nothing escape.
    setExceptionHandler([](const std::exception_ptr &) { throw std::runtime_error("janela quebrada"); });
    // Even the handler's own exception is stopped by the guard.
    EXPECT_NO_THROW(slot(1));
    // The earlier handler is put back so that tests run afterwards keep their own behaviour.
    setExceptionHandler(previous);
}
