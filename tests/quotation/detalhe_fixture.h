#pragma once

// What the quotation window's tests share: a pending process made to
// measure (two requested items, the participants asked for), the list
// window that opens it, and the detail window driven while it is up.

#include "quotation/SlotFornecedor.h"
#include "quotation/U_CotacaoCompra.h"
#include "quotation/U_CotacaoCompraDetalhe.h"
#include "quotation/U_Loading.h"

#include "framework/Dialogs.h"
#include "framework/search/C_PesquisaGlobal2.h"

#include "db/database.h"
#include "db/query.h"

#include "testdb.h"
#include "windowtest.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace korva::test::detalhe {

// What one participant of a test process is.
struct Participante
{
    int fornecedor;
    int encerrada = 0;
    int web = 0;     // finished typing on the web page
    int enviou = 0;  // invited
    const char *frete = "C";
    const char *formato = nullptr; // how the proposal goes out; none: the web
};

class DetalheCotacao : public korva::test::WindowTest
{
protected:
    QString user() const override { return QStringLiteral("ana_souza"); }

    void SetUp() override
    {
        admin = std::make_unique<db::Database>(QStringLiteral("dc_admin"));
        admin->setParams({QStringLiteral("CONNINFO=") + korva::test::TestDatabase::instance().conninfo()});
        admin->open();
        // Each test lists only the processes it made.
        admin->execScript(QStringLiteral(
            "delete from korva_mat.ordem_compra_entregue; delete from korva_mat.item_compra;"
            "delete from korva_mat.pagamento_compra; delete from korva_mat.ordem_compra;"
            "update korva_mat.solicitacao_compra set ano_processo = null, numero_processo = null"
            " where numero_processo is not null;"
            "delete from korva_mat.hist_alt_cotacao_compra; delete from korva_mat.cotacao_compra_fornecedor;"
            "delete from korva_mat.cotacao_compra; delete from korva_mat.processo_compra;"
            "update korva_rh.funcionario set permite_prorrogar_entr_venc = 0 where username = 'ana_souza';"
            "update korva.direito_programa set no_update = 0 where usuario = 'ana_souza';"));
        WindowTest::SetUp();
        pesquisa = std::make_unique<TF_PesquisaGlobal2>();
    }

    void TearDown() override
    {
        lista.reset();
        pesquisa.reset();
        WindowTest::TearDown();
        admin.reset();
    }

    // A pending process with two requested items (flour and corn meal) and
    // these participants at positions 1, 2, ...; each quotes both items.
    qlonglong processo(const std::vector<Participante> &participantes, int empresa = 1)
    {
        static qlonglong next = 930000;
        const qlonglong numero = ++next;
        admin->exec(QStringLiteral("insert into korva_mat.processo_compra (ano_processo, numero_processo,"
                                   " data_abertura, situacao, codigo_usuario, codigo_empresa,"
                                   " sequencial_local_entrega, descricao)"
                                   " values (2026, $1, current_date, 'D', 'ana_souza', $2, $2, 'TESTE')"),
                    {numero, empresa});
        const qlonglong id = scalar(QStringLiteral("insert into korva_mat.cotacao_compra (ano_processo,"
                                                   " numero_processo) values (2026, %1)"
                                                   " returning id_cotacao_compra").arg(numero));
        admin->exec(QStringLiteral("update korva_mat.solicitacao_compra set ano_processo = 2026,"
                                   " numero_processo = $1 where numero_solicitacao in (1, 16)"),
                    {numero});
        int ordem = 0;
        for (const Participante &p : participantes) {
            ++ordem;
            const qlonglong f = scalar(QStringLiteral(
                "insert into korva_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem,"
                " encerrada, encerrada_web, enviou_proposta, tipo_frete, prazo_entrega, formato_envio)"
                " values (%1, %2, %3, %4, %5, %6, '%7', 10, %8) returning id_cotacao_compra_fornecedor")
                                           .arg(id).arg(p.fornecedor).arg(ordem).arg(p.encerrada).arg(p.web)
                                           .arg(p.enviou).arg(QLatin1String(p.frete))
                                           .arg(p.formato ? QStringLiteral("'%1'").arg(QLatin1String(p.formato))
                                                          : QStringLiteral("null")));
            admin->exec(QStringLiteral("insert into korva_mat.cotacao_compra_material (id_cotacao_compra_fornecedor,"
                                       " codigo_material, codigo_unidade_medida, quantidade, quantidade_compra,"
                                       " valor_unitario, valor_total)"
                                       " select $1, m.codigo_material, m.codigo_unidade_medida, 10, 10,"
                                       " $2::numeric + m.codigo_material - 1000, ($2::numeric + m.codigo_material - 1000) * 10"
                                       " from korva_mat.material m where m.codigo_material in (1001, 1002)"),
                        {f, ordem});
        }
        return numero;
    }

    qlonglong idCotacao(qlonglong numero)
    {
        return scalar(QStringLiteral("select id_cotacao_compra from korva_mat.cotacao_compra"
                                     " where numero_processo = %1").arg(numero));
    }

    // Statements of the set-up, as the schema owner (another connection).
    void executa(const QString &sql) { admin->execScript(sql); }

    qlonglong scalar(const QString &sql)
    {
        db::Query q(admin.get());
        q.setSql(sql);
        q.open();
        return q.isEmpty() || q.field(0).isNull() ? -1 : q.field(0).asInteger();
    }

    QString texto(const QString &sql)
    {
        db::Query q(admin.get());
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QString() : q.field(0).asString();
    }

    QString nomeFornecedor(int codigo)
    {
        return texto(QStringLiteral("select coalesce(nome_fantasia, razao_social) from korva_mat.fornecedor"
                                    " where codigo_fornecedor = %1").arg(codigo));
    }

    TF_CotacaoCompra &abreLista()
    {
        if (!lista) {
            lista = std::make_unique<TF_CotacaoCompra>();
            lista->show();
            QApplication::setActiveWindow(lista.get());
        } else {
            lista->B_LocalizaClick();
        }
        return *lista;
    }

    // Altera on the process: `olha` runs while the window is up, then the
    // window is left with Sair (asking nothing when nothing changed).
    void detalhe(qlonglong numero, const std::function<void(TF_CotacaoCompraDetalhe &)> &olha, bool sai = true,
                 int empresa = 1)
    {
        TF_CotacaoCompra &w = abreLista();
        if (w.empresaSelecionada().toInt() != empresa) {
            w.DBLookupComboBox1->setCurrentIndex(w.DBLookupComboBox1->findData(empresa));
            w.B_LocalizaClick();
        }
        ASSERT_TRUE(w.Q_Maintable.locate({QStringLiteral("numero_processo")}, {numero}));
        TF_CotacaoCompraDetalhe &d = *w.F_CotacaoCompraDetalhe;
        bool viu = false;
        quandoCarregada(d, [&] {
            viu = true;
            QApplication::setActiveWindow(&d);
            QApplication::processEvents();
            olha(d);
            if (sai && d.isVisible())
                d.B_Sair->click();
            // A window the test left open goes, so that the test goes on.
            if (d.isVisible())
                d.hide();
        });
        w.B_Altera->click();
        EXPECT_TRUE(viu);
    }

    // Runs `acao` once the window is the modal one and done loading (the
    // loading lets timers run while it paints its cover).
    static void quandoCarregada(TF_CotacaoCompraDetalhe &d, std::function<void()> acao, int tentativas = 1000)
    {
        QTimer::singleShot(5, &d, [&d, acao, tentativas] {
            const bool pronta = QApplication::activeModalWidget() == &d && !d.findChild<TF_Loading *>();
            if (!pronta && tentativas > 0) {
                quandoCarregada(d, acao, tentativas - 1);
                return;
            }
            acao();
        });
    }

    // Values a sequence handed out so far (one never used has handed out none):
    // they are not given back by a rollback, so they tell what a lost
    // transaction had reached.
    qlonglong numerosUsados(const QString &sequencia)
    {
        return scalar(QStringLiteral("select case when is_called then last_value else last_value - 1 end from %1")
                          .arg(sequencia));
    }

    // Runs `acao` while another session ends the window's database session
    // (pg_terminate_backend) as soon as it waits for a lock; answers whether
    // it did. The caller holds the lock the window's save will wait for.
    bool derrubaAoEsperar(const std::function<void()> &acao)
    {
        const int pid = PQbackendPID(database->handle());
        std::atomic<bool> derrubou{false};
        std::thread derruba([pid, &derrubou] {
            PGconn *c = korva::test::TestDatabase::instance().connect();
            const QByteArray espera = "select count(*) from pg_stat_activity where pid = " +
                                      QByteArray::number(pid) + " and wait_event_type = 'Lock'";
            for (int i = 0; i < 400 && !derrubou; ++i) {
                PGresult *r = PQexec(c, espera.constData());
                if (QByteArray(PQgetvalue(r, 0, 0)) == "1") {
                    PQclear(PQexec(c, ("select pg_terminate_backend(" + QByteArray::number(pid) + ")").constData()));
                    derrubou = true;
                }
                PQclear(r);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            PQfinish(c);
        });
        acao();
        derruba.join();
        return derrubou;
    }

    template <typename T = QWidget> T *componente(TF_CotacaoCompraDetalhe &d, const QString &nome)
    {
        return qobject_cast<T *>(d.BuscaComponenteFornecedor(nome));
    }

    std::unique_ptr<db::Database> admin;
    std::unique_ptr<TF_CotacaoCompra> lista;
    std::unique_ptr<TF_PesquisaGlobal2> pesquisa;
};

} // namespace korva::test::detalhe
