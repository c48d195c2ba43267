// The due date of a payment as the company pays it: the next day the
// company works, skipping weekends, national holidays (the movable ones
// counted from Easter) and the holidays of the company's own city. Run as
// an ERP user, as the closing of a purchase runs it.

#include "windowtest.h"

#include "db/database.h"

#include <QDate>
#include <QString>

#include <gtest/gtest.h>

#include <libpq-fe.h>

namespace {

class Vencimento : public korva::test::WindowTest
{
protected:
    QString user() const override { return QStringLiteral("bruno_lima"); }

    // Runs the query and returns the first column of the first row as UTF-8 text, or "<null>" when
    // there is no row or the value is SQL null, so a missing result still compares as a distinct
    // string.
    QString texto(const QString &sql, const std::vector<QVariant> &values)
    {
        db::ResultPtr r = database->exec(sql, values);
        if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0))
            return QStringLiteral("<null>");
        return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
    }
    QString vencimento(int empresa, const QVariant &data)
    {
        // The $2::date cast gives the parameter a type even when the QVariant is empty, which is
        // how the null-date case below reaches the function.
        return texto(QStringLiteral("select pkg_financeiro.vencimento_prorrogado($1, $2::date)"), {empresa, data});
    }
};

TEST_F(Vencimento, MovesToTheNextDayTheCompanyWorks)
{
    // Company 1 is in Curitiba (8 September), company 2 in Joinville (9 March).
    const struct
    {
        // Label shown by SCOPED_TRACE when this case fails.
        const char *caso;
        int empresa;
        QDate data;
        // Expected due date, compared as ISO text with the function's output.
        QDate esperado;
    } casos[] = {
        {"a working day stays", 1, {2026, 3, 11}, {2026, 3, 11}},
        {"Saturday", 1, {2026, 3, 14}, {2026, 3, 16}},
        {"Sunday", 2, {2026, 3, 15}, {2026, 3, 16}},
        {"a national holiday on a weekday", 1, {2026, 4, 21}, {2026, 4, 22}},
        {"Good Friday runs into Tiradentes on Monday", 1, {2025, 4, 18}, {2025, 4, 22}},
        {"Saturday before Carnival Monday and Tuesday", 2, {2026, 2, 14}, {2026, 2, 18}},
        {"Corpus Christi (a Thursday)", 1, {2026, 6, 4}, {2026, 6, 5}},
        {"the Friday before a holiday stays", 1, {2026, 9, 4}, {2026, 9, 4}},
        {"the Friday before a holiday Saturday stays", 1, {2025, 11, 14}, {2025, 11, 14}},
        {"Saturday before Independence Monday, company 2", 2, {2026, 9, 5}, {2026, 9, 8}},
        {"the same, company 1 keeps 8 September too", 1, {2026, 9, 5}, {2026, 9, 9}},
        {"a company holiday moves its own date", 2, {2027, 3, 9}, {2027, 3, 10}},
        {"another company's holiday does not", 1, {2027, 3, 9}, {2027, 3, 9}},
        {"New Year's Day on a Friday", 1, {2027, 1, 1}, {2027, 1, 4}},
        {"Christmas on a Friday", 2, {2026, 12, 25}, {2026, 12, 28}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // For example the Saturday 2026-03-14 for company 1 has to come back as the Monday
        // 2026-03-16.
        EXPECT_EQ(vencimento(c.empresa, c.data), c.esperado.toString(Qt::ISODate));
    }
    // An empty QVariant binds as SQL null and the function is expected to answer null, not a date.
    EXPECT_EQ(vencimento(1, QVariant()), QStringLiteral("<null>")) << "no date, no due date";
}

TEST_F(Vencimento, MovableHolidaysComeFromEaster)
{
    const struct
    {
        int ano;
        // Reference dates per year; carnaval is the Tuesday, and the Monday before it is derived
        // from it below.
        QDate pascoa, carnaval, sextaSanta, corpusChristi;
    } anos[] = {
        {2025, {2025, 4, 20}, {2025, 3, 4}, {2025, 4, 18}, {2025, 6, 19}},
        {2026, {2026, 4, 5}, {2026, 2, 17}, {2026, 4, 3}, {2026, 6, 4}},
        {2027, {2027, 3, 28}, {2027, 2, 9}, {2027, 3, 26}, {2027, 5, 27}},
        {2038, {2038, 4, 25}, {2038, 3, 9}, {2038, 4, 23}, {2038, 6, 24}},
    };
    for (const auto &a : anos) {
        SCOPED_TRACE(a.ano);
        EXPECT_EQ(texto(QStringLiteral("select korva_fin.domingo_pascoa($1)"), {a.ano}),
                  a.pascoa.toString(Qt::ISODate));
        // The year's national holidays, joined in date order into one comma-separated string so
        // the checks below can search and count it.
        const QString feriados = texto(
            QStringLiteral("select string_agg(data::text, ',' order by data)"
                           "  from korva_fin.feriados_nacionais($1)"),
            {a.ano});
        // In 2026 this checks 2026-02-16, 2026-02-17, 2026-04-03 and 2026-06-04, each as a
        // substring of the joined list.
        for (const QDate &d : {a.carnaval.addDays(-1), a.carnaval, a.sextaSanta, a.corpusChristi})
            EXPECT_TRUE(feriados.contains(d.toString(Qt::ISODate))) << d.toString(Qt::ISODate).toStdString();
        // Commas plus one gives the number of dates returned, which must be 13 for every year.
        EXPECT_EQ(feriados.count(QLatin1Char(',')) + 1, 13) << feriados.toStdString();
    }
    // The years in use are in the holiday table, each of their 13 national holidays once.
    EXPECT_EQ(count(QStringLiteral("select count(*) from korva_fin.feriado"
                                   " where codigo_empresa is null and extract(year from data) between 2025 and 2027")),
              39);
}

TEST_F(Vencimento, AHolidayAddedLaterCountsAtOnce)
{
    // A holiday decreed for one company (his own) on a Wednesday.
    const QDate quarta(2026, 7, 15);
    // Before the insert the Wednesday is a working day, so the date comes back unchanged.
    EXPECT_EQ(vencimento(1, quarta), quarta.toString(Qt::ISODate));
    // The inserted holiday lives only in this transaction and is undone by the rollback; EXPECT
    // failures do not return early, so the rollback still runs.
    database->startTransaction();
    database->exec(QStringLiteral("insert into korva_fin.feriado (data, descricao, codigo_empresa)"
                                  " values ($1, 'FERIADO DECRETADO', 1)"),
                   {quarta});
    // The function sees the new row at once and moves company 1 to Thursday.
    EXPECT_EQ(vencimento(1, quarta), quarta.addDays(1).toString(Qt::ISODate));
    // The row carries codigo_empresa 1, so company 2 keeps the Wednesday.
    EXPECT_EQ(vencimento(2, quarta), quarta.toString(Qt::ISODate));
    database->rollback();
}

} // namespace
