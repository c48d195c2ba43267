// The award of the demo purchase 2026/15 as the host reaches it: the module
// loaded at run time (dlopen), DBSync, "Compra de Suprimentos", the process
// opened from the list, "&Obter Vencedor" pressed and answered Yes, and the
// winners the database chose marked in the participants' grids. Then, in
// each language, the winners dialog and the justification dialogs as a
// buyer sees them (saved as pictures when KORVA_SCREENSHOT_DIR is set),
// left without writing. This binary links nothing of the module.

#include "module_session.h"

#include "screenshot.h"
#include "testdb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using hosttest::Module;

// Runs `acao` on the modal window named `nome` once it is up (and done
// loading), made the active window; the window is hidden after, unless
// `acao` closed it. An error window instead fails the test.
void quandoModal(const QString &nome, std::function<void(QDialog &)> acao)
{
    hosttest::whenDialog(nome, [acao](QDialog &w) {
        QApplication::setActiveWindow(&w);
        acao(w);
        if (w.isVisible())
            w.hide();
    });
}

// Answers the next message box with the button of that text; answers its text.
void responde(QString *texto, const QString &botao)
{
    QTimer::singleShot(10, [texto, botao] {
        auto *mb = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!mb) {
            responde(texto, botao);
            return;
        }
        *texto = mb->text();
        for (QAbstractButton *b : mb->buttons())
            if (b->text() == botao)
                b->click();
    });
}

QString valor(PGconn *c, const char *sql)
{
    PGresult *r = PQexec(c, sql);
    const QString v = PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
    PQclear(r);
    return v;
}

const char *const processo = "(select id_cotacao_compra from korva_mat.cotacao_compra"
                             " where ano_processo = 2026 and numero_processo = 15)";

class VencedorModulo : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        admin = korva::test::TestDatabase::instance().connect();
        module = hosttest::load();
        ASSERT_NE(module.handle, nullptr) << dlerror();
    }

    void abre(int idioma)
    {
        lista = hosttest::openList(module, host, idioma);
        ASSERT_NE(lista, nullptr);
        auto *view = lista->findChild<QTableView *>();
        ASSERT_NE(view, nullptr);
        const int linha = hosttest::rowOfProcess(*view, QStringLiteral("2026/15"));
        ASSERT_GE(linha, 0);
        view->setCurrentIndex(view->model()->index(linha, 0));
    }

    void TearDown() override
    {
        hosttest::closeList(module, host);
        PQfinish(admin);
    }

    void altera() { lista->findChild<QPushButton *>(QStringLiteral("B_Altera"))->click(); }

    // Proposals closed, as the participants' closing would leave them.
    void encerraPropostas()
    {
        PQclear(PQexec(admin, (QByteArray("update korva_mat.cotacao_compra_fornecedor set encerrada = 1"
                                          " where id_cotacao_compra = ") + processo).constData()));
    }

    Module module;
    PGconn *admin = nullptr;
    PGconn *host = nullptr;
    QWidget *lista = nullptr;
};

// The winners marked in the grids, item by item as the items grid lists
// them: the positions whose cells are drawn as a winner's.
QStringList vencedoresNaGrade(QDialog &d)
{
    auto *itens = d.findChild<QWidget *>(QStringLiteral("cxGridDBTableView5"))->findChild<QTableView *>();
    QStringList linhas;
    for (int r = 0; r < itens->model()->rowCount(); ++r) {
        QStringList posicoes;
        for (int n = 1; n <= 3; ++n) {
            auto *g = d.findChild<QWidget *>(QStringLiteral("cxGridFor_%1").arg(n))->findChild<QTableView *>();
            const QVariant fonte = g->model()->index(r, 0).data(Qt::FontRole);
            if (fonte.isValid() && fonte.value<QFont>().bold())
                posicoes << QString::number(n);
        }
        linhas << posicoes.join(u',');
    }
    return linhas;
}

TEST_F(VencedorModulo, TheDemoPurchaseIsAwardedByItsButton)
{
    encerraPropostas();
    abre(1);
    QString pergunta, legenda;
    QStringList naGrade;
    quandoModal(QStringLiteral("F_CotacaoCompraDetalhe"), [&](QDialog &d) {
        auto *vencedor = d.findChild<QPushButton *>(QStringLiteral("b_vencedor"));
        ASSERT_TRUE(vencedor->isEnabled());
        responde(&pergunta, QStringLiteral("&Sim"));
        vencedor->click();
        legenda = vencedor->text();
        naGrade = vencedoresNaGrade(d);
        d.findChild<QPushButton *>(QStringLiteral("B_Sair"))->click();
    });
    altera();
    EXPECT_EQ(pergunta, QStringLiteral("Deseja apurar o vencedor deste processo de compra ?"));
    EXPECT_EQ(legenda, QStringLiteral("Limpar Venced&or"));
    // The winners as stored, in the items grid's order.
    const QString gravados = valor(
        admin, (QByteArray("select string_agg(v, '|' order by nome, codigo_material) from ("
                           " select ma.nome, ma.codigo_material, coalesce(string_agg(f.ordem::text, ','"
                           " order by f.ordem) filter (where m.vencedor = 1), '') v"
                           " from korva_mat.cotacao_compra_material m"
                           " join korva_mat.cotacao_compra_fornecedor f using (id_cotacao_compra_fornecedor)"
                           " join korva_mat.material ma on ma.codigo_material = m.codigo_material"
                           " where f.id_cotacao_compra = ") +
                   processo + " group by ma.nome, ma.codigo_material) x")
                   .constData());
    EXPECT_EQ(naGrade.join(u'|'), gravados);
    EXPECT_FALSE(gravados.split(u'|').contains(QString())) << "every item has its winner";
}

// The dialogs of the award in each language, left without a word written.
TEST_P(VencedorModulo, TheAwardDialogsInEachLanguage)
{
    const int idioma = GetParam();
    const char *sufixo[] = {"", "pt", "es", "en"};
    encerraPropostas();
    if (valor(admin, (QByteArray("select pkg_cotacao_compra.tem_vencedor(") + processo + ")").constData()) != "t")
        PQclear(PQexec(admin, (QByteArray("select pkg_cotacao_compra.apurar_vencedor(") + processo +
                               ", current_date, 'S')").constData()));
    const QString antes = valor(admin, (QByteArray("select pkg_cotacao_compra.versao_apuracao(") + processo + ")").constData());
    abre(idioma);
    QString titulos;
    int linhas = -1;
    bool semCancelar = false, comCancelar = false;
    quandoModal(QStringLiteral("F_CotacaoCompraDetalhe"), [&](QDialog &d) {
        // The winners of the first item, a second winner marked with more than was requested.
        quandoModal(QStringLiteral("F_CotacaoCompraDetalheVencedores"), [&](QDialog &v) {
            titulos += v.windowTitle();
            auto *grade = v.findChild<QTableView *>();
            linhas = grade->model()->rowCount();
            grade->model()->setData(grade->model()->index(0, 2), QStringLiteral("99999"), Qt::EditRole);
            for (int r : {0, 1})
                grade->model()->setData(grade->model()->index(r, 4), int(Qt::Checked), Qt::CheckStateRole);
            QApplication::processEvents();
            korva::test::salvaTela(v, QStringLiteral("vencedores_%1").arg(QLatin1String(sufixo[idioma])));
            quandoModal(QStringLiteral("F_CotacaoCompraDetalheVencedoresJustificativa"), [&](QDialog &j) {
                titulos += u'|' + j.windowTitle();
                semCancelar = !j.findChild<QPushButton *>(QStringLiteral("B_Cancelar"))->isVisible();
                j.findChild<QPlainTextEdit *>(QStringLiteral("edtJustificativaVencedor"))
                    ->setPlainText(QStringLiteral("dividido entre dois fornecedores"));
                korva::test::salvaTela(j, QStringLiteral("vencedores_justificativa_%1").arg(QLatin1String(sufixo[idioma])));
            });
            v.findChild<QPushButton *>(QStringLiteral("B_OK"))->click();
        });
        d.findChild<QPushButton *>(QStringLiteral("btnAlteraVencedor_1"))->click();
        // The winners left as they were: only their reason is asked, and may be cancelled.
        quandoModal(QStringLiteral("F_CotacaoCompraDetalheVencedores"), [&](QDialog &v) {
            quandoModal(QStringLiteral("F_CotacaoCompraDetalheVencedoresJustificativa"), [&](QDialog &j) {
                comCancelar = j.findChild<QPushButton *>(QStringLiteral("B_Cancelar"))->isVisible();
                korva::test::salvaTela(j, QStringLiteral("vencedores_justificativa_curta_%1").arg(QLatin1String(sufixo[idioma])));
                j.findChild<QPushButton *>(QStringLiteral("B_Cancelar"))->click();
            });
            v.findChild<QPushButton *>(QStringLiteral("B_OK"))->click();
        });
        d.findChild<QPushButton *>(QStringLiteral("btnAlteraVencedor_1"))->click();
        // The change of winner's justification, cancelled.
        quandoModal(QStringLiteral("F_CotacaoCompraDetalheJustificativa"), [&](QDialog &j) {
            titulos += u'|' + j.findChild<QLabel *>(QStringLiteral("lblJustificativa"))->text();
            j.findChild<QPlainTextEdit *>(QStringLiteral("edtJustificativa"))
                ->setPlainText(QStringLiteral("menor prazo de entrega"));
            korva::test::salvaTela(j, QStringLiteral("mudar_vencedor_%1").arg(QLatin1String(sufixo[idioma])));
            j.findChild<QPushButton *>(QStringLiteral("B_Cancelar"))->click();
        });
        d.findChild<QPushButton *>(QStringLiteral("btnVencedor_1"))->click();
        d.findChild<QPushButton *>(QStringLiteral("B_Sair"))->click();
    });
    altera();
    const char *esperados[] = {
        "",
        "Vencedores|Justificativa|Digite a justificativa para mudar o vencedor da proposta de compra",
        "Ganadores|Justificación|Escriba la justificación para cambiar el ganador de la propuesta de compra",
        "Winners|Justification|Type the justification for changing the winner of the purchase proposal"};
    EXPECT_EQ(titulos, QString::fromUtf8(esperados[idioma]));
    EXPECT_EQ(linhas, 3);
    EXPECT_TRUE(semCancelar) << "more than requested: the reason must be given";
    EXPECT_TRUE(comCancelar);
    EXPECT_EQ(valor(admin, (QByteArray("select pkg_cotacao_compra.versao_apuracao(") + processo + ")").constData()),
              antes);
    EXPECT_EQ(valor(admin, (QByteArray("select count(*) from korva_mat.cotacao_compra_material m"
                                       " join korva_mat.cotacao_compra_fornecedor f using (id_cotacao_compra_fornecedor)"
                                       " where m.quantidade = 99999 and f.id_cotacao_compra = ") + processo)
                               .constData()),
              QStringLiteral("0"));
}

std::string nomeIdioma(const testing::TestParamInfo<int> &i)
{
    const char *nomes[] = {"", "Portugues", "Espanhol", "Ingles"};
    return nomes[i.param];
}

INSTANTIATE_TEST_SUITE_P(Idiomas, VencedorModulo, ::testing::Values(1, 2, 3), nomeIdioma);

} // namespace
