/*
 * Builds the award's texts and performs its writes. It formats codes and audit entries and checks
 * justifications. Each write runs inside emTransacao: gravaVencedores first locks the award
 * through bloqueiaApuracao with the version the screen read, writes only the quantities still
 * equal to what was read, fills helper keys 0 to 2 and calls adicionar_vencedor.
 * gravaMudancaVencedor passes the read version to mudar_vencedor. recusaTelaDesatualizada turns a
 * KC001 error from such a write into a message followed by korva::Abort.
 */
#include "Apuracao.h"

#include "framework/Dialogs.h"
#include "session/U_KORVA.h"
#include "session/exceptions.h"

#include "db/database.h"
#include "db/error.h"
#include "db/query.h"

#include <QStringList>

namespace korva::award {

namespace {

// This action is used for every audit entry written here.
const QString auditoriaAcao = QStringLiteral("UPDATE");

void bloqueiaApuracao(db::Database &d, const QVariant &idCotacaoCompra, const QString &versaoLida)
{
    db::Query q(&d);
    q.setSql(sql::bloquearApuracao);
    q.setParam(QStringLiteral("id_cotacao_compra"), idCotacaoCompra);
    // Only a null QString becomes an SQL null; an empty but non-null version is sent as an empty
    // string.
    q.setParam(QStringLiteral("versao_lida"), versaoLida.isNull() ? QVariant() : QVariant(versaoLida));
    // Run with open because the statement is a SELECT; its result is not read.
    q.open();
}

} // namespace

void emTransacao(db::Database &d, const std::function<void()> &f)
{
    db::TransactionGuard tx(d); // rolls back on the way out when f throws
    f();
    tx.commit();
}

QString textoCodigo(const QVariant &v)
{
    // Both an invalid and a null value give an empty text.
    if (!v.isValid() || v.isNull())
        return QString();
    // Decimal values pass through normalized() before printing; every other type uses QVariant's
    // own conversion.
    if (v.metaType() == QMetaType::fromType<db::Decimal>())
        return v.value<db::Decimal>().normalized().toString();
    return v.toString();
}

FalhaJustificativa verificaJustificativa(const QString &texto, int minimo)
{
    const QString aparado = texto.trimmed();
    if (aparado.isEmpty())
        return FalhaJustificativa::Vazia;
    // Size is counted after trimming: "  ok  " with the default 15 is Curta, and "   " is Vazia.
    if (aparado.size() < minimo)
        return FalhaJustificativa::Curta;
    return FalhaJustificativa::Nenhuma;
}

QString listaVencedoresAnteriores(const std::vector<QString> &codigoPorPosicao)
{
    QStringList partes;
    for (const QString &c : codigoPorPosicao)
        partes << c;
    // Empty entries stay in place: {"1001","","1003"} gives "1001, , 1003".
    return partes.join(QStringLiteral(", "));
}

QString listaVencedoresAtuais(const std::vector<QString> &codigos)
{
    QString lista;
    // The separator follows every code, including the last: {"1001","1003"} gives "1001, 1003, ",
    // and no codes give "".
    for (const QString &c : codigos)
        lista += c + QStringLiteral(", ");
    return lista;
}

QString auditoriaMudancaVencedor(const QString &processoCompra, const QString &codigoMaterial,
                                 const QString &vencedorAnterior, const QString &vencedorAtual)
{
    return QStringLiteral("(Alteração) Alterado o Vencedor do Processo de Compra: ") + processoCompra +
           QStringLiteral(" (Material: ") + codigoMaterial + QStringLiteral(" - Vencedor Anterior: ") +
           vencedorAnterior + QStringLiteral(" - Vencedor Atual: ") + vencedorAtual + QStringLiteral(")");
}

QString auditoriaAdicionarRemover(const QString &processoCompra, const QString &codigoMaterial,
                                  const QString &anteriores, const QString &atuais)
{
    return QStringLiteral("(Alteração) Adicionado/Removido Vencedor no Processo de Compra: ") + processoCompra +
           QStringLiteral(" (Material: ") + codigoMaterial + QStringLiteral(" - Vencedor(es) Anterior(es): ") +
           anteriores + QStringLiteral(" - Vencedores Atuais: ") + atuais + QStringLiteral(")");
}

void recusaTelaDesatualizada(const std::function<void()> &escrita, QWidget *parent)
{
    try {
        escrita();
    } catch (const db::Error &e) {
        // Any other SQL state is rethrown unchanged; only KC001 shows the database's message under
        // parent and then calls korva::Abort.
        if (e.sqlState() != QLatin1String("KC001"))
            throw;
        korva::Erro(e.message(), parent);
        korva::Abort();
    }
}

QString versaoApuracao(db::Database &d, const QVariant &idCotacaoCompra)
{
    db::Query q(&d);
    q.setSql(sql::versaoApuracao);
    q.setParam(QStringLiteral("id_cotacao_compra"), idCotacaoCompra);
    q.open();
    return q.field(0).asString();
}

void gravaVencedores(db::Database &d, const AlteracaoVencedores &a)
{
    // Everything below, including the audit entry, commits or rolls back together.
    emTransacao(d, [&] {
        // First the lock, then the rows: another buyer's change of this
        // item's winners waits here instead of crossing these updates.
        bloqueiaApuracao(d, a.idCotacaoCompra, a.versaoLida);
        for (const LinhaVencedor &l : a.linhas) {
            // Unchanged rows are skipped; for example, read 10 and left 10 sends no update.
            if (l.quantidade == l.quantidadeLida)
                continue;
            db::Query q(&d);
            q.setSql(sql::alteraQuantidade);
            q.setParam(QStringLiteral("quantidade"), QVariant::fromValue(l.quantidade));
            q.setParam(QStringLiteral("id_cotacao_compra_fornecedor"), l.idCotacaoCompraFornecedor);
            q.setParam(QStringLiteral("codigo_material"), a.codigoMaterial);
            q.setParam(QStringLiteral("quantidade_lida"), QVariant::fromValue(l.quantidadeLida));
            // Zero rows means the quantity no longer equals the one read. The database's 'apurado'
            // sentence is thrown as KC001, which rolls the transaction back and is what
            // recusaTelaDesatualizada reports.
            if (q.execSql() != 1) {
                db::Query sentenca(&d);
                sentenca.setSql(QStringLiteral("SELECT pkg_cotacao_compra.mensagem('apurado')"));
                sentenca.open();
                throw db::Error(sentenca.field(0).asString(), QStringLiteral("KC001"));
            }
        }
        // Keys 0 to 2 are cleared first, so entries from an earlier call cannot reach these
        // statements.
        for (int chave : {0, 1, 2})
            korva::LimpaClausulaIn(chave);
        for (const LinhaVencedor &l : a.linhas) {
            // Winners go to key 0 and the others to key 2. The material is added to key 1 once per
            // row, so it repeats.
            korva::InsereClausulaIn(l.vencedor ? 0 : 2, l.idCotacaoCompraFornecedor);
            korva::InsereClausulaIn(1, a.codigoMaterial);
        }
        db::Query adiciona(&d);
        adiciona.setSql(sql::adicionarVencedor);
        adiciona.setParam(QStringLiteral("id_cotacao_compra"), a.idCotacaoCompra);
        adiciona.setParam(QStringLiteral("codigo_material"), a.codigoMaterial);
        adiciona.setParam(QStringLiteral("justificativa"), a.justificativaVencedor);
        adiciona.setParam(QStringLiteral("versao_lida"), a.versaoLida.isNull() ? QVariant() : QVariant(a.versaoLida));
        adiciona.open();
        // Written inside the transaction, so a later failure also removes the entry.
        korva::GravaLogAuditoria(auditoriaAdicionarRemover(a.processoCompra, textoCodigo(a.codigoMaterial),
                                                            a.anteriores, a.atuais),
                                 auditoriaAcao, formAdicionarRemover);
        // Runs only when a reason was given, and after keys 0 and 1 are filled, because the
        // statement selects the winning rows through them.
        if (a.justificativaQuantidade) {
            db::Query q(&d);
            q.setSql(sql::justificativaQuantidade);
            q.setParam(QStringLiteral("justificativa"), *a.justificativaQuantidade);
            q.execSql();
        }
    });
}

void gravaMudancaVencedor(db::Database &d, const MudancaVencedor &m)
{
    // No separate bloqueiaApuracao call here: the read version goes to mudar_vencedor with the
    // other arguments.
    emTransacao(d, [&] {
        db::Query q(&d);
        q.setSql(sql::mudarVencedor);
        q.setParam(QStringLiteral("id_cotacao_compra"), m.idCotacaoCompra);
        q.setParam(QStringLiteral("id_cotacao_compra_fornecedor"), m.idCotacaoCompraFornecedor);
        q.setParam(QStringLiteral("codigo_material"), m.codigoMaterial);
        q.setParam(QStringLiteral("justificativa"), m.justificativa);
        q.setParam(QStringLiteral("versao_lida"), m.versaoLida.isNull() ? QVariant() : QVariant(m.versaoLida));
        q.open();
        korva::GravaLogAuditoria(auditoriaMudancaVencedor(m.processoCompra, textoCodigo(m.codigoMaterial),
                                                          m.vencedorAnterior, m.vencedorAtual),
                                 auditoriaAcao, formMudancaVencedor);
    });
}

} // namespace korva::award
