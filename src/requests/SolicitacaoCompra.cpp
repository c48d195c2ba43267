/*
 * Implements the purchase request record, the settings and shared checks it relies on, and the
 * nine material figures. The constructor wires the list query for cached updates: a post first
 * runs RegrasGravacao through the before-post handler, and each row later written goes through
 * gravaLinha. The rules run in numbered order, and each refusal goes through recusa (error box,
 * then Abort), so the first failing rule decides the message. The two local helpers, abre and
 * primeiro, run every lookup, binding only the parameters a statement actually names.
 */
#include "SolicitacaoCompra.h"

#include "SolicitacaoCompraSql.h"

#include "framework/Dialogs.h"
#include "session/U_KORVA.h"
#include "session/exceptions.h"

#include "db/database.h"
#include "db/decimal.h"
#include "db/error.h"
#include "db/format.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <memory>
#include <utility>

namespace korva::solicitacao {

namespace {

using Parametros = std::initializer_list<std::pair<const char *, QVariant>>;

// Opens `sql` on `database` with the named parameters that it uses.
std::unique_ptr<db::Query> abre(db::Database &database, const QString &sql, Parametros params)
{
    // The query is built on the given database, not the default one. Parameters the SQL does not
    // name are skipped, so one list can serve several statements: without the filter, the
    // statement from contasPermitidasSql has no :CODIGO_EMPENHO, and the value passed for it is
    // ignored.
    auto q = std::make_unique<db::Query>(&database);
    q->setSql(sql);
    for (const auto &[nome, valor] : params)
        if (db::Param *p = q->findParam(QString::fromLatin1(nome)))
            p->setValue(valor);
    q->open();
    return q;
}

// Answers the first column of the first row, or a null QVariant when there is no row; callers test
// the result with db::isNull.
QVariant primeiro(db::Database &database, const QString &sql, Parametros params)
{
    auto q = abre(database, sql, params);
    return q->isEmpty() ? QVariant() : q->field(0).value();
}

db::Field &campo(const db::Query &q, const char *nome) { return q.field(QString::fromLatin1(nome)); }

// Every caller treats this as the end of the check: the lines after a refusal assume the refused
// case did not happen.
void recusa(const QString &texto, QWidget *parent)
{
    Erro(texto, parent);
    Abort();
}

} // namespace

// ---- settings ---------------------------------------------------------------

Configuracao Configuracao::le()
{
    // With no settings row, the defaults declared in Configuracao are answered unchanged.
    Configuracao c;
    auto q = AbreQuery(QStringLiteral(
        "SELECT data_solicitacao_compra, utiliza_replicacao_dados, plano_contas_unificado,\n"
        "       utiliza_lead_time, utiliza_baixa_solicit_compra, utiliza_grupo_contas\n"
        "  FROM korva.config_korva"));
    if (q->isEmpty())
        return c;
    // Each setting goes through db::integerOf, and the flags are true only for exactly 1, so a
    // stored 2 counts as false.
    const auto n = [&q](const char *nome) { return int(db::integerOf(campo(*q, nome).value())); };
    // A null date setting keeps 1 (editable) instead of whatever integerOf makes of null.
    c.dataSolicitacaoCompra = campo(*q, "data_solicitacao_compra").isNull() ? 1 : n("data_solicitacao_compra");
    c.utilizaReplicacaoDados = n("utiliza_replicacao_dados");
    c.planoContasUnificado = n("plano_contas_unificado") == 1;
    c.utilizaLeadTime = n("utiliza_lead_time") == 1;
    c.utilizaBaixa = n("utiliza_baixa_solicit_compra") == 1;
    c.utilizaGrupoContas = n("utiliza_grupo_contas");
    return c;
}

bool CodigoValido(const QString &texto)
{
    // Blank or whitespace-only text passes as no code; otherwise 1 to 15 digits with optional
    // surrounding spaces: " 42 " passes, "4.2", "-1" and a 16-digit string fail.
    static const QRegularExpression digitos(QStringLiteral("^\\s*\\d{1,15}\\s*$"));
    return texto.trimmed().isEmpty() || digitos.match(texto).hasMatch();
}

// ---- shared checks ------------------------------------------------------------

bool Material_Bloqueado(const QVariant &codigoMaterial)
{
    // A null material is never blocked, and no query runs for it.
    if (db::isNull(codigoMaterial))
        return false;
    const QVariant tipo = primeiro(BancoDados(), sql::bloqueio, {{"codigo_material", codigoMaterial}});
    // Only a first column reading exactly "B" blocks; no row gives a null value, whose string is
    // not "B", so the material passes.
    return tipo.toString() == QLatin1String("B");
}

void ValidaAlmoxarifado(const QVariant &codigoAlmoxarifado, const QVariant &codigoEmpresa,
                        const QVariant &codigoMaterial, QWidget *parent)
{
    // The codes are turned into integers once, so the messages show the same numbers that were
    // bound, with null shown as its integer form.
    const qlonglong almoxarifado = db::integerOf(codigoAlmoxarifado);
    const qlonglong empresa = db::integerOf(codigoEmpresa);
    const qlonglong material = db::integerOf(codigoMaterial);
    auto q = abre(BancoDados(), sql::almoxarifadoMaterial,
                  {{"CODIGO_ALMOXARIFADO", almoxarifado},
                   {"CODIGO_EMPRESA", empresa},
                   {"CODIGO_MATERIAL", material}});
    // Two different refusals: no row at all means the warehouse, company and material do not
    // belong together; a row whose first column is 0 means the material's stock row is
    // deactivated.
    if (q->isEmpty())
        recusa(QCoreApplication::translate("SolicitacaoCompra", "ATENÇÃO: O almoxarifado %1 não pertence a empresa %2, ou não pertence ao material "
                  "%3! Por favor, verifique! ")
                   .arg(almoxarifado)
                   .arg(empresa)
                   .arg(material),
               parent);
    if (db::integerOf(q->field(0).value()) == 0)
        recusa(QCoreApplication::translate("SolicitacaoCompra", "Operação não permitida! Almoxarifado %1 desativado para o Material %2! Verifique o "
                  "cadastro de Materiais!")
                   .arg(almoxarifado)
                   .arg(material),
               parent);
}

ContaContabil ContaContabil::le(const QVariant &codigoEmpenho, const QVariant &codigoEmpresa)
{
    ContaContabil c;
    // A null or blank code answers encontrada false with both counts 0, without querying.
    if (db::isNull(codigoEmpenho) || codigoEmpenho.toString().trimmed().isEmpty())
        return c;
    // The code is trimmed before binding, so " 123 " and "123" find the same account.
    auto q = abre(BancoDados(), sql::contaContabil,
                  {{"CODIGO_EMPENHO", codigoEmpenho.toString().trimmed()},
                   {"CODIGO_EMPRESA", db::integerOf(codigoEmpresa)}});
    if (q->isEmpty())
        return c;
    c.encontrada = true;
    c.codigoContaContabil = campo(*q, "codigo_conta_contabil").value();
    c.possuiCentroCusto = int(db::integerOf(campo(*q, "possui_centro_custo").value()));
    c.possuiObjetoCusto = int(db::integerOf(campo(*q, "possui_objeto_custo").value()));
    c.codigoObjetoCusto = campo(*q, "codigo_objeto_custo").value();
    c.descricaoObjetoCusto = campo(*q, "descricao").asString();
    return c;
}

QString contasPermitidasSql(bool comFiltro)
{
    // The filter clause goes between the start and the ORDER part, so the ordering stays last.
    return sql::contasPermitidasInicio + (comFiltro ? sql::contasPermitidasFiltro : QString())
           + sql::contasPermitidasOrdem;
}

std::vector<ContaPermitida> ContasPermitidas(const QVariant &codigoEmpresa, const QVariant &familia,
                                             const QVariant &grupo, const QVariant &material,
                                             const QVariant &somenteConta)
{
    // Any non-null somenteConta adds the filter, even a blank one, which is then bound as an empty
    // string.
    const bool filtro = !db::isNull(somenteConta);
    auto q = abre(BancoDados(), contasPermitidasSql(filtro),
                  {{"CODIGO_EMPRESA", db::integerOf(codigoEmpresa)},
                   {"CODIGO_FAMILIA", db::integerOf(familia)},
                   {"CODIGO_GRUPO", db::integerOf(grupo)},
                   {"CODIGO_MATERIAL", db::integerOf(material)},
                   {"CODIGO_EMPENHO", somenteConta.toString().trimmed()}});
    std::vector<ContaPermitida> contas;
    // Columns are taken by position: 0 the description, 1 the code, 2 the message flag.
    for (q->first(); !q->eof(); q->next())
        contas.push_back({q->field(0).asString(), q->field(1).asString(), q->field(2).asString()});
    return contas;
}

// ---- figures --------------------------------------------------------------------

const std::array<const char *, Indicadores::Quantidade> &Indicadores::colunas()
{
    // The names follow the order of textos and valores; index 6, qtde_solicitacao_pendente, is the
    // one temSolicitacoesPendentes reads.
    static const std::array<const char *, Quantidade> nomes = {
        "estoque_atual",    "estoque_minimo",           "estoque_maximo",
        "consumo_mes_atual", "consumo_mes_anterior",     "consumo_medio_trimestral",
        "qtde_solicitacao_pendente", "oc_pendente",     "preco_ultima_compra"};
    return nomes;
}

bool Indicadores::temSolicitacoesPendentes() const
{
    // Either decimal separator counts as zero, so "0,00" and "0.00" both mean nothing pending,
    // while "1,50" means pending.
    const QString &t = textos[6];
    return t != QLatin1String("0,00") && t != QLatin1String("0.00");
}

Indicadores Indicadores::le(const db::Query &linha)
{
    Indicadores ind;
    // These defaults are what a row without material, or with no figures found, answers; with them
    // temSolicitacoesPendentes is false.
    ind.textos.fill(QStringLiteral("0.00"));
    ind.valores.fill(QVariant::fromValue(db::Decimal()));
    const QVariant material = campo(linha, "codigo_material").value();
    if (db::isNull(material))
        return ind;
    const QVariant data = campo(linha, "data").value();
    auto q = abre(*linha.database(), sql::indicadores,
                  {{"codigo_almoxarifado", db::integerOf(campo(linha, "codigo_almoxarifado").value())},
                   {"codigo_material", db::integerOf(material)},
                   {"data_solicitacao", db::isNull(data) ? QVariant() : QVariant(campo(linha, "data").asDate())},
                   {"codigo_empresa", db::integerOf(campo(linha, "codigo_empresa").value())},
                   {"ano_solicitacao", campo(linha, "ano_solicitacao").value()},
                   {"numero_solicitacao", campo(linha, "numero_solicitacao").value()}});
    if (q->isEmpty())
        return ind;
    for (int i = 0; i < Quantidade; ++i) {
        // Each figure is read by its column name, kept as a decimal in valores, and formatted with
        // grouping and two decimals in textos, so 1234.5 is shown with a thousands separator and
        // ".50" or ",50".
        const db::Decimal v = db::decimalOf(q->field(QString::fromLatin1(colunas()[size_t(i)])).value());
        ind.valores[size_t(i)] = QVariant::fromValue(v);
        ind.textos[size_t(i)] = db::formatNumber(v, QStringLiteral("###,##0.00"));
    }
    return ind;
}

// ---- the record ------------------------------------------------------------------

SolicitacaoCompra::SolicitacaoCompra()
{
    // The list starts in the mode without write-off. Cached updates keep posts local until they
    // are applied, and the update object supplies the insert, modify and delete statements that
    // gravaLinha applies.
    Q_Solicitacao_Compra.setSql(sql::lista);
    Upd_Solicitacao_Compra.insertSql = sql::insere;
    Upd_Solicitacao_Compra.modifySql = sql::altera;
    Upd_Solicitacao_Compra.deleteSql = sql::exclui;
    Q_Solicitacao_Compra.setCachedUpdates(true);
    Q_Solicitacao_Compra.setUpdateObject(&Upd_Solicitacao_Compra);
    // Both handlers capture this; the query is a member, so it cannot outlive the object they
    // point into.
    Q_Solicitacao_Compra.beforePost = [this](db::Query &q) { RegrasGravacao(q); };
    Q_Solicitacao_Compra.onUpdateRecord = [this](db::Query &q, db::UpdateKind kind) {
        return gravaLinha(q, kind);
    };
}

// The list is closed while the handlers it calls are still valid.
SolicitacaoCompra::~SolicitacaoCompra() { Q_Solicitacao_Compra.close(); }

void SolicitacaoCompra::usaBaixa(bool baixa)
{
    const QString &texto = baixa ? sql::listaComBaixa : sql::lista;
    // The statement is swapped only when the mode changes, so asking again for the current mode
    // keeps the open list and its position; the query is closed before its SQL is replaced.
    if (Q_Solicitacao_Compra.sql() != texto) {
        Q_Solicitacao_Compra.close();
        Q_Solicitacao_Compra.setSql(texto);
    }
}

QString SolicitacaoCompra::mensagemTelaDesatualizada()
{
    return QCoreApplication::translate("SolicitacaoCompra", "Esta solicitação foi alterada por outro usuário depois que a tela foi aberta "
              "(aprovada, baixada, incluída em um processo de compra ou excluída). Nada foi gravado: "
              "feche a tela e abra a solicitação novamente.");
}

bool SolicitacaoCompra::gravaLinha(db::Query &q, db::UpdateKind kind)
{
    db::Database &d = *q.database();
    try {
        // On delete the attachments go first, keyed by the row's old year and number, bound
        // positionally in that order, and the request row is deleted after them.
        if (kind == db::UpdateKind::Delete)
            d.exec(sql::excluiAnexos, {campo(q, "ano_solicitacao").oldValue(),
                                       campo(q, "numero_solicitacao").oldValue()});
        Upd_Solicitacao_Compra.apply(q, kind);
    } catch (const db::Error &e) {
        // Only the failed-update state becomes the stale-screen refusal; any other database error
        // propagates unchanged.
        if (e.sqlState() != QLatin1String(db::sqlstate::updateFailed))
            throw;
        // The request is no longer what the screen read: nothing of the save stays.
        recusa(mensagemTelaDesatualizada(), pai());
    }
    return true;
}

void SolicitacaoCompra::atualizaAprovacaoSolicitacaoCompra()
{
    db::Query &q = Q_Solicitacao_Compra;
    // Only a stored row being changed is refreshed; a new row has nothing to re-read, and an empty
    // result leaves the row's value as it is.
    if (q.state() != db::DataSetState::Edit)
        return;
    auto lida = abre(*q.database(), sql::aprovacao,
                     {{"ANO_SOLICITACAO", campo(q, "ano_solicitacao").value()},
                      {"NUMERO_SOLICITACAO", campo(q, "numero_solicitacao").value()}});
    if (!lida->isEmpty())
        campo(q, "aprovado").setValue(lida->field(0).value());
}

ContaContabil SolicitacaoCompra::verifica_conta_contabil(const QVariant &codigoEmpenho)
{
    db::Query &q = Q_Solicitacao_Compra;
    const ContaContabil conta = ContaContabil::le(codigoEmpenho, campo(q, "codigo_empresa").value());
    // The row is put into edit so the cost object can change. There are three cases: with both a
    // cost centre and a cost object, the account's single cost object is set and locked; with a
    // cost centre only, the field stays as it is and editable; otherwise it is cleared and locked.
    // An account that is not found has both counts 0 and falls into the last case.
    if (!q.isEditing())
        q.edit();
    EstadoObjetoCusto estado;
    if (conta.possuiCentroCusto == 1 && conta.possuiObjetoCusto == 1) {
        campo(q, "codigo_objeto_custo_orcamento").setValue(conta.codigoObjetoCusto);
        estado.descricao = conta.descricaoObjetoCusto;
        estado.trocaDescricao = true;
        estado.editavel = false;
    } else if (conta.possuiCentroCusto != 0) {
        estado.editavel = true;
    } else {
        campo(q, "codigo_objeto_custo_orcamento").clear();
        estado.trocaDescricao = true;
        estado.editavel = false;
    }
    // The callback is optional; without a window listening, only the row changes.
    if (aoVerificarConta)
        aoVerificarConta(estado);
    return conta;
}

void SolicitacaoCompra::verificaMaterial(const QVariant &codigoMaterial, QWidget *p)
{
    // The order matters for the message: a blocked material is refused before its row is read, a
    // missing material returns silently, then buying permission, then the group.
    if (Material_Bloqueado(codigoMaterial))
        recusa(QCoreApplication::translate("SolicitacaoCompra", "Não é possível realizar esta operação com um material bloqueado !"), p);
    auto m = abre(BancoDados(), sql::material, {{"CODIGO_MATERIAL", db::integerOf(codigoMaterial)}});
    if (m->isEmpty())
        return;
    if (db::integerOf(campo(*m, "compra").value()) == 0)
        recusa(QCoreApplication::translate("SolicitacaoCompra", "ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para "
                  "compra ! "),
               p);
    if (db::integerOf(campo(*m, "grupo_ativo").value()) != 1)
        // One call fills the four places: a name read from the table may
        // itself hold "%3" and must not take another value's place.
        recusa(QCoreApplication::translate("SolicitacaoCompra", "Não será possível comprar este material, pois o grupo do mesmo está desativado! ")
                   + QLatin1Char('\n')
                   + QStringLiteral("(FAMILIA = %1 - %2; GRUPO = %3 - %4)")
                         .arg(QString::number(db::integerOf(campo(*m, "codigo_familia").value())),
                              campo(*m, "familia").asString(),
                              QString::number(db::integerOf(campo(*m, "codigo_grupo").value())),
                              campo(*m, "grupo").asString()),
               p);
}

void SolicitacaoCompra::RegrasGravacao(db::Query &q)
{
    // Settings are re-read on every save so a changed installation applies at once; the
    // classification is decided once from the type read here.
    config = Configuracao::le();
    db::Database &d = *q.database();
    QWidget *p = pai();
    const QVariant material = campo(q, "codigo_material").value();
    const QVariant empresa = campo(q, "codigo_empresa").value();
    const QVariant almoxarifado = campo(q, "codigo_almoxarifado").value();
    const int tipo = int(db::integerOf(campo(q, "tipo").value()));
    const bool classificacao = ClassificacaoVisivel(config.planoContasUnificado, tipo);

    // 1. The warehouse holds the material for the company.
    ValidaAlmoxarifado(almoxarifado, empresa, material, p);

    // 2. Blocked materials cannot be requested; 7 and 8, the identification
    // and the group of the material, are checked with it.
    verificaMaterial(material, p);

    // 3. With write-off, the material must be stocked in the warehouse for this user.
    if (config.utilizaBaixa) {
        auto estocado = abre(d, sql::materialNoAlmoxarifado,
                             {{"CODIGO_MATERIAL", db::integerOf(material)},
                              {"CODIGO_ALMOXARIFADO", db::integerOf(almoxarifado)},
                              {"TIPO", tipo}});
        // This refusal uses an information box rather than an error box.
        if (estocado->isEmpty()) {
            Informacao(QCoreApplication::translate("SolicitacaoCompra", "Material não pertence ao almoxarifado informado, verifique!"), p);
            Abort();
        }
    }

    // 4. A stock request is charged to the group's account and the warehouse's cost object.
    if (tipo == Estoque) {
        // The stock account comes per group and company when utilizaGrupoContas is 1, else per
        // group; a null answer keeps the account already in the row. The warehouse's cost object
        // fills both cost-object fields.
        const QVariant conta =
            config.utilizaGrupoContas == 1
                ? primeiro(d, sql::contaEstoqueGrupo,
                           {{"CODIGO_MATERIAL", db::integerOf(material)}, {"CODIGO_EMPRESA", db::integerOf(empresa)}})
                : primeiro(d, sql::contaGrupo, {{"CODIGO_MATERIAL", db::integerOf(material)}});
        if (!db::isNull(conta))
            campo(q, "codigo_empenho").setValue(conta);
        const QVariant objeto =
            primeiro(d, sql::objetoCustoAlmoxarifado, {{"CODIGO_ALMOXARIFADO", db::integerOf(almoxarifado)}});
        if (!db::isNull(objeto)) {
            campo(q, "codigo_objeto_custo_orcamento").setValue(objeto);
            campo(q, "codigo_objeto_custo").setValue(objeto);
        }
    }

    // 5. The request is written in the material's default unit.
    auto unidade = abre(d, sql::unidadeDefault, {{"CODIGO_MATERIAL", db::integerOf(material)}});
    if (unidade->isEmpty())
        recusa(QCoreApplication::translate("SolicitacaoCompra", "ATENÇÃO: Este material não possui uma unidade conversão default !"), p);
    // Column 0 is the unit code and column 1 its name; the name is written only when the row has a
    // unidade_medida field.
    campo(q, "codigo_unidade_medida").setValue(unidade->field(0).value());
    if (db::Field *u = q.findField(QStringLiteral("unidade_medida")))
        u->setValue(unidade->field(1).value());

    // verificaMaterial lets a missing material pass; this is where it is refused.
    auto m = abre(d, sql::material, {{"CODIGO_MATERIAL", db::integerOf(material)}});
    if (m->isEmpty())
        recusa(QCoreApplication::translate("SolicitacaoCompra", "Material não Existente !"), p);

    // 6. Released for purchase by the purchasing department.
    if (campo(*m, "data_visto").isNull())
        recusa(QCoreApplication::translate("SolicitacaoCompra", "ATENÇÃO: Este material não está liberado para compra.") + QLatin1Char('\n')
                   + QCoreApplication::translate("SolicitacaoCompra", "Por favor entre em contato com o Departamento de Compras."),
               p);

    // 9. Initial approval: kept when set (re-read when changing), else by the identification.
    atualizaAprovacaoSolicitacaoCompra();
    // After the re-read, a null or blank approval becomes "P" (pending) when the material's
    // confirma is 1, otherwise "S" with the server's date as approval date.
    if (campo(q, "aprovado").isNull() || campo(q, "aprovado").asString().trimmed().isEmpty()) {
        if (db::integerOf(campo(*m, "confirma").value()) == 1) {
            campo(q, "aprovado").setValue(QStringLiteral("P"));
        } else {
            campo(q, "aprovado").setValue(QStringLiteral("S"));
            campo(q, "data_aprovacao").setValue(DataServidor().date());
        }
    }

    const QString usuario = UsuarioAtual();

    // 10. An account that needs a cost centre takes the user's own cost object.
    if (config.planoContasUnificado && classificacao) {
        const ContaContabil conta = ContaContabil::le(campo(q, "codigo_empenho").value(), empresa);
        // Only an account with a cost centre and an empty cost object takes the user's. A user
        // with no employee row leaves it empty; an employee without a cost object is refused.
        if (conta.possuiCentroCusto == 1 && campo(q, "codigo_objeto_custo_orcamento").isNull()) {
            auto funcionario = abre(d, sql::funcionarioUsuario, {{"USERNAME", usuario}});
            if (!funcionario->isEmpty()) {
                const QVariant proprio = campo(*funcionario, "codigo_objeto_custo").value();
                if (db::isNull(proprio))
                    recusa(QCoreApplication::translate("SolicitacaoCompra", "ATENÇÃO: Objeto de custo não informado para o usuário corrente. Verifique!"), p);
                campo(q, "codigo_objeto_custo_orcamento").setValue(proprio);
            }
        }
    }

    // 11. The user may charge the cost object.
    if (classificacao && !campo(q, "codigo_objeto_custo_orcamento").isNull()) {
        auto permitido = abre(d, sql::objetoCustoPermitido,
                              {{"USERNAME", usuario},
                               {"CODIGO_OBJETO_CUSTO", db::integerOf(campo(q, "codigo_objeto_custo_orcamento").value())}});
        if (permitido->isEmpty())
            recusa(QCoreApplication::translate("SolicitacaoCompra", "ATENÇÃO: O usuário corrente não tem permissão para utilizar o objeto custo "
                      "informado !"),
                   p);
    }

    // 12. Something to buy.
    if (db::decimalOf(campo(q, "quantidade").value()).sign() <= 0)
        recusa(QCoreApplication::translate("SolicitacaoCompra", "A quantidade deve ser maior ZERO !"), p);

    // 13. The account and its cost object suit the company's chart of accounts.
    if (config.planoContasUnificado && classificacao) {
        const QVariant contaCodigo = campo(q, "codigo_empenho").value();
        // Beside reading the account, this call may set or clear the cost object and notifies the
        // window. With one or more allowed cost objects, the pair must appear in the apportionment
        // table.
        const ContaContabil conta = verifica_conta_contabil(contaCodigo);
        if (conta.possuiObjetoCusto >= 1) {
            auto permitido = abre(d, sql::objetoCustoDaConta,
                                  {{"CODIGO_CONTA_CONTABIL", conta.codigoContaContabil},
                                   {"CODIGO_OBJETO_CUSTO",
                                    db::integerOf(campo(q, "codigo_objeto_custo_orcamento").value())}});
            if (permitido->isEmpty())
                recusa(QCoreApplication::translate("SolicitacaoCompra", "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de "
                          "Rateio! "),
                       p);
        }
        // An account without a cost centre never keeps a cost object, even one checked above.
        if (conta.possuiCentroCusto == 0)
            campo(q, "codigo_objeto_custo_orcamento").clear();
        if (!db::isNull(contaCodigo) && !contaCodigo.toString().trimmed().isEmpty()) {
            auto valida = abre(d, sql::contaFinanceira,
                               {{"CODIGO_EMPENHO", contaCodigo.toString().trimmed()},
                                {"CODIGO_EMPRESA", db::integerOf(empresa)}});
            if (valida->isEmpty())
                recusa(QCoreApplication::translate("SolicitacaoCompra", "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
                          "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "),
                       p);
        }
    }
    // The cost object that bears the request is also the request's cost object.
    campo(q, "codigo_objeto_custo").setValue(campo(q, "codigo_objeto_custo_orcamento").value());

    // 14. A new request for a material already pending asks first.
    if (q.state() == db::DataSetState::Insert) {
        // Only new rows ask; a non-zero value in either of the first two columns (pending
        // requests, pending orders) asks, and answering no aborts the save.
        auto pendentes = abre(d, sql::pendenciasMaterial,
                              {{"CODIGO_MATERIAL", db::integerOf(material)},
                               {"CODIGO_ALMOXARIFADO", db::integerOf(almoxarifado)},
                               {"CODIGO_EMPRESA", db::integerOf(empresa)},
                               {"DATA", campo(q, "data").isNull() ? QVariant()
                                                                  : QVariant(campo(q, "data").asDate())},
                               {"ANO_SOLICITACAO", campo(q, "ano_solicitacao").value()},
                               {"NUMERO_SOLICITACAO", campo(q, "numero_solicitacao").value()}});
        if (!db::decimalOf(pendentes->field(0).value()).isZero()
            || !db::decimalOf(pendentes->field(1).value()).isZero()) {
            if (!ConfirmaSim(QCoreApplication::translate("SolicitacaoCompra", "Já existem Solicitações de Compra/Ordens de Compra pendentes deste "
                                "material. Realmente deseja continuar? "),
                             p))
                Abort();
        }
    }
}

} // namespace korva::solicitacao
