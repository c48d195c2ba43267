/*
 * Builds and inspects purchase quotations for the race tests and runs routine calls without
 * failing the test when they refuse. `conectar` opens a connection to the test database under a
 * role, `chamar` turns a call's result into a `Resposta`, and `sentenca` asks the database for a
 * refusal sentence. `Mundo` keeps one superuser connection and does all setup through it. The
 * calls must come in order: `cotacao` gives the process and quotation keys, `participante` needs
 * the quotation, `oferta` needs a participant's key, and `vencedores` reads back what the routines
 * marked.
 */
#include "fixture.h"

#include "testdb.h"

#include <gtest/gtest.h>

namespace korva::desk {

using namespace pgtest;

// An empty role gives the superuser connection; the role and the connection string pass through
// QString because that is what `TestDatabase::conninfo` takes and returns.
Conn conectar(const std::string &papel)
{
    return connect(test::TestDatabase::instance().conninfo(QString::fromStdString(papel)).toStdString());
}

// Unlike `Mundo::executar`, a refusal does not stop the test: success leaves `sqlstate` and
// `mensagem` empty, and a failure keeps only the primary message, not the detail or hint.
Resposta chamar(PGconn *c, const std::string &sql)
{
    Result r = exec(c, sql);
    Resposta resposta;
    resposta.ok = ok(r);
    if (!resposta.ok) {
        resposta.sqlstate = sqlstate(r);
        resposta.mensagem = errorField(r, PG_DIAG_MESSAGE_PRIMARY);
    }
    return resposta;
}

// Opens a new superuser connection on every call and quotes the key with `literal` before passing
// it to `mensagem`.
std::string sentenca(const std::string &chave)
{
    Conn c = conectar();
    return scalar(c.get(), "SELECT pkg_cotacao_compra.mensagem(" + literal(c.get(), chave) + ")");
}

namespace {

// An empty value becomes SQL NULL; anything else is pasted unquoted, so it must already be numeric
// text (a `condicao` of "3" gives 3, "" gives NULL).
std::string numero(const std::string &valor) { return valor.empty() ? "NULL" : valor; }

// Same as `numero`, but a non-empty value is quoted with `literal`, so it suits text columns such
// as the unit code.
std::string texto(PGconn *c, const std::string &valor) { return valor.empty() ? "NULL" : literal(c, valor); }

} // namespace

// The connection lives as long as the `Mundo`, and every helper below writes and reads through it.
Mundo::Mundo()
    : m_admin(conectar())
{
}

// The flags go in as integers on the company's parameter row; an empty `WHERE` match still
// succeeds silently, so an unknown company changes nothing.
void Mundo::parametros(int empresa, int variosVencedores, int brc)
{
    executar("UPDATE korva_mat.parametro_materiais SET permite_varios_vencedores = " + std::to_string(variosVencedores) +
             ", utiliza_normativa_brc = " + std::to_string(brc) + " WHERE codigo_empresa = " + std::to_string(empresa));
}

// The process number comes from the sequence first, then the process row is written, then the
// quotation row reuses the same year and number; the quotation key comes from `RETURNING`.
Cotacao Mundo::cotacao(int empresa)
{
    Cotacao c;
    c.empresa = empresa;
    c.ano = "2026";
    // `valor` answers text, so the number stays a string and is pasted straight into the later
    // statements.
    c.numero = valor("SELECT nextval('korva_mat.sq_numero_processo_compra')");
    executar("INSERT INTO korva_mat.processo_compra (ano_processo, numero_processo, data_abertura, codigo_empresa,"
             " sequencial_local_entrega, codigo_usuario) VALUES (" + c.ano + ", " + c.numero + ", current_date, " +
             std::to_string(empresa) + ", 1, 'ana_souza')");
    c.id = valor("INSERT INTO korva_mat.cotacao_compra (ano_processo, numero_processo) VALUES (" + c.processo() +
                 ") RETURNING id_cotacao_compra");
    return c;
}

std::string Mundo::participante(const Cotacao &c, int fornecedor, const Proposta &p)
{
    // `ordem` is computed in the same statement as max + 1 over this quotation's participants;
    // with none, the aggregate still yields one row with NULL, which `coalesce` turns into
    // position 1, so successive calls give 1, 2, 3. `valor_total` starts at 0 until `oferta`
    // recomputes it.
    return valor("INSERT INTO korva_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem,"
                 " codigo_moeda, id_condicao_pagamento_compra, prazo_entrega, encerrada, tipo_frete, valor_frete,"
                 " desconto, tipo_desconto, data_validade, valor_total)"
                 " SELECT " + c.id + ", " + std::to_string(fornecedor) +
                 ", coalesce(max(ordem), 0) + 1, " + p.moeda + ", " + numero(p.condicao) + ", " + numero(p.prazo) +
                 ", " + std::to_string(p.encerrada) + ", '" + p.frete + "', " + p.valorFrete + ", " + p.desconto +
                 ", '" + p.tipoDesconto + "', current_date + 30, 0"
                 " FROM korva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = " + c.id +
                 " RETURNING id_cotacao_compra_fornecedor");
}

void Mundo::oferta(const std::string &participante, const Oferta &o)
{
    PGconn *c = admin();
    // An empty unit is replaced by a subquery that reads the material's own unit; a given unit is
    // quoted.
    const std::string unidade =
        o.unidade.empty() ? "(SELECT codigo_unidade_medida FROM korva_mat.material WHERE codigo_material = " +
                                o.material + ")"
                          : literal(c, o.unidade);
    // The item total is left to the database routine `total_item`, so the test code never
    // reproduces the tax arithmetic.
    const std::string total = "pkg_cotacao_compra_material.total_item(" + o.quantidade + ", " + o.unitario + ", '" +
                              o.tipoImposto + "', " + o.ipi + ", " + o.icms + ", 0, 0, 0)";
    // The offered quantity fills both `quantidade` and `quantidade_compra`. The conflict clause on
    // (participant, material) makes a second offer for the same material rewrite the row instead
    // of failing.
    executar("INSERT INTO korva_mat.cotacao_compra_material AS m (id_cotacao_compra_fornecedor, codigo_material,"
             " codigo_unidade_medida, quantidade, quantidade_compra, valor_unitario, tipo_imposto, valor_imposto,"
             " percentual_icms, prazo_entrega, valor_total) VALUES (" + participante + ", " + o.material + ", " +
             unidade + ", " + o.quantidade + ", " + o.quantidade + ", " + o.unitario + ", '" + o.tipoImposto + "', " +
             o.ipi + ", " + o.icms + ", " + numero(o.prazo) + ", " + total + ")"
             " ON CONFLICT (id_cotacao_compra_fornecedor, codigo_material) DO UPDATE SET"
             " quantidade = excluded.quantidade, quantidade_compra = excluded.quantidade_compra,"
             " valor_unitario = excluded.valor_unitario, tipo_imposto = excluded.tipo_imposto,"
             " valor_imposto = excluded.valor_imposto, percentual_icms = excluded.percentual_icms,"
             " prazo_entrega = excluded.prazo_entrega, valor_total = excluded.valor_total");
    // Recomputes the participant's total as the sum of all its item totals after every write, so a
    // rewritten offer replaces its old value rather than adding to it.
    executar("UPDATE korva_mat.cotacao_compra_fornecedor f SET valor_total = (SELECT sum(m.valor_total)"
             " FROM korva_mat.cotacao_compra_material m WHERE m.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor)"
             " WHERE f.id_cotacao_compra_fornecedor = " + participante);
}

void Mundo::solicitacao(const Cotacao &c, const std::string &material, const std::string &quantidade,
                        const std::string &unidade)
{
    // The request is written already approved ('S') and bound to the process by its year and
    // number; an empty unit becomes NULL through `texto`.
    executar("INSERT INTO korva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa,"
             " codigo_material, quantidade, codigo_unidade_medida, aprovado, ano_processo, numero_processo)"
             " VALUES (2026, nextval('korva_mat.sq_solicitacao_compra'), " + std::to_string(c.empresa) + ", " +
             material + ", " + quantidade + ", " + texto(admin(), unidade) + ", 'S', " + c.processo() + ")");
}

std::vector<std::string> Mundo::vencedores(const Cotacao &c)
{
    // Gives one string per material that has winners, sorted by material code, with suppliers in
    // participant order: a single winner gives "1021:102", two give "1021:102,103", and a material
    // with no winner is absent.
    return coluna("SELECT cm.codigo_material || ':' || string_agg(cf.codigo_fornecedor::text, ',' ORDER BY cf.ordem)"
                  "  FROM korva_mat.cotacao_compra_fornecedor cf"
                  "  JOIN korva_mat.cotacao_compra_material cm USING (id_cotacao_compra_fornecedor)"
                  " WHERE cf.id_cotacao_compra = " + c.id + " AND cm.vencedor = 1"
                  " GROUP BY cm.codigo_material ORDER BY cm.codigo_material");
}

} // namespace korva::desk
