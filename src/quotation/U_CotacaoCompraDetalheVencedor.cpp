// The award of the quotation window: determining the winners of every item
// and cancelling them, changing the winner of an item, and marking several
// winners of an item with its quantity split among them. Every question is
// asked first; then one short transaction writes, after the database checked
// under the quotation's lock that the winners are still those on the screen.

#include "U_CotacaoCompraDetalhe.h"

#include "CotacaoCompraDetalheSql.h"
#include "U_CotacaoCompraDetalheJustificativa.h"

#include "award/Apuracao.h"
#include "award/U_CotacaoCompraDetalheVencedores.h"
#include "award/U_CotacaoCompraDetalheVencedoresJustificativa.h"
#include "framework/Dialogs.h"
#include "session/exceptions.h"

#include "db/database.h"
#include "db/error.h"
#include "db/field.h"

#include <stdexcept>

namespace aw = korva::award;

namespace {

db::Decimal decimalDe(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return db::Decimal();
    if (v.metaType() == QMetaType::fromType<db::Decimal>())
        return v.value<db::Decimal>();
    return db::Decimal::parse(v.toString()).value_or(db::Decimal());
}

QVariant campo(const db::Query &q, const char *nome)
{
    const db::Field *f = q.isOpen() && !q.isEmpty() ? q.findField(QString::fromLatin1(nome)) : nullptr;
    return f ? f->value() : QVariant();
}

} // namespace

QString TF_CotacaoCompraDetalhe::versaoApuracao() const
{
    return campo(Q_Material, "versao_apuracao").toString();
}

void TF_CotacaoCompraDetalhe::verificaApuracaoLida()
{
    if (aw::versaoApuracao(*Q_Material.database(), campoMainTable("id_cotacao_compra")) == versaoApuracao())
        return;
    korva::Erro(tr("O Vencedor já foi apurado por outro usuário! Por favor, saia e entre novamente neste Processo de "
                   "Compra para Atualizar sua tela! "),
                this);
    korva::Abort();
}

void TF_CotacaoCompraDetalhe::reabreItensApurados()
{
    const QVariant material = campo(Q_Material, "codigo_material");
    MontarAbrirQueryMaterial();
    if (!material.isNull())
        Q_Material.locate({QStringLiteral("CODIGO_MATERIAL")}, {material});
    AplicaEstadoPremiacao();
}

void TF_CotacaoCompraDetalhe::b_vencedorClick()
{
    Q_ExisteVencedor.close();
    Q_ExisteVencedor.setParam(QStringLiteral("id_cotacao_compra"), campoMainTable("id_cotacao_compra"));
    Q_ExisteVencedor.open();
    const bool temVencedor = !Q_ExisteVencedor.isEmpty();
    Q_ExisteVencedor.close();

    // What this screen shows against what the database holds now.
    if (!temVencedor && m_estado != EstadoPremiacao::Coletando) {
        korva::Erro(tr("O processo de cancelamento da Apuração do Vencedor já foi feito por outro usuário! Por favor, "
                       "saia e entre novamente neste Processo de Compra para Atualizar sua tela! "),
                    this);
        korva::Abort();
    }
    if (temVencedor && m_estado == EstadoPremiacao::Coletando) {
        korva::Erro(tr("O Vencedor já foi apurado por outro usuário! Por favor, saia e entre novamente neste Processo "
                       "de Compra para Atualizar sua tela! "),
                    this);
        korva::Abort();
    }
    if (!temVencedor)
        apuraVencedor();
    else
        cancelaApuracaoVencedor();
    AtualizaGradesFornecedores();
}

void TF_CotacaoCompraDetalhe::apuraVencedor()
{
    auto exigeEncerradas = [this] {
        QStringList abertas;
        const int total = TotalFornecedores();
        for (int n = 1; n <= total; ++n) {
            Slot *s = slot(n);
            if (!s || !s->Q_Fornecedor().isOpen() || s->Q_Fornecedor().isEmpty())
                continue;
            if (db::integerOf(campo(s->Q_Fornecedor(), "encerrada")) == 0)
                abertas << campo(s->Q_Fornecedor(), "razao_social_fornecedor").toString();
        }
        if (abertas.isEmpty())
            return;
        korva::Erro(tr("Os participantes (%1) ainda não encerraram a cotação !").arg(abertas.join(QStringLiteral("; ")).toUpper()),
                    this);
        korva::Abort();
    };
    exigeEncerradas();
    if (!korva::ConfirmaSim(tr("Deseja apurar o vencedor deste processo de compra ?"), this))
        return;
    // What is being typed is saved first, and looked at again.
    AtualizaDadosMateriais();
    AtualizaDadosFornecedor(0);
    exigeEncerradas();

    const QVariant id = campoMainTable("id_cotacao_compra");
    db::Database &d = *Q_Material.database();
    {
        db::Query semValor(&d);
        semValor.setSql(aw::sql::itemSemValor);
        semValor.setParam(QStringLiteral("id_cotacao_compra"), id);
        semValor.open();
        if (!semValor.isEmpty()) {
            korva::Erro(tr("ATENÇÃO: Não foi digitado valor em nenhuma cotação para o material %1.")
                            .arg(semValor.field(0).asString()),
                        this);
            korva::Abort();
        }
    }
    if (const QVariant parametro = campo(Q_Parametros, "ID_PARAMETRO_MATERIAIS"); !parametro.isNull()) {
        db::Query minimo(&d);
        minimo.setSql(aw::sql::minimoParticipantes);
        minimo.setParam(QStringLiteral("id_cotacao_compra"), id);
        minimo.setParam(QStringLiteral("id_parametro_materiais"), parametro);
        minimo.open();
        if (!minimo.isEmpty() && minimo.field(1).asInteger() < minimo.field(0).asInteger())
            throw std::runtime_error(
                tr("ATENÇÃO. De acordo com o valor das cotações deste processo será necessário haver %1 fornecedores "
                   "participantes. Por favor, adicione mais participantes ao processo para prosseguir")
                    .arg(minimo.field(0).asInteger())
                    .toStdString());
    }

    const db::Param *converter = Q_Material.findParam(QStringLiteral("converter"));
    const bool brc = db::integerOf(campo(Q_Parametros, "UTILIZA_NORMATIVA_BRC")) == 1 && FItensRastreados > 0;
    aw::recusaTelaDesatualizada(
        [&] {
            aw::emTransacao(d, [&] {
                db::Query apura(&d);
                apura.setSql(aw::sql::apurarVencedor);
                apura.setParam(QStringLiteral("id_cotacao_compra"), id);
                apura.setParam(QStringLiteral("data_base"), campoMainTable("data_abertura"));
                apura.setParam(QStringLiteral("converter"),
                               converter ? converter->value() : QVariant(QStringLiteral("N")));
                apura.open();
                // Under the BRC rule an item nobody homologated could win stays without a winner.
                if (!brc)
                    return;
                db::Query semVencedor(&d);
                semVencedor.setSql(aw::sql::itemSemVencedor);
                semVencedor.setParam(QStringLiteral("id_cotacao_compra"), id);
                semVencedor.open();
                if (!semVencedor.isEmpty())
                    throw std::runtime_error(
                        tr("ATENÇÃO. Não foi possível obter o Vendedor para o Material (%1-%2, não há fornecedor(es) "
                           "informado(s) com homologação BRC Vigente.")
                            .arg(aw::textoCodigo(semVencedor.field(0).value()), semVencedor.field(1).asString())
                            .toStdString());
            });
        },
        this);
    reabreItensApurados();
}

void TF_CotacaoCompraDetalhe::cancelaApuracaoVencedor()
{
    if (!korva::ConfirmaSim(tr("Deseja cancelar o processo de apuração do vencedor deste processo de compra ?"), this))
        return;
    db::Database &d = *Q_Material.database();
    const QString versao = versaoApuracao();
    aw::recusaTelaDesatualizada(
        [&] {
            aw::emTransacao(d, [&] {
                db::Query cancela(&d);
                cancela.setSql(aw::sql::cancelarApuracaoVencedor);
                cancela.setParam(QStringLiteral("id_cotacao_compra"), campoMainTable("id_cotacao_compra"));
                cancela.setParam(QStringLiteral("versao_lida"), versao.isNull() ? QVariant() : QVariant(versao));
                cancela.open();
            });
        },
        this);
    reabreItensApurados();
}

void TF_CotacaoCompraDetalhe::AlterarVencedor(QObject *Sender)
{
    AtualizaDadosMateriais();
    Slot *s = slotDe(Sender);
    if (!s || !Q_Material.isOpen() || Q_Material.isEmpty() || s->Q_Fornecedor().isEmpty())
        return;
    const int n = s->posicao();
    const db::Field *total = campoPosicao("valor_total", n);
    if (!total || decimalDe(total->value()).sign() <= 0) {
        korva::Erro(tr("Este fornecedor não poderá ser o vencedor, pois não foram digitados os valores para o mesmo !"),
                    this);
        korva::Abort();
    }
    verificaApuracaoLida();

    aw::MudancaVencedor m;
    m.idCotacaoCompra = campoMainTable("id_cotacao_compra");
    m.idCotacaoCompraFornecedor = campo(s->Q_Fornecedor(), "id_cotacao_compra_fornecedor");
    m.codigoMaterial = campo(Q_Material, "codigo_material");
    m.versaoLida = versaoApuracao();
    m.processoCompra = campoMainTable("processo_compra").toString();
    // An item without a winner has none to name as the previous one.
    if (Slot *anterior = slot(int(db::integerOf(campo(Q_Material, "vencedor")))))
        m.vencedorAnterior = aw::textoCodigo(campo(anterior->Q_Fornecedor(), "codigo_fornecedor"));
    m.vencedorAtual = aw::textoCodigo(campo(s->Q_Fornecedor(), "codigo_fornecedor"));

    TF_CotacaoCompraDetalheJustificativa dialogo(this, campo(Q_Material, "nome_material").toString());
    dialogo.setVencedor(1);
    dialogo.setQueryFornecedor(&s->Q_Fornecedor());
    v_informouJustificativa = 0;
    db::Database &d = *Q_Material.database();
    dialogo.mudarVencedor = [&](const QString &justificativa) {
        m.justificativa = justificativa;
        aw::recusaTelaDesatualizada([&] { aw::gravaMudancaVencedor(d, m); }, &dialogo);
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
    if (db::integerOf(campo(Q_Parametros, "PERMITE_VARIOS_VENCEDORES")) != 1)
        return;
    if (!Q_Material.isOpen() || Q_Material.isEmpty())
        return;
    verificaApuracaoLida();

    db::Database &d = *Q_Material.database();
    aw::AlteracaoVencedores a;
    a.idCotacaoCompra = campoMainTable("id_cotacao_compra");
    a.codigoMaterial = campo(Q_Material, "codigo_material");
    a.versaoLida = versaoApuracao();
    a.processoCompra = campoMainTable("processo_compra").toString();

    TF_CotacaoCompraDetalheVencedores vencedores(this);
    vencedores.vencedor = 1;
    vencedores.abre(a.idCotacaoCompra, a.codigoMaterial, campo(Q_Material, "nome_material").toString());
    if (vencedores.exec() != QDialog::Accepted)
        return;

    // The winners as the screen showed them, position by position.
    std::vector<QString> porPosicao;
    for (int n = 1; n <= m_posicoesMaterial; ++n) {
        const db::Field *v = campoPosicao("vencedor", n);
        Slot *s = slot(n);
        porPosicao.push_back(v && db::integerOf(v->value()) == 1 && s
                                 ? aw::textoCodigo(campo(s->Q_Fornecedor(), "codigo_fornecedor"))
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
        soma = soma + decimalDe(convertida.field(0).value());
    }
    vencedores.vencedores_atuais = aw::listaVencedoresAtuais(marcados);
    if (decimalDe(campo(Q_Material, "QUANTIDADE_SOLICITACAO")) < soma)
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
        aw::recusaTelaDesatualizada([&] { aw::gravaVencedores(d, a); }, &justificativa);
    };
    if (justificativa.exec() == QDialog::Accepted)
        reabreItensApurados();
    AtualizaGradesFornecedores();
}
