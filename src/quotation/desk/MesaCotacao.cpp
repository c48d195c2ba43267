/*
 * Runs one quotation's award desk against the database: it reads the award state, runs the check
 * routines and performs every write through stored routines. Each check and write is a callback
 * handed to escreve, which runs it in a transaction and turns a database refusal into a Resultado,
 * or to escreveUmComando for single statements. The object holds only the quotation id, the
 * process year and number, and an optional audit callback, which is always invoked inside the same
 * callback as the write it records. Refusals travel as db::Error out of the callback and are
 * sorted by recusaOuRelanca, which rethrows anything that is not a refusal.
 */
#include "MesaCotacao.h"

#include "FechamentoCotacaoSql.h"
#include "MesaCotacaoSql.h"

#include "db/database.h"
#include "db/error.h"
#include "db/field.h"
#include "db/query.h"

#include <stdexcept>

namespace korva::desk {

namespace {

// The action text passed with every audit entry this file writes, whatever the operation.
const QString auditoriaAcao = QStringLiteral("UPDATE");

// A null QString becomes a null QVariant, so the routine's CAST receives SQL NULL rather than
// text; any other string is passed through as text.
QVariant textoOuNulo(const QString &s)
{
    return s.isNull() ? QVariant() : QVariant(s);
}

// A winners dialog's quantity met a row another user changed since it was read.
[[noreturn]] void recusaQuantidadeAlterada(db::Database &d)
{
    // The routine's own refusal, with its key: the lock was taken, the
    // winners are as read, only the quantity moved; the sentence is the same.
    db::Query q(&d);
    // The routine is expected to raise, so open throws a db::Error that leaves the write callback
    // and is answered by escreve like any other refusal.
    q.setSql(QStringLiteral("SELECT pkg_cotacao_compra.recusar('apurado')"));
    q.open();
    // Reached only if the routine came back without raising; this keeps the [[noreturn]] promise
    // instead of letting gravaVencedores go on writing.
    throw std::logic_error("pkg_cotacao_compra.recusar returned");
}

} // namespace

// Every flag starts false, so only the flags set in the chosen case are enabled. For example,
// Premiada with todasEncerradas true enables vencedor but not adicionarSolicitacao. Pedida enables
// only reabrir, plus fecharCompra when podeDesfazer is true.
Acoes acoesPermitidas(EstadoPremiacao estado, bool todasEncerradas, bool podeDesfazer)
{
    Acoes a;
    switch (estado) {
    case EstadoPremiacao::Pedida:
        a.fecharCompra = podeDesfazer; // reopening leads to undoing the closing
        a.reabrir = true;
        break;
    case EstadoPremiacao::Premiada:
        a.vencedor = todasEncerradas;
        a.adicionarSolicitacao = !todasEncerradas;
        a.fecharCompra = true;
        a.redespacho = true;
        a.mudarVencedor = true;
        a.adicionarRemoverVencedor = true;
        a.botoesParticipante = true;
        break;
    case EstadoPremiacao::Coletando:
        a.vencedor = todasEncerradas;
        a.adicionarSolicitacao = !todasEncerradas;
        a.enviarConvite = true;
        a.adicionarFornecedor = true;
        a.redespacho = true;
        a.encerrarProposta = true;
        a.botoesParticipante = true;
        break;
    }
    return a;
}

// m_db is a reference, so the Database must outlive this object. The three ids are kept as given
// and bound unchanged into every statement.
MesaCotacao::MesaCotacao(db::Database &d, QVariant idCotacaoCompra, QVariant anoProcesso, QVariant numeroProcesso,
                         Auditoria auditoria)
    : m_db(d)
    , m_idCotacaoCompra(std::move(idCotacaoCompra))
    , m_anoProcesso(std::move(anoProcesso))
    , m_numeroProcesso(std::move(numeroProcesso))
    , m_auditoria(std::move(auditoria))
{
}

// ---- reads

QStringList MesaCotacao::ordensCompra() const
{
    // One row per purchase order of the process, ordered by order number. An empty list means the
    // process has none.
    db::Query q(&m_db);
    q.setSql(sql::existeOrdemCompra);
    q.setParam(QStringLiteral("ano_processo"), m_anoProcesso);
    q.setParam(QStringLiteral("numero_processo"), m_numeroProcesso);
    q.open();
    QStringList ordens;
    for (q.first(); !q.eof(); q.next())
        ordens << q.field(0).asString();
    return ordens;
}

EstadoPremiacao MesaCotacao::estadoPremiacao() const
{
    // Orders take precedence: a process with orders is Pedida even though it also has winners, and
    // the winner query is then not run.
    if (!ordensCompra().isEmpty())
        return EstadoPremiacao::Pedida;
    db::Query q(&m_db);
    q.setSql(sql::temVencedor);
    q.setParam(QStringLiteral("id_cotacao_compra"), m_idCotacaoCompra);
    q.open();
    // The routine answers one boolean. True means winners exist and no order does, because orders
    // were already ruled out above.
    return q.field(0).asBoolean() ? EstadoPremiacao::Premiada : EstadoPremiacao::Coletando;
}

QString MesaCotacao::versaoApuracao() const
{
    // The returned text is what callers hand back as versaoLida, so the routines can refuse a
    // write based on winners that changed since the screen read them.
    db::Query q(&m_db);
    q.setSql(sql::versaoApuracao);
    q.setParam(QStringLiteral("id_cotacao_compra"), m_idCotacaoCompra);
    q.open();
    return q.field(0).asString();
}

bool MesaCotacao::podeDesfazerFechamento() const
{
    db::Query q(&m_db);
    q.setSql(sql::podeDesfazer);
    q.setParam(QStringLiteral("ano_processo"), m_anoProcesso);
    q.setParam(QStringLiteral("numero_processo"), m_numeroProcesso);
    q.open();
    // The CASE query yields one row holding 0 or 1. The isEmpty guard makes a missing row count as
    // "cannot undo" instead of reading a field that is not there.
    return !q.isEmpty() && db::integerOf(q.field(0).value()) == 1;
}

// ---- checks

Resultado MesaCotacao::verifica(const QString &sql, const std::vector<std::pair<QString, QVariant>> &params) const
{
    // A check writes nothing; it runs as a write does so that a refusal
    // inside the caller's transaction spoils nothing of it.
    return escreve([&] {
        // Parameters are bound in the order given. The check's answer is never read: a passing
        // check returns normally and a failing one raises, which escreve turns into the Resultado.
        db::Query q(&m_db);
        q.setSql(sql);
        for (const auto &[nome, valor] : params)
            q.setParam(nome, valor);
        q.open();
    });
}

Resultado MesaCotacao::verificaApuracao(const QVariant &dataBase, const QVariant &converter) const
{
    return verifica(sql::verificaApuracao, {{QStringLiteral("id_cotacao_compra"), m_idCotacaoCompra},
                                            {QStringLiteral("data_base"), dataBase},
                                            {QStringLiteral("converter"), converter}});
}

Resultado MesaCotacao::verificaApuracaoLida(const QString &versaoLida) const
{
    return verifica(sql::verificaApuracaoLida, {{QStringLiteral("id_cotacao_compra"), m_idCotacaoCompra},
                                                {QStringLiteral("versao_lida"), textoOuNulo(versaoLida)}});
}

Resultado MesaCotacao::verificaMudancaVencedor(const QVariant &idCotacaoCompraFornecedor,
                                               const QVariant &codigoMaterial, const QString &versaoLida) const
{
    return verifica(sql::verificaMudancaVencedor,
                    {{QStringLiteral("id_cotacao_compra"), m_idCotacaoCompra},
                     {QStringLiteral("id_cotacao_compra_fornecedor"), idCotacaoCompraFornecedor},
                     {QStringLiteral("codigo_material"), codigoMaterial},
                     {QStringLiteral("versao_lida"), textoOuNulo(versaoLida)}});
}

Resultado MesaCotacao::verificaEncerramentoProposta(const QVariant &idCotacaoCompraFornecedor, bool fechar) const
{
    return verifica(sql::verificaEncerramento,
                    {{QStringLiteral("id_cotacao_compra_fornecedor"), idCotacaoCompraFornecedor},
                     {QStringLiteral("fechar"), fechar ? QStringLiteral("true") : QStringLiteral("false")}});
}

Resultado MesaCotacao::verificaFechamento(const QString &versaoLida) const
{
    return verifica(sql::verificaFechamento, {{QStringLiteral("ano_processo"), m_anoProcesso},
                                              {QStringLiteral("numero_processo"), m_numeroProcesso},
                                              {QStringLiteral("versao_lida"), textoOuNulo(versaoLida)}});
}

Resultado MesaCotacao::verificaOrdens() const
{
    return verifica(sql::verificaOrdens, {{QStringLiteral("ano_processo"), m_anoProcesso},
                                          {QStringLiteral("numero_processo"), m_numeroProcesso}});
}

// ---- writes

namespace {

// A refusal of the database as the engine answers it; any other error goes on.
Resultado recusaOuRelanca(const db::Error &e)
{
    // recusaDe classifies the error. Recusa::Nenhuma means the error is not one of the desk's
    // refusals.
    const Recusa r = recusaDe(e);
    if (r == Recusa::Nenhuma)
        throw;
    return {r, sentenca(r, e.message(), e.hint())};
}

} // namespace

Resultado MesaCotacao::escreve(const std::function<void()> &escrita) const
{
    try {
        // A default Resultado is the success answer, which gravaItem tests as true. Only db::Error
        // is caught here; other exception types pass straight through to the caller.
        db::inTransaction(m_db, escrita);
        return {};
    } catch (const db::Error &e) {
        return recusaOuRelanca(e);
    }
}

Resultado MesaCotacao::escreveUmComando(const std::function<void()> &comando) const
{
    // Inside the caller's transaction, the statement goes through escreve so that a refusal stays
    // isolated there as any write's would. Without a transaction, it runs directly as its own
    // statement.
    if (m_db.inTransaction())
        return escreve(comando);
    try {
        comando();
        return {};
    } catch (const db::Error &e) {
        return recusaOuRelanca(e);
    }
}

Resultado MesaCotacao::apurarVencedor(const QVariant &dataBase, const QVariant &converter)
{
    return escreve([&] {
        db::Query q(&m_db);
        q.setSql(sql::apurarVencedor);
        q.setParam(QStringLiteral("id_cotacao_compra"), m_idCotacaoCompra);
        q.setParam(QStringLiteral("data_base"), dataBase);
        q.setParam(QStringLiteral("converter"), converter);
        q.open();
    });
}

Resultado MesaCotacao::cancelarApuracao(const QString &versaoLida)
{
    return escreve([&] {
        db::Query q(&m_db);
        q.setSql(sql::cancelarApuracaoVencedor);
        q.setParam(QStringLiteral("id_cotacao_compra"), m_idCotacaoCompra);
        q.setParam(QStringLiteral("versao_lida"), textoOuNulo(versaoLida));
        q.open();
    });
}

Resultado MesaCotacao::mudarVencedor(const award::MudancaVencedor &m)
{
    // The audit entry is written only after the routine returned. If the routine raises, no audit
    // entry is made.
    return escreve([&] {
        db::Query q(&m_db);
        q.setSql(sql::mudarVencedor);
        q.setParam(QStringLiteral("id_cotacao_compra"), m_idCotacaoCompra);
        q.setParam(QStringLiteral("id_cotacao_compra_fornecedor"), m.idCotacaoCompraFornecedor);
        q.setParam(QStringLiteral("codigo_material"), m.codigoMaterial);
        q.setParam(QStringLiteral("justificativa"), m.justificativa);
        q.setParam(QStringLiteral("versao_lida"), textoOuNulo(m.versaoLida));
        q.open();
        if (m_auditoria)
            m_auditoria(award::auditoriaMudancaVencedor(m.processoCompra, award::textoCodigo(m.codigoMaterial),
                                                        m.vencedorAnterior, m.vencedorAtual),
                        auditoriaAcao, award::formMudancaVencedor);
    });
}

Resultado MesaCotacao::gravaVencedores(const award::AlteracaoVencedores &a)
{
    return escreve([&] {
        // First the lock, then the rows: another buyer's change of this
        // item's winners waits here instead of crossing these updates.
        db::Query trava(&m_db);
        // Taking the lock with the version read makes the routine refuse stale winners before any
        // row is touched. It also serialises two buyers changing this item's winners.
        trava.setSql(sql::bloquearApuracao);
        trava.setParam(QStringLiteral("id_cotacao_compra"), m_idCotacaoCompra);
        trava.setParam(QStringLiteral("versao_lida"), textoOuNulo(a.versaoLida));
        trava.open();
        for (const award::LinhaVencedor &l : a.linhas) {
            // Rows whose quantity was not edited are skipped, so they cannot trigger the
            // optimistic check below.
            if (l.quantidade == l.quantidadeLida)
                continue;
            db::Query q(&m_db);
            q.setSql(sql::alteraQuantidade);
            q.setParam(QStringLiteral("quantidade"), QVariant::fromValue(l.quantidade));
            q.setParam(QStringLiteral("id_cotacao_compra_fornecedor"), l.idCotacaoCompraFornecedor);
            q.setParam(QStringLiteral("codigo_material"), a.codigoMaterial);
            q.setParam(QStringLiteral("quantidade_lida"), QVariant::fromValue(l.quantidadeLida));
            // The UPDATE matches only while the stored quantity equals the one read. For example,
            // if it was read as 10, changed to 12, but another user set it to 11, then 0 rows are
            // updated and the change is refused.
            if (q.execSql() != 1)
                recusaQuantidadeAlterada(m_db);
        }
        // The lists live inside this transaction only.
        for (int chave : {0, 1, 2})
            m_db.forgetForSession(QStringLiteral("clausula_in %1").arg(chave));
        // The three lists are emptied before filling, so entries left from an earlier call in this
        // transaction cannot mix in.
        m_db.exec(sql::limpaListas, {});
        auto insere = [this](int chave, const QVariant &numero) {
            db::Query q(&m_db);
            q.setSql(sql::insereLista);
            q.setParam(QStringLiteral("chave"), chave);
            q.setParam(QStringLiteral("numero"), numero);
            q.execSql();
        };
        for (const award::LinhaVencedor &l : a.linhas) {
            // Each line adds its participant to list 0 (winner) or list 2 (no longer a winner),
            // and adds the material to list 1. With three lines and two winners, list 0 holds two
            // ids, list 2 holds one, and list 1 holds the material three times.
            insere(l.vencedor ? 0 : 2, l.idCotacaoCompraFornecedor);
            insere(1, a.codigoMaterial);
        }
        // adicionarVencedor reads the lists filled above, so it must run after the inserts and
        // before the lists are cleared.
        db::Query adiciona(&m_db);
        adiciona.setSql(sql::adicionarVencedor);
        adiciona.setParam(QStringLiteral("id_cotacao_compra"), m_idCotacaoCompra);
        adiciona.setParam(QStringLiteral("codigo_material"), a.codigoMaterial);
        adiciona.setParam(QStringLiteral("justificativa"), a.justificativaVencedor);
        adiciona.setParam(QStringLiteral("versao_lida"), textoOuNulo(a.versaoLida));
        adiciona.open();
        if (m_auditoria)
            m_auditoria(award::auditoriaAdicionarRemover(a.processoCompra, award::textoCodigo(a.codigoMaterial),
                                                         a.anteriores, a.atuais),
                        auditoriaAcao, award::formAdicionarRemover);
        // This uses lists 0 and 1 as well, so it also has to come before the final clear. It
        // updates only the winners' rows of this material.
        if (a.justificativaQuantidade) {
            db::Query q(&m_db);
            q.setSql(sql::justificativaQuantidade);
            q.setParam(QStringLiteral("justificativa"), *a.justificativaQuantidade);
            q.execSql();
        }
        // Clearing again leaves no list entries behind for a later statement in the caller's
        // transaction.
        m_db.exec(sql::limpaListas, {});
    });
}

Resultado MesaCotacao::fecharCompra(const QString &versaoLida)
{
    return escreve([&] {
        db::Query q(&m_db);
        q.setSql(sql::gerarOrdemCompra);
        q.setParam(QStringLiteral("ano_processo"), m_anoProcesso);
        q.setParam(QStringLiteral("numero_processo"), m_numeroProcesso);
        q.setParam(QStringLiteral("versao_lida"), textoOuNulo(versaoLida));
        q.open();
    });
}

Resultado MesaCotacao::desfazerFechamento(const QString &processoCompra)
{
    return escreve([&] {
        // The orders the process has under the lock: the ones deleted.
        db::Query trava(&m_db);
        trava.setSql(award::sql::bloquearOrdens);
        trava.setParam(QStringLiteral("ano_processo"), m_anoProcesso);
        trava.setParam(QStringLiteral("numero_processo"), m_numeroProcesso);
        trava.open();
        // The orders are read under the lock so that the audit text names exactly the orders that
        // were there when they were deleted.
        const QStringList tinha = ordensCompra();
        db::Query q(&m_db);
        q.setSql(sql::excluirOrdemCompra);
        q.setParam(QStringLiteral("ano_processo"), m_anoProcesso);
        q.setParam(QStringLiteral("numero_processo"), m_numeroProcesso);
        q.open();
        // The list is read again after the routine ran. If any order is still there, the thrown
        // db::Error leaves the callback before the audit entry is written.
        if (!ordensCompra().isEmpty())
            throw db::Error(QStringLiteral("As ordens de compra do processo %1 não foram excluídas.").arg(processoCompra));
        // The audit entry goes with the deletion, or neither does.
        if (m_auditoria)
            m_auditoria(QStringLiteral("Reaberto a cotaçao do Processo de Compra: ") + processoCompra +
                            QStringLiteral(".\rExcluída as ordens de compra: ") + tinha.join(QStringLiteral("; ")),
                        auditoriaAcao, QStringLiteral("F_CotacaoCompraDetalhe"));
    });
}

Resultado MesaCotacao::liberarOrdens()
{
    return escreve([&] {
        db::Query q(&m_db);
        q.setSql(sql::liberarOrdemCompra);
        q.setParam(QStringLiteral("ano_processo"), m_anoProcesso);
        q.setParam(QStringLiteral("numero_processo"), m_numeroProcesso);
        q.open();
    });
}

Resultado MesaCotacao::gravaItem(const QVariant &codigoMaterial, const QString &ofertas,
                                 std::vector<OfertaGravada> *gravadas)
{
    // Rows are collected in a local vector so the caller's vector is left untouched when the save
    // is refused.
    std::vector<OfertaGravada> lidas;
    // The routine checks, writes and answers in one statement.
    Resultado r = escreveUmComando([&] {
        // Clearing at the start means the vector holds only the rows of the run that completed.
        lidas.clear();
        db::Query q(&m_db);
        q.setSql(sql::gravaItem);
        q.setParam(QStringLiteral("id_cotacao_compra"), m_idCotacaoCompra);
        q.setParam(QStringLiteral("codigo_material"), codigoMaterial);
        q.setParam(QStringLiteral("ofertas"), ofertas);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            OfertaGravada g;
            g.idCotacaoCompraFornecedor = q.field(QStringLiteral("id_cotacao_compra_fornecedor")).value();
            // Every column of the answer row is stored under its lower-cased name, including the
            // id and total_itens, which are also copied to their own fields.
            for (const auto &f : q.fields())
                g.valores.insert(f->name().toLower(), f->value());
            g.totalItens = db::decimalOf(q.findField(QStringLiteral("total_itens")));
            lidas.push_back(std::move(g));
        }
    });
    // The vector is handed over only on success and only when the caller asked for it.
    if (r && gravadas)
        *gravadas = std::move(lidas);
    return r;
}

Resultado MesaCotacao::gravaParticipante(db::Query &linha, bool soPrazos, bool prazos,
                                         std::optional<bool> encerramento)
{
    return escreve([&] {
        db::Query verifica(&m_db);
        verifica.setSql(sql::verificaGravacaoParticipante);
        verifica.setParam(QStringLiteral("id_cotacao_compra"), m_idCotacaoCompra);
        verifica.setParam(QStringLiteral("so_prazos"), soPrazos ? QStringLiteral("true") : QStringLiteral("false"));
        verifica.open();
        // The order flag is read before the row is written. It decides below whether the purchase
        // orders also receive the new terms.
        const bool temOrdem = verifica.field(0).asBoolean();
        if (encerramento) {
            const QVariant id = linha.field(QStringLiteral("id_cotacao_compra_fornecedor")).value();
            db::Query trava(&m_db);
            // The lock comes before the re-check, so two buyers closing or reopening the same
            // proposal take turns. The second buyer then checks the first buyer's committed state.
            trava.setSql(sql::travaParticipante);
            trava.setParam(QStringLiteral("id_cotacao_compra_fornecedor"), id);
            trava.open();
            // In a statement of its own: it reads what the buyer who held the row committed.
            db::Query encerra(&m_db);
            encerra.setSql(sql::verificaEncerramento);
            encerra.setParam(QStringLiteral("id_cotacao_compra_fornecedor"), id);
            encerra.setParam(QStringLiteral("fechar"), *encerramento ? QStringLiteral("true") : QStringLiteral("false"));
            encerra.open();
        }
        // The row's cached updates are posted only after the checks above passed. A refusal raised
        // earlier leaves them unposted.
        linha.applyUpdates();
        // Orders are changed only when the terms changed (prazos) and the process already has
        // orders.
        if (prazos && temOrdem) {
            db::Query ordens(&m_db);
            ordens.setSql(sql::alterarOrdemCompra);
            ordens.setParam(QStringLiteral("ano_processo"), m_anoProcesso);
            ordens.setParam(QStringLiteral("numero_processo"), m_numeroProcesso);
            ordens.open();
        }
    });
}

Resultado MesaCotacao::incluirParticipante(const QVariant &codigoFornecedor, const QVariant &codigoMaterial,
                                           std::optional<int> *ordem)
{
    return escreve([&] {
        db::Query q(&m_db);
        q.setSql(sql::insereFornecedor);
        q.setParam(QStringLiteral("id_cotacao_compra"), m_idCotacaoCompra);
        q.setParam(QStringLiteral("codigo_fornecedor"), codigoFornecedor);
        q.setParam(QStringLiteral("codigo_material"), codigoMaterial);
        q.open();
        // The position is set only after the insert succeeded. The routine's incluido flag being
        // false means the supplier was already present, which leaves the optional empty.
        if (ordem)
            *ordem = q.field(QStringLiteral("incluido")).asBoolean()
                         ? std::optional<int>(q.field(QStringLiteral("ordem")).asInteger())
                         : std::nullopt;
    });
}

Resultado MesaCotacao::removerParticipante(const QVariant &idCotacaoCompraFornecedor)
{
    // The removal and the renumbering of the positions after it commit
    // together: no gap is ever seen between them.
    return escreve([&] {
        db::Query exclui(&m_db);
        exclui.setSql(sql::excluiFornecedor);
        exclui.setParam(QStringLiteral("id_cotacao_compra"), m_idCotacaoCompra);
        exclui.setParam(QStringLiteral("id_cotacao_compra_fornecedor"), idCotacaoCompraFornecedor);
        // The number of deleted rows is not checked, so a participant that is already gone still
        // leads to the renumbering below.
        exclui.execSql();
        db::Query reorganiza(&m_db);
        reorganiza.setSql(sql::reorganizaOrdem);
        reorganiza.setParam(QStringLiteral("id_cotacao_compra"), m_idCotacaoCompra);
        reorganiza.open();
    });
}

Resultado MesaCotacao::incluirSolicitacao(const QVariant &anoSolicitacao, const QVariant &numeroSolicitacao,
                                          bool lote, std::vector<QVariant> *materiais)
{
    return escreve([&] {
        db::Query q(&m_db);
        q.setSql(sql::incluirSolicitacao);
        q.setParam(QStringLiteral("id_cotacao_compra"), m_idCotacaoCompra);
        q.setParam(QStringLiteral("ano_solicitacao"), anoSolicitacao);
        q.setParam(QStringLiteral("numero_solicitacao"), numeroSolicitacao);
        q.setParam(QStringLiteral("lote"), lote ? QStringLiteral("true") : QStringLiteral("false"));
        q.open();
        if (materiais) {
            // The caller's vector is cleared and refilled only once the routine succeeded. It
            // receives one entry per material row the routine answers.
            materiais->clear();
            for (q.first(); !q.eof(); q.next())
                materiais->push_back(q.field(0).value());
        }
    });
}

Resultado MesaCotacao::excluirSolicitacao(const QVariant &codigoMaterial, const QVariant &anoSolicitacao,
                                          const QVariant &numeroSolicitacao)
{
    return escreve([&] {
        db::Query q(&m_db);
        // The routine answers the materials it affected, but this method does not read them. Only
        // success or refusal is reported.
        q.setSql(sql::excluirSolicitacao);
        q.setParam(QStringLiteral("id_cotacao_compra"), m_idCotacaoCompra);
        q.setParam(QStringLiteral("codigo_material"), codigoMaterial);
        q.setParam(QStringLiteral("ano_solicitacao"), anoSolicitacao);
        q.setParam(QStringLiteral("numero_solicitacao"), numeroSolicitacao);
        q.open();
    });
}

} // namespace korva::desk
