// The award of the quotation window: determining the winners of every item
// and cancelling them, changing the winner of an item, and marking several
// winners of an item with its quantity split among them. Every question is
// asked first; then one short transaction writes, after the database checked
// under the quotation's lock that the winners are still those on the screen.

#include "U_CotacaoCompraDetalhe.h"

#include "CotacaoCompraDetalheSql.h"
#include "U_CotacaoCompraDetalheJustificativa.h"

#include "quotation/desk/Apuracao.h"
#include "award/U_CotacaoCompraDetalheVencedores.h"
#include "award/U_CotacaoCompraDetalheVencedoresJustificativa.h"
#include "framework/Dialogs.h"
#include "session/exceptions.h"

#include "db/database.h"
#include "db/field.h"
#include "db/query.h"
#include "db/error.h"
#include "db/field.h"

#include <stdexcept>

namespace aw = korva::award;
namespace dk = korva::desk;

QString TF_CotacaoCompraDetalhe::versaoApuracao() const
{
    return db::valueOf(Q_Material, u"versao_apuracao").toString();
}

void TF_CotacaoCompraDetalhe::verificaApuracaoLida()
{
    exige(mesa().verificaApuracaoLida(versaoApuracao()));
}

void TF_CotacaoCompraDetalhe::reabreItensApurados()
{
    const QVariant material = db::valueOf(Q_Material, u"codigo_material");
    MontarAbrirQueryMaterial();
    if (!material.isNull())
        Q_Material.locate({QStringLiteral("CODIGO_MATERIAL")}, {material});
    AplicaEstadoPremiacao();
}

void TF_CotacaoCompraDetalhe::b_vencedorClick()
{
    // The button determines the winners while the screen shows none, and
    // clears them otherwise; the routines tell a screen older than the database.
    if (m_estado == EstadoPremiacao::Coletando)
        apuraVencedor();
    else
        cancelaApuracaoVencedor();
    AtualizaGradesFornecedores();
}

void TF_CotacaoCompraDetalhe::apuraVencedor()
{
    const db::Param *converter = Q_Material.findParam(QStringLiteral("converter"));
    const QVariant dataBase = campoMainTable("data_abertura");
    auto converte = [converter] { return converter ? converter->value() : QVariant(QStringLiteral("N")); };
    // Before the question: a screen older than the database, or proposals
    // still open. The prices are judged after the question, once what is
    // being typed was saved.
    if (const dk::Resultado r = mesa().verificaApuracao(dataBase, converte());
        dk::telaDesatualizada(r.recusa) || r.recusa == dk::Recusa::PropostasAbertas)
        exige(r);
    if (!korva::ConfirmaSim(tr("Deseja apurar o vencedor deste processo de compra ?"), this))
        return;
    AtualizaDadosMateriais();
    AtualizaDadosFornecedor(0);
    const dk::Resultado r = mesa().apurarVencedor(dataBase, converte());
    if (r.recusa == dk::Recusa::ItemSemValor || r.recusa == dk::Recusa::PropostasAbertas)
        exige(r);
    exigeEscrita(r);
    reabreItensApurados();
}

void TF_CotacaoCompraDetalhe::cancelaApuracaoVencedor()
{
    const QString versao = versaoApuracao();
    // Before the question, the screen's state (winners, no orders); the
    // winners as read are checked by the write, under the lock.
    exige(mesa().verificaApuracaoLida(QString()));
    if (!korva::ConfirmaSim(tr("Deseja cancelar o processo de apuração do vencedor deste processo de compra ?"), this))
        return;
    exigeEscrita(mesa().cancelarApuracao(versao));
    reabreItensApurados();
}

void TF_CotacaoCompraDetalhe::AlterarVencedor(QObject *Sender)
{
    AtualizaDadosMateriais();
    Slot *s = slotDe(Sender);
    if (!s || !Q_Material.isOpen() || Q_Material.isEmpty() || s->Q_Fornecedor().isEmpty())
        return;
    exige(mesa().verificaMudancaVencedor(db::valueOf(s->Q_Fornecedor(), u"id_cotacao_compra_fornecedor"),
                                         db::valueOf(Q_Material, u"codigo_material"), versaoApuracao()));

    aw::MudancaVencedor m;
    m.idCotacaoCompra = campoMainTable("id_cotacao_compra");
    m.idCotacaoCompraFornecedor = db::valueOf(s->Q_Fornecedor(), u"id_cotacao_compra_fornecedor");
    m.codigoMaterial = db::valueOf(Q_Material, u"codigo_material");
    m.versaoLida = versaoApuracao();
    m.processoCompra = campoMainTable("processo_compra").toString();
    // An item without a winner has none to name as the previous one.
    if (Slot *anterior = slot(int(db::integerOf(db::valueOf(Q_Material, u"vencedor")))))
        m.vencedorAnterior = aw::textoCodigo(db::valueOf(anterior->Q_Fornecedor(), u"codigo_fornecedor"));
    m.vencedorAtual = aw::textoCodigo(db::valueOf(s->Q_Fornecedor(), u"codigo_fornecedor"));

    TF_CotacaoCompraDetalheJustificativa dialogo(this, db::valueOf(Q_Material, u"nome_material").toString());
    dialogo.setVencedor(1);
    dialogo.setQueryFornecedor(&s->Q_Fornecedor());
    v_informouJustificativa = 0;
    dialogo.mudarVencedor = [&](const QString &justificativa) {
        m.justificativa = justificativa;
        exigeEscrita(mesa().mudarVencedor(m), &dialogo);
    };
    dialogo.exec();
    v_informouJustificativa = dialogo.v_informouJustificativa;
    if (v_informouJustificativa == 1)
        reabreItensApurados();
    AtualizaGradesFornecedores();
}

void TF_CotacaoCompraDetalhe::AdicionarRemoverVencedor(QObject *)
{
    AtualizaDadosMateriais();
    if (db::integerOf(db::valueOf(Q_Parametros, u"PERMITE_VARIOS_VENCEDORES")) != 1)
        return;
    if (!Q_Material.isOpen() || Q_Material.isEmpty())
        return;
    verificaApuracaoLida();

    db::Database &d = *Q_Material.database();
    aw::AlteracaoVencedores a;
    a.idCotacaoCompra = campoMainTable("id_cotacao_compra");
    a.codigoMaterial = db::valueOf(Q_Material, u"codigo_material");
    a.versaoLida = versaoApuracao();
    a.processoCompra = campoMainTable("processo_compra").toString();

    TF_CotacaoCompraDetalheVencedores vencedores(this);
    vencedores.vencedor = 1;
    vencedores.abre(a.idCotacaoCompra, a.codigoMaterial, db::valueOf(Q_Material, u"nome_material").toString());
    if (vencedores.exec() != QDialog::Accepted)
        return;

    // The winners as the screen showed them, position by position.
    std::vector<QString> porPosicao;
    for (int n = 1; n <= m_posicoesMaterial; ++n) {
        const db::Field *v = campoPosicao("vencedor", n);
        Slot *s = slot(n);
        porPosicao.push_back(v && db::integerOf(v->value()) == 1 && s
                                 ? aw::textoCodigo(db::valueOf(s->Q_Fornecedor(), u"codigo_fornecedor"))
                                 : QString());
    }
    vencedores.vencedores_anteriores = aw::listaVencedoresAnteriores(porPosicao);

    a.linhas = vencedores.linhas();
    std::vector<QString> marcados;
    db::Decimal soma;
    for (const aw::LinhaVencedor &l : a.linhas) {
        if (!l.vencedor)
            continue;
        marcados.push_back(l.codigoFornecedor);
        db::Query convertida(&d);
        convertida.setSql(korva::quotation::quantidadeConvertidaSql);
        convertida.setParam(QStringLiteral("quantidade"), QVariant::fromValue(l.quantidade));
        convertida.setParam(QStringLiteral("codigo_material"), a.codigoMaterial);
        convertida.setParam(QStringLiteral("unidade"), l.unidade.isEmpty() ? QVariant() : QVariant(l.unidade));
        convertida.open();
        soma = soma + db::decimalOf(convertida.field(0).value());
    }
    vencedores.vencedores_atuais = aw::listaVencedoresAtuais(marcados);
    if (db::decimalOf(db::valueOf(Q_Material, u"QUANTIDADE_SOLICITACAO")) < soma)
        vencedores.quantidade = 1;
    a.anteriores = vencedores.vencedores_anteriores;
    a.atuais = vencedores.vencedores_atuais;

    TF_CotacaoCompraDetalheVencedoresJustificativa justificativa(this);
    justificativa.vencedor = vencedores.vencedor;
    justificativa.quantidade = vencedores.quantidade;
    justificativa.gravacao = [&](const QString &textoVencedor, const QString &textoQuantidade) {
        a.justificativaVencedor = textoVencedor;
        if (vencedores.quantidade == 1)
            a.justificativaQuantidade = textoQuantidade;
        exigeEscrita(mesa().gravaVencedores(a), &justificativa);
    };
    if (justificativa.exec() == QDialog::Accepted)
        reabreItensApurados();
    AtualizaGradesFornecedores();
}
