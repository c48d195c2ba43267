// Closing at the quotation window: a participant's proposal (closed and
// reopened from its column) and the purchase (its orders generated, shown in
// the closing window, released or undone there).

#include "U_CotacaoCompraDetalhe.h"

#include "U_CotacaoCompra.h"

#include "award/U_CotacaoCompraDetalheFechamento.h"
#include "framework/Dialogs.h"
#include "session/U_KORVA.h"
#include "session/exceptions.h"

#include "db/database.h"
#include "db/error.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

// ---- a participant's proposal --------------------------------------------------------

void TF_CotacaoCompraDetalhe::EncerrarCotacao(QObject *Sender)
{
    AtualizaDadosMateriais();
    Slot *s = slotDe(Sender);
    if (!s)
        return;
    db::Query &q = s->Q_Fornecedor();
    if (!q.isOpen() || q.isEmpty())
        return;
    if (q.field(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA")).isNull() ||
        q.field(QStringLiteral("PRAZO_ENTREGA")).isNull()) {
        korva::Erro(tr("É necessário informar os Prazos! "), this);
        korva::Abort();
    }
    const bool fechar = db::integerOf(q.field(QStringLiteral("encerrada")).value()) == 0;
    const QVariant idFornecedor = q.field(QStringLiteral("id_cotacao_compra_fornecedor")).value();
    // Another buyer's change stops the action; the row shows the database again.
    auto paraTras = [this, &q](const QString &mensagem) {
        korva::runGuarded([&q] {
            if (q.isEditing())
                q.cancel();
            q.cancelUpdates();
            q.close();
            q.open();
        });
        korva::Erro(mensagem, this);
        korva::Abort();
    };
    auto exigeEncerramento = [&](const korva::desk::Resultado &r) {
        if (korva::desk::telaDesatualizada(r.recusa))
            paraTras(r.mensagem);
        exige(r);
    };
    exigeEncerramento(mesa().verificaEncerramentoProposta(idFornecedor, fechar));
    if (fechar)
        ValorTotalFornecedor(q);
    if (!q.isEditing())
        q.edit();
    q.field(QStringLiteral("ENCERRADA")).setValue(fechar ? 1 : 0);
    // The participant's save is one transaction that checks the quotation
    // (refused once it is awarded) and, on the proposal's locked row, that
    // it is still as read here: a buyer who closed or reopened it a moment
    // ago is not overwritten.
    try {
        q.post();
    } catch (const korva::SilentAbort &) {
        // Refused (and told) by the save: the row shows the database again.
        korva::runGuarded([&q] {
            if (q.isEditing())
                q.cancel();
            q.cancelUpdates();
            q.close();
            q.open();
        });
        throw;
    } catch (const db::Error &e) {
        if (e.sqlState() == QLatin1String(db::sqlstate::updateFailed))
            exigeEncerramento(mesa().verificaEncerramentoProposta(idFornecedor, fechar));
        korva::runGuarded([&q] {
            if (q.isEditing())
                q.cancel();
            q.cancelUpdates();
        });
        throw;
    }

    q.close();
    q.open();
    // A closed proposal's prices are shown, no longer typed.
    MontarAbrirQueryMaterial();
    HabilitaDesabilitaBotaoVencedor();
    AtualizaGradesFornecedores();
}

// ---- the purchase ----------------------------------------------------------------------

void TF_CotacaoCompraDetalhe::mostraNaLista(const QVariant &situacao, const QVariant &ordemCompra)
{
    if (!MainTable || !MainTable->isOpen() || MainTable->isEmpty())
        return;
    const bool pendente = MainTable->updatesPending();
    if (!MainTable->isEditing())
        MainTable->edit();
    // Columns the buyer may not type into.
    auto mostra = [this](const QString &campo, const QVariant &valor) {
        if (db::Field *f = MainTable->findField(campo))
            f->setValueFromProgram(valor);
    };
    if (situacao.isValid())
        mostra(QStringLiteral("situacao_compra"), situacao);
    mostra(QStringLiteral("ordem_compra"), ordemCompra);
    MainTable->post();
    // The row's update writes only the header: these texts have nothing to
    // save, and the row owes nothing it did not owe before.
    if (!pendente)
        MainTable->commitUpdates();
    MainTable->edit();
}

void TF_CotacaoCompraDetalhe::b_FecharCotacaoClick()
{
    if (MainTable && MainTable->isEditing()) {
        Grava();
        Altera();
    }
    const QVariant ano = campoMainTable("ano_processo");
    const QVariant numero = campoMainTable("numero_processo");
    // The button closes while the screen shows no orders and reopens
    // otherwise; the check routine tells a screen older than the database
    // before the buyer is asked, the write tells it again under the lock.
    const bool fechar = m_estado != EstadoPremiacao::Pedida;
    // (The winners as read are the write's to check, under the lock.)
    exige(fechar ? mesa().verificaFechamento(QString()) : mesa().verificaOrdens());

    if (korva::ConfirmaSim(fechar ? tr("Deseja fechar a compra?") : tr("Deseja reabrir a compra?"), this)) {
        if (fechar) {
            // One set of orders, from the winners this screen shows.
            if (korva::desk::Resultado r = mesa().fecharCompra(versaoApuracao()); !r)
                throw korva::desk::Recusada(std::move(r));
            MontarAbrirQueryMaterial();
        }

        const QStringList ordens = mesa().ordensCompra();
        if (!ordens.isEmpty()) {
            mostraNaLista(QVariant(), ordens.join(QStringLiteral("; ")));
            AplicaEstadoPremiacao();
            // Nothing stays open while the buyer reads the orders.
            TF_CotacaoCompraDetalheFechamento fechamento(this);
            fechamento.anoProcesso = ano;
            fechamento.numeroProcesso = numero;
            fechamento.processoCompra = campoMainTable("processo_compra").toString();
            fechamento.setOrdens(ordens);
            fechamento.exec();
            switch (fechamento.resultado()) {
            case TF_CotacaoCompraDetalheFechamento::Resultado::Desfeito:
                mostraNaLista(QStringLiteral("Pendente"), QVariant());
                // Back to awarded: the participants' buttons, the winners, the closing.
                AplicaEstadoPremiacao();
                break;
            case TF_CotacaoCompraDetalheFechamento::Resultado::Liberado:
                mostraNaLista(QStringLiteral("Liberado Aprovação"), ordens.join(QStringLiteral("; ")));
                break;
            case TF_CotacaoCompraDetalheFechamento::Resultado::Nenhum:
                break;
            }
        }
        // The list shows released purchases too, and this one again.
        m_lista->ckbLiberadoAprovacao->setChecked(true);
        RelocalizaProcesso();
    }
    DBCkB_Redespacho->setEnabled(m_estado != EstadoPremiacao::Pedida);
}
