/*
 * Builds purchase-process fixtures for tests by sending SQL straight to the test database over
 * libpq, with values substituted into the SQL text. A Compra opens an admin connection in its
 * constructor, creates the process and its quotation, and keeps the number and the quotation id as
 * text for every later statement; the destructor closes that connection. Tests then add
 * participants with their item offers, requests and attachments. They call fecha() to run the
 * award steps on a user connection, and aprova() to mark the resulting orders approved. valor,
 * executa and sqlstate report database errors without throwing.
 */
#include "compra.h"

#include "testdb.h"

#include <gtest/gtest.h>

namespace korva::awardtest {

namespace {

PGresult *roda(PGconn *c, const QString &sql)
{
    return PQexec(c, sql.toUtf8().constData());
}

bool deuCerto(PGresult *r)
{
    const auto st = PQresultStatus(r);
    return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
}

} // namespace

QString valor(PGconn *c, const QString &sql)
{
    // A failed statement is recorded with ADD_FAILURE, which lets the test continue. The answer is
    // then an empty string, just as it is for no rows or a null first column.
    PGresult *r = roda(c, sql);
    QString v;
    if (!deuCerto(r))
        ADD_FAILURE() << PQerrorMessage(c) << " in " << sql.toStdString();
    else if (PQntuples(r) > 0 && !PQgetisnull(r, 0, 0))
        v = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    return v;
}

void executa(PGconn *c, const QString &sql) { valor(c, sql); }

QString sqlstate(PGconn *c, const QString &sql)
{
    PGresult *r = roda(c, sql);
    // Empty when the statement succeeded; otherwise the SQLSTATE code of the error, which lets a
    // test check which refusal occurred.
    const QString estado = deuCerto(r) ? QString() : QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
    PQclear(r);
    return estado;
}

Compra::Compra(int empresa) : empresa(empresa), m_admin(test::TestDatabase::instance().connect())
{
    // The process number is drawn from the sequence first, because both the process row and the
    // quotation row need it.
    numero = valor(m_admin, QStringLiteral("SELECT nextval('korva_mat.sq_numero_processo_compra')"));
    executa(m_admin, QStringLiteral("INSERT INTO korva_mat.processo_compra (ano_processo, numero_processo,"
                                    " data_abertura, descricao, situacao, codigo_usuario, codigo_empresa,"
                                    " sequencial_local_entrega, redespacho)"
                                    " VALUES (%1, %2, current_date, 'COMPRA DE TESTE', 'D', 'ana_souza', %3, 1, 0)")
                         .arg(ano, numero)
                         .arg(empresa));
    // The quotation id returned here identifies the quotation for every participant added later.
    id = valor(m_admin, QStringLiteral("INSERT INTO korva_mat.cotacao_compra (ano_processo, numero_processo)"
                                       " VALUES (%1, %2) RETURNING id_cotacao_compra")
                            .arg(ano, numero));
}

Compra::~Compra() { PQfinish(m_admin); }

QString Compra::participante(int fornecedor, const QString &formato, const std::vector<Oferta> &ofertas,
                             const QString &condicao)
{
    // ordem is one above the highest already in this quotation, so the first participant gets 1
    // and the next gets 2. condicao goes into the SQL exactly as written; an empty formato becomes
    // NULL, and any other value is quoted.
    const QString cf = valor(
        m_admin,
        QStringLiteral("INSERT INTO korva_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem,"
                       " codigo_moeda, id_condicao_pagamento_compra, prazo_entrega, encerrada, tipo_frete,"
                       " valor_frete, desconto, tipo_desconto, data_validade, valor_total, formato_envio)"
                       " SELECT %1, %2, coalesce(max(ordem), 0) + 1, 1, %3, 10, 1, 'C', 0, 0, 'P',"
                       " current_date + 30, 0, %4"
                       " FROM korva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = %1"
                       " RETURNING id_cotacao_compra_fornecedor")
            .arg(id)
            .arg(fornecedor)
            .arg(condicao, formato.isEmpty() ? QStringLiteral("NULL") : u'\'' + formato + u'\''));
    for (const Oferta &o : ofertas) {
        // Each offer takes the material's own unit. The placeholders are filled by two arg calls:
        // the first replaces %1 to %6 and the second replaces %7. The quantity fills both quantity
        // columns, and the item total comes from the package function.
        executa(m_admin,
                QStringLiteral("INSERT INTO korva_mat.cotacao_compra_material (id_cotacao_compra_fornecedor,"
                               " codigo_material, codigo_unidade_medida, quantidade, quantidade_compra,"
                               " valor_unitario, tipo_imposto, valor_imposto, percentual_icms, marca, valor_total)"
                               " SELECT %1, m.codigo_material, m.codigo_unidade_medida, %2, %2, %3, 'P', %4, %5,"
                               " %6, pkg_cotacao_compra_material.total_item(%2, %3, 'P', %4, %5, 0, 0, 0)"
                               " FROM korva_mat.material m WHERE m.codigo_material = %7")
                    .arg(cf, o.quantidade, o.unitario, o.ipi, o.icms,
                         o.marca.isEmpty() ? QStringLiteral("NULL") : u'\'' + o.marca + u'\'')
                    .arg(o.material));
    }
    // The participant total is recomputed from its items after all the inserts, giving 0 when
    // there were no offers.
    executa(m_admin, QStringLiteral("UPDATE korva_mat.cotacao_compra_fornecedor f SET valor_total ="
                                    " (SELECT coalesce(sum(m.valor_total), 0) FROM korva_mat.cotacao_compra_material m"
                                    "   WHERE m.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor)"
                                    " WHERE f.id_cotacao_compra_fornecedor = %1")
                         .arg(cf));
    return cf;
}

QString Compra::solicitacao(int material, const QString &quantidade, const QString &observacao)
{
    // The request is tied to this process and takes the material's unit; an empty observacao
    // becomes NULL. The answer is the new request number as text.
    return valor(m_admin,
                 QStringLiteral("INSERT INTO korva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao,"
                                " codigo_empresa, codigo_material, quantidade, codigo_unidade_medida, observacao,"
                                " codigo_funcionario, codigo_objeto_custo, codigo_empenho, aprovado, data_aprovacao,"
                                " autorizante, codigo_usuario, ano_processo, numero_processo)"
                                " SELECT 2026, nextval('korva_mat.sq_solicitacao_compra'), %1, m.codigo_material, %2,"
                                " m.codigo_unidade_medida, %3, 3, 200, '1.1.04.01', 'S', current_date, 'bruno_lima',"
                                " 'ana_souza', %4, %5 FROM korva_mat.material m WHERE m.codigo_material = %6"
                                " RETURNING numero_solicitacao")
                     .arg(empresa)
                     .arg(quantidade, observacao.isEmpty() ? QStringLiteral("NULL") : u'\'' + observacao + u'\'',
                          ano, numero)
                     .arg(material));
}

void Compra::anexo(const QString &numeroSolicitacao, const QString &nome, qint64 tamanho, int enviar)
{
    // The bytes count up from the file's first letter, so two files never match by chance.
    executa(m_admin, QStringLiteral("INSERT INTO korva_mat.solicitacao_compra_anexos (ano_solicitacao,"
                                    " numero_solicitacao, nome_arquivo, anexo, enviar_fornecedor)"
                                    " SELECT 2026, %1, '%2', decode(repeat(md5('%2'), %3), 'hex')::bytea, %4")
                         .arg(numeroSolicitacao, nome)
                         .arg((tamanho + 15) / 16)
                         .arg(enviar));
    // The insert above repeats the 16-byte MD5 digest of the name (tamanho + 15) / 16 times, which
    // yields at least tamanho bytes, and this update cuts the result to exactly tamanho. Example:
    // 40 gives 3 digests, which is 48 bytes, cut to 40; zero gives an empty attachment.
    executa(m_admin, QStringLiteral("UPDATE korva_mat.solicitacao_compra_anexos SET anexo = substring(anexo, 1, %1)"
                                    " WHERE ano_solicitacao = 2026 AND numero_solicitacao = %2 AND nome_arquivo = '%3'")
                         .arg(tamanho)
                         .arg(numeroSolicitacao, nome));
}

void Compra::fecha()
{
    // The award steps run on a separate connection logged in as a named user, which is closed at
    // the end. A failing step is recorded, and the following steps still run.
    PGconn *ana = test::TestDatabase::instance().connect(QStringLiteral("ana_souza"));
    executa(ana, QStringLiteral("SELECT pkg_cotacao_compra.apurar_vencedor(%1, current_date, 'N')").arg(id));
    executa(ana, QStringLiteral("SELECT pkg_cotacao_compra.gerar_ordem_compra(%1, %2)").arg(ano, numero));
    executa(ana, QStringLiteral("SELECT pkg_cotacao_compra.liberar_ordem_compra(%1, %2)").arg(ano, numero));
    PQfinish(ana);
}

void Compra::aprova(bool peloWorkflow)
{
    // Every order of the process is marked approved and stamped with today's date at 10:15.
    executa(m_admin, QStringLiteral("UPDATE korva_mat.ordem_compra SET aprovado = 'S',"
                                    " data_aprovado = current_date + time '10:15'"
                                    " WHERE ano_processo = %1 AND numero_processo = %2")
                         .arg(ano, numero));
    if (!peloWorkflow)
        return;
    // With the workflow option, one history row per order of the process records a level 1 answer
    // 'A'.
    executa(m_admin, QStringLiteral("INSERT INTO korva_ger.historico_workflow (id_tabela_base, chave, nivel,"
                                    " codigo_funcionario, usuario, resposta)"
                                    " SELECT 2, o.sequencial_ordem_compra, 1, 5, 'elisa_prado', 'A'"
                                    " FROM korva_mat.ordem_compra o WHERE o.ano_processo = %1 AND o.numero_processo = %2")
                         .arg(ano, numero));
}

QString Compra::ordemDe(int fornecedor) const
{
    // Returns an empty string when the supplier has no order in this process.
    return valor(m_admin, QStringLiteral("SELECT numero_ordem_compra FROM korva_mat.ordem_compra"
                                         " WHERE ano_processo = %1 AND numero_processo = %2 AND codigo_fornecedor = %3")
                              .arg(ano, numero)
                              .arg(fornecedor));
}

} // namespace korva::awardtest
