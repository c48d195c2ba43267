// Not a test: saves pictures of the dialogs when SF_SHOTS names a folder.
#include "fixture.h"

#include "C_EntryGrid.h"
#include "C_FiltroGlobal.h"
#include "C_FiltroGlobal2.h"
#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal2.h"
#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// Adds nothing to sftest::DbTest; the test only reuses that fixture's setup.
class Shots : public sftest::DbTest
{};

TEST_F(Shots, Save)
{
    // An unset or empty SF_SHOTS skips the test, so ordinary runs write no files.
    const QString dir = qEnvironmentVariable("SF_SHOTS");
    if (dir.isEmpty())
        GTEST_SKIP();
    // Renders the dialog as it is now into "<SF_SHOTS>/<name>.png". The result of save() is
    // ignored, so a failed write does not fail the test.
    auto save = [&](QDialog &d, const char *name) {
        d.grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    };
    TF_PesquisaGlobal g;
    g.Query.setSql(QStringLiteral("select codigo, nome from sf_pessoa where upper(nome) like :WordSearch"));
    g.WordSearch = true;
    // Each callback is set before the call that shows its dialog. It ends with hide(), so the
    // dialog closes right after its picture is taken.
    sftest::whenShown([&](QDialog &d) { save(d, "pesquisa1"); d.hide(); });
    g.Open();
    TF_PesquisaGlobal2 g2;
    // Types "an" and clicks the search button before the shot, so the picture shows the result of
    // a search and not an empty grid.
    sftest::whenShown([&](QDialog &d) { g2.Word_Search->setText("an"); g2.B_Pesquisa->click(); save(d, "pesquisa2"); d.hide(); });
    g2.Open(QStringLiteral("select codigo, nome, data, valor from sf_pessoa"), 1, pgWordSearch, 2, 2);
    TF_PesquisaGlobal5 g5;
    sftest::whenShown([&](QDialog &d) { save(d, "pesquisa5"); d.hide(); });
    g5.Open(QStringLiteral("select ctid rowid, codigo, nome, data from sf_pessoa"), 1, "nome", pgWordSearch, 1, 2);
    TF_PesquisaGlobal5Report gr;
    gr.parametrosPesquisa.Sql = QStringLiteral("select 0 sel, codigo, nome, ativo from sf_pessoa");
    gr.parametrosPesquisa.utilizaMultiplasSelecao = true;
    // Moves to the second row and calls InverterSelecao before the shot. With multiple selection
    // on, the picture then shows the selection column in use.
    sftest::whenShown([&](QDialog &d) { gr.Query.moveTo(1); gr.InverterSelecao(); save(d, "pesquisa5report"); d.hide(); });
    gr.Open();

    // A local subclass that gives TF_EntryGrid2 a query it owns. MainTable is pointed at that
    // query below, and the filter dialogs read its statement.
    class L2 : public TF_EntryGrid2 { public: db::Query q{QStringLiteral("Data_Base")}; };
    L2 w;
    w.q.setSql(QStringLiteral("select codigo, nome, data, valor from sf_pessoa"));
    w.MainTable = &w.q;
    w.show();
    w.q.open();
    TF_FiltroGlobal f;
    f.SQL_MAINTABLE = w.q.sql();
    // A preset condition, so the first picture of the filter dialog shows a filled condition box.
    f.MemoWhere->setPlainText(QStringLiteral(" \"nome\" like 'A%' AND  \"valor\" >= 10"));
    // Two pictures of the same dialog: its first page, then its second page after an order entry
    // is added.
    sftest::whenShown([&](QDialog &d) {
        save(d, "filtro1a");
        f.PageControl1->setCurrentIndex(1);
        f.ListFieldOrderSelect->addItem("data desc");
        save(d, "filtro1b");
        d.hide();
    });
    f.Filtro(w.q, false);
    TF_FiltroGlobal2 f2;
    // A second query with the same statement, so TF_FiltroGlobal2 works on its own query and not
    // on the one behind the grid.
    db::Query q(QStringLiteral("Data_Base"));
    q.setSql(w.q.sql());
    q.open();
    sftest::whenShown([&](QDialog &d) {
        int r = f2.novaLinha();
        f2.campo(r)->setCurrentText("nome");
        f2.operador(r)->setCurrentText("INICIADO");
        f2.valor1(r)->setText("AN");
        // setText does not emit editingFinished, so it is emitted by hand for whatever the dialog
        // does when the user leaves the field.
        emit f2.valor1(r)->editingFinished();
        r = f2.novaLinha();
        f2.campo(r)->setCurrentText("data");
        f2.operador(r)->setCurrentText("ENTRE");
        f2.valor1(r)->setText("01/02/2024");
        f2.valor2(r)->setText("29/02/2024");
        save(d, "filtro2");
        d.hide();
    });
    f2.Filtro(q);
    // TFilter is shown and grabbed directly, so no whenShown callback is needed.
    TFilter t;
    t.show();
    save(t, "tfilter");
}
} // namespace
