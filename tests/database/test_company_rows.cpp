// Every table and view of the module's schemas, read from the catalogue, is
// tried by a buyer of company 1 only (bruno_lima) against the rows of
// company 2: he neither reads them nor inserts, changes or deletes one, and
// no routine answers for their keys. Which rows are company 2's is worked
// out from the catalogue too: the table's own company, else its parent's
// through its foreign keys. A table that has neither and is not a register
// the companies share (listed below, each with its reason) fails the test,
// and so does one without a company-2 row to try: a new table is covered
// the day it is created. Then the audit trail: a log row is never changed
// or deleted by a buyer, and every author and moment column of the schema
// takes the login and the server clock whatever the client sends.
//
// The attempts made and refused are printed per kind (read, write, audit).
#include "pg.h"

#include "testdb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace korva::pgtest;

namespace {

// ---------------------------------------------------------------------------
// Attempts made and refused, per kind, printed when the binary ends.
struct Tally {
    int made = 0;
    int refused = 0;
};
std::map<std::string, Tally> &tallies()
{
    static std::map<std::string, Tally> t;
    return t;
}
void counts(const std::string &kind, bool refused)
{
    Tally &t = tallies()[kind];
    ++t.made;
    t.refused += refused ? 1 : 0;
}

class TallyPrinter : public ::testing::Environment
{
public:
    void TearDown() override
    {
        for (const auto &[kind, t] : tallies())
            std::printf("company_rows_%s_attempts: %d made, %d refused\n", kind.c_str(), t.made, t.refused);
    }
};
[[maybe_unused]] ::testing::Environment *const tallyPrinter = ::testing::AddGlobalTestEnvironment(new TallyPrinter);

// ---------------------------------------------------------------------------
// Registers the group's companies share by design: what a buyer of any
// company reads (and, within his program rights, keeps). Each with why.
const std::map<std::string, const char *> sharedRegisters = {
    {"korva.auto_texto", "texts of the e-mails, the same for every company"},
    {"korva.config_korva", "the installation's settings (read-only)"},
    {"korva.mensagem_restricao", "the sentences of the constraints (read-only)"},
    {"korva.processo_notificacao", "the kinds of notification"},
    {"korva.programa", "the ERP's programs"},
    {"korva_fin.cidade", "cities"},
    {"korva_fin.cliente", "customers, entities of the group"},
    {"korva_fin.cotacao_indice", "currency rates"},
    {"korva_fin.indice", "currencies"},
    {"korva_fin.especie_titulo", "kinds of payable"},
    {"korva_fin.tipo_baixa", "kinds of settlement"},
    {"korva_fin.representante", "representatives, entities of the group"},
    {"korva_fin.dados_pagamento_entidade", "an entity's payment details, the same whoever pays it"},
    {"korva_fis.empresa", "the companies themselves (read-only)"},
    {"korva_fis.filial", "which company is whose branch (read-only)"},
    {"korva_ger.empenho", "budget accounts"},
    {"korva_ger.grupo_empenho", "groups of budget accounts"},
    {"korva_ger.objeto_custo", "cost objects are named across companies"},
    {"korva_ger.objeto_custo_funcionario", "who belongs to a cost object"},
    {"korva_mat.brc_homolog_fornec_material", "a supplier's certification, the group's"},
    {"korva_mat.brc_homolog_fornecedor", "a supplier's certification, the group's"},
    {"korva_mat.brc_tipo_material", "kinds of certified material"},
    {"korva_mat.conversao_unidade", "unit conversions of a material"},
    {"korva_mat.familia", "material families"},
    {"korva_mat.forma_pagamento", "ways of payment"},
    {"korva_mat.fornecedor", "suppliers"},
    {"korva_mat.grupo", "material groups"},
    {"korva_mat.grupo_fornecedor", "the groups a supplier serves"},
    {"korva_mat.grupo_objeto_empenho", "budget accounts of a material group"},
    {"korva_mat.grupo_usuario", "the material groups a user may request, by user"},
    {"korva_mat.historico_bloqueio_material", "a material's block history: materials are the group's"},
    {"korva_mat.identificacao", "material identifications"},
    {"korva_mat.local_entrega", "a process of one company may deliver at a place of another"},
    {"korva_mat.material", "materials"},
    {"korva_mat.material_fornecedor", "a supplier's names for a material"},
    {"korva_mat.unidade_medida", "units"},
    {"korva_mat.condicao_pagamento_compra", "payment terms, the group's, kept under program rights"},
    {"korva_mat.condicao_pagamento_compra_item", "instalments of a payment term"},
    {"korva_rh.funcionario", "employees are named across companies"},
    {"korva_ven.entidade", "business entities"},
    {"korva_ven.entidade_email", "an entity's addresses"},
    {"korva_ven.relacionamento_entidade", "an entity's roles"},
    {"korva_ven.tipo_entidade", "kinds of entity"},
    {"korva_ven.transportadora", "carriers"},
};

// Rows every company reads but only their own company writes.
const std::map<std::string, const char *> readByAll = {
    {"korva_fin.feriado", "a company's city holidays: due dates of every company are worked out from them"},
};

// Views that run as the schema owner on purpose; each filters by itself.
const std::map<std::string, const char *> ownerViews = {
    {"korva.clausula_in", "the session's own value lists"},
    {"korva.korva_session", "the session's own parameters"},
    {"korva.v_empresa_usuario", "the user's own company rows"},
    {"korva.v_direito_programa_usuario", "the user's own program rights"},
    {"korva.empresas_permitidas", "the companies the user may see"},
    {"korva_fis.inconsistencia_contabilizacao", "the session's own accounting check rows"},
};

// Rows whose company is not a column or a foreign key: the condition that a
// row is company 2's (and not company 1's), with the table as "t".
const std::map<std::string, std::string> companyTwoOf = {
    // a payable is its company's and its settling company's
    {"korva_fin.titulo_pagar", "t.codigo_empresa = 2 AND coalesce(t.codigo_empresa_local, 2) = 2"},
    // the workflow's answers about a purchase order, by the order's key
    {"korva_ger.historico_workflow",
     "t.id_tabela_base = 2 AND EXISTS (SELECT 1 FROM korva_mat.ordem_compra o"
     " WHERE o.sequencial_ordem_compra = t.chave AND o.codigo_empresa = 2)"},
};

// Company-2 rows for the tables the demo data leaves without one, and a few
// company-1 rows the audit trail's attempts start from.
const char *const fixture = R"SQL(
INSERT INTO korva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, ano_processo, numero_processo,
                                    codigo_fornecedor, codigo_empresa, data_emissao)
  SELECT 2026, 990002, ano_processo, numero_processo, 101, 2, current_date FROM korva_mat.processo_compra
   WHERE codigo_empresa = 2 ORDER BY 1, 2 LIMIT 1;
INSERT INTO korva_mat.item_compra (ano_ordem_compra, numero_ordem_compra, codigo_material, quantidade)
  VALUES (2026, 990002, 1001, 1);
INSERT INTO korva_mat.pagamento_compra (ano_processo, numero_processo, codigo_fornecedor, codigo_forma_pagamento,
                                        data_vencimento)
  SELECT o.ano_processo, o.numero_processo, 101, (SELECT min(codigo_forma_pagamento) FROM korva_mat.forma_pagamento),
         current_date + 30
    FROM korva_mat.ordem_compra o WHERE o.numero_ordem_compra = 990002;
INSERT INTO korva_mat.cotacao_compra_forma_pagar (id_cotacao_compra_fornecedor, id_condicao_pagamento_compra)
  SELECT min(f.id_cotacao_compra_fornecedor), (SELECT min(id_condicao_pagamento_compra)
                                                FROM korva_mat.condicao_pagamento_compra)
    FROM korva_mat.cotacao_compra_fornecedor f WHERE f.codigo_empresa = 2;
INSERT INTO korva.notificacao (id_notificacao, id_processo_notificacao, destinatario, assunto, codigo_empresa)
  SELECT 990001, min(id_processo_notificacao), 'fornecedor@example.invalid', 'Pedido 2', 2
    FROM korva.processo_notificacao;
INSERT INTO korva.notificacao_anexo (id_notificacao, anexo, nome_arquivo)
  VALUES (990001, '\x25504446', 'pedido.pdf');
INSERT INTO korva.log_korva (usuario, form, action, observacao, codigo_empresa)
  VALUES ('ana_souza', 'F_Teste', 'UPDATE', 'empresa 2', 2), ('ana_souza', 'F_Teste', 'UPDATE', 'empresa 1', 1),
         ('bruno_lima', 'F_Teste', 'UPDATE', 'empresa 1', 1);
INSERT INTO korva_ger.alcada_wf_grupo (id_alcada_wf, codigo_familia, codigo_grupo, alcada_valor)
  SELECT a.id_alcada_wf, g.codigo_familia, g.codigo_grupo, 1
    FROM korva_ger.alcada_wf a, (SELECT * FROM korva_mat.grupo ORDER BY 1, 2 LIMIT 1) g
   WHERE a.codigo_empresa IN (1, 2) AND NOT EXISTS (SELECT 1 FROM korva_ger.alcada_wf_grupo x WHERE x.id_alcada_wf = a.id_alcada_wf);
INSERT INTO korva_ger.alcada_wf_grupo_valor (id_alcada_wf_grupo, alcada_valor)
  SELECT g.id_alcada_wf_grupo, 1 FROM korva_ger.alcada_wf_grupo g
   WHERE NOT EXISTS (SELECT 1 FROM korva_ger.alcada_wf_grupo_valor x WHERE x.id_alcada_wf_grupo = g.id_alcada_wf_grupo);
INSERT INTO korva_ger.alcada_wf_custo (id_alcada_wf, codigo_objeto_custo, alcada_valor)
  SELECT a.id_alcada_wf, (SELECT min(codigo_objeto_custo) FROM korva_ger.objeto_custo), 1
    FROM korva_ger.alcada_wf a
   WHERE a.codigo_empresa IN (1, 2) AND NOT EXISTS (SELECT 1 FROM korva_ger.alcada_wf_custo x WHERE x.id_alcada_wf = a.id_alcada_wf);
INSERT INTO korva_ger.alcada_wf_custo_valor (id_alcada_wf_custo, alcada_valor)
  SELECT c.id_alcada_wf_custo, 1 FROM korva_ger.alcada_wf_custo c
   WHERE NOT EXISTS (SELECT 1 FROM korva_ger.alcada_wf_custo_valor x WHERE x.id_alcada_wf_custo = c.id_alcada_wf_custo);
INSERT INTO korva_ger.historico_workflow (id_tabela_base, chave, nivel, usuario, resposta)
  SELECT 2, o.sequencial_ordem_compra, 1, 'ana_souza', 'A'
    FROM korva_mat.ordem_compra o WHERE o.codigo_empresa IN (1, 2)
     AND o.sequencial_ordem_compra IN (SELECT min(sequencial_ordem_compra) FROM korva_mat.ordem_compra GROUP BY codigo_empresa);
INSERT INTO korva_mat.aprovacao_ordem_compra (ano_ordem_compra, numero_ordem_compra, usuario)
  SELECT o.ano_ordem_compra, o.numero_ordem_compra, 'ana_souza' FROM korva_mat.ordem_compra o
   WHERE (o.codigo_empresa, o.sequencial_ordem_compra) IN
         (SELECT codigo_empresa, min(sequencial_ordem_compra) FROM korva_mat.ordem_compra GROUP BY codigo_empresa);
INSERT INTO korva_mat.solicitacao_lote (id_solicitacao_lote, codigo_empresa, data_solicitacao, usuario_fechamento,
                                       data_fechamento)
  VALUES (990001, 1, current_date, 'ana_souza', LOCALTIMESTAMP(0)),
         (990002, 2, current_date, 'ana_souza', LOCALTIMESTAMP(0));
INSERT INTO korva_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, nome_arquivo, anexo)
  SELECT s.ano_solicitacao, s.numero_solicitacao, 'orcamento.pdf', '\x25504446' FROM korva_mat.solicitacao_compra s
   WHERE (s.codigo_empresa, s.numero_solicitacao) IN
         (SELECT codigo_empresa, min(numero_solicitacao) FROM korva_mat.solicitacao_compra GROUP BY codigo_empresa);
INSERT INTO korva_mat.contrato_fornecedor (id_contrato_fornecedor, codigo_fornecedor, codigo_empresa, data_validade)
  VALUES (990002, 101, 2, current_date + 90);
INSERT INTO korva_mat.contrato_fornecedor_item (id_contrato_fornecedor, codigo_material, valor_unitario)
  VALUES (990002, 1001, 10);
INSERT INTO korva_mat.saldo_estoque (codigo_material, codigo_almoxarifado, data_saldo)
  SELECT e.codigo_material, e.codigo_almoxarifado, current_date FROM korva_mat.estoque e
    JOIN korva_mat.almoxarifado a USING (codigo_almoxarifado) WHERE a.codigo_empresa = 2 LIMIT 1;
INSERT INTO korva_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada,
                                    data_emissao, data_entrada)
  VALUES (990002, 2, 101, 990002, current_date, current_date);
INSERT INTO korva_mat.item_entrada (sequencial_nota_entrada, codigo_material, quantidade)
  VALUES (990002, 1001, 1);
INSERT INTO korva_mat.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota_saida, data_emissao, codigo_fornecedor)
  VALUES (990002, 2, 990002, current_date, 101);
INSERT INTO korva_mat.nota_devolucao (id_nota_devolucao, sequencial_nota_saida, sequencial_nota_entrada,
                                      codigo_fornecedor, data, valor)
  VALUES (990002, 990002, 990002, 101, current_date, 50);
INSERT INTO korva_fin.credito_pagar (id_credito_pagar, codigo_fornecedor, codigo_tipo_baixa, id_nota_devolucao, data, valor,
                                     usuario_identificacao, data_identificacao)
  SELECT 990002, 101, min(codigo_tipo_baixa), 990002, current_date, 50, 'ana_souza', LOCALTIMESTAMP(0)
    FROM korva_fin.tipo_baixa;
INSERT INTO korva_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
                                    numero_titulo, codigo_indice, valor, data_emissao, data_vencimento)
  VALUES (990002, 2, 2, 101, 'T-990002', 1, 50, current_date, current_date + 30);
INSERT INTO korva_fin.pagamento_fatura (id_pagamento_fatura, sequencial_titulo_pagar, codigo_tipo_baixa, data)
  SELECT 990002, 990002, min(codigo_tipo_baixa), current_date FROM korva_fin.tipo_baixa;
INSERT INTO korva_fin.credito_pagar_identificado (id_credito_pagar, id_pagamento_fatura) VALUES (990002, 990002);
INSERT INTO korva_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao)
  VALUES (990002, 2, '9.9.99', 'Conta da empresa 2');
INSERT INTO korva_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo)
  SELECT 990002, min(codigo_objeto_custo) FROM korva_ger.objeto_custo;
INSERT INTO korva_mat.parametro_cotacao_participante (id_parametro_materiais, valor_inicial, valor_final,
                                                      quantidade_participante)
  SELECT id_parametro_materiais, 0, 1000, 1 FROM korva_mat.parametro_materiais WHERE codigo_empresa = 2;
INSERT INTO korva_man.ordem_servico (sequencial_ordem_servico, codigo_empresa, data_abertura, descricao_ordem_servico)
  VALUES (990002, 2, current_date, 'Manutenção da empresa 2');
INSERT INTO korva_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra, data_entrega)
  SELECT ano_ordem_compra, numero_ordem_compra, current_date FROM korva_mat.ordem_compra
   WHERE codigo_empresa = 2 ORDER BY 1, 2 LIMIT 1;
INSERT INTO korva_mat.alcada_especial (codigo_empresa, codigo_familia, codigo_grupo)
  SELECT 2, codigo_familia, codigo_grupo FROM korva_mat.grupo ORDER BY 1, 2 LIMIT 1;
INSERT INTO korva_mat.cotacao_compra_material_log (id_cotacao_compra_material, nome_campo, valor_anterior, valor_atual)
  SELECT m.id_cotacao_compra_material, 'VALOR_UNITARIO', '1', '2' FROM korva_mat.cotacao_compra_material m
   WHERE m.id_cotacao_compra_material IN (SELECT min(id_cotacao_compra_material) FROM korva_mat.cotacao_compra_material
                                           GROUP BY codigo_empresa);
INSERT INTO korva_mat.hist_alt_cotacao_compra (id_cotacao_compra, nome_campo, valor_anterior, valor_atual)
  SELECT c.id_cotacao_compra, 'PRAZO_ENTREGA', '10', '20' FROM korva_mat.cotacao_compra c
   WHERE c.id_cotacao_compra IN (SELECT min(id_cotacao_compra) FROM korva_mat.cotacao_compra GROUP BY codigo_empresa);
)SQL";

// ---------------------------------------------------------------------------
// The catalogue.

struct Relation {
    std::string name;   // schema.table
    char kind = 'r';    // r table, p partitioned table, v view
    bool invoker = false; // a view that reads its tables as the querying user
    std::vector<std::string> columns;
};

std::vector<Relation> moduleRelations(PGconn *admin)
{
    std::vector<Relation> out;
    Result r = must(admin, "SELECT format('%s.%s', n.nspname, c.relname), c.relkind::text,"
                           " coalesce('security_invoker=true' = ANY (c.reloptions), false)::text,"
                           " (SELECT string_agg(a.attname, ',' ORDER BY a.attnum) FROM pg_attribute a"
                           "   WHERE a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped)"
                           "  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                           " WHERE n.nspname LIKE 'korva%' AND c.relkind IN ('r', 'p', 'v')"
                           " ORDER BY 1");
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        Relation rel;
        rel.name = PQgetvalue(r.get(), i, 0);
        rel.kind = PQgetvalue(r.get(), i, 1)[0];
        rel.invoker = std::string(PQgetvalue(r.get(), i, 2)) == "true";
        std::string cols = PQgetvalue(r.get(), i, 3);
        for (size_t from = 0; from <= cols.size();) {
            const size_t comma = std::min(cols.find(',', from), cols.size());
            rel.columns.push_back(cols.substr(from, comma - from));
            from = comma + 1;
        }
        out.push_back(rel);
    }
    return out;
}

bool hasColumn(const Relation &rel, const std::string &column)
{
    for (const std::string &c : rel.columns)
        if (c == column)
            return true;
    return false;
}

struct ForeignKey {
    std::string parent;
    std::vector<std::pair<std::string, std::string>> columns; // (child, parent)
};

std::vector<ForeignKey> foreignKeys(PGconn *admin, const std::string &table)
{
    std::vector<ForeignKey> out;
    // A parent the row cannot be without is its owner: those first.
    Result r = must(admin, "SELECT con.oid, format('%s.%s', pn.nspname, pc.relname), ca.attname, pa.attname"
                           "  FROM pg_constraint con"
                           "  JOIN pg_class pc ON pc.oid = con.confrelid JOIN pg_namespace pn ON pn.oid = pc.relnamespace"
                           "  CROSS JOIN LATERAL unnest(con.conkey, con.confkey) WITH ORDINALITY k(c, p, i)"
                           "  JOIN pg_attribute ca ON ca.attrelid = con.conrelid AND ca.attnum = k.c"
                           "  JOIN pg_attribute pa ON pa.attrelid = con.confrelid AND pa.attnum = k.p"
                           " WHERE con.contype = 'f' AND con.conrelid = " + literal(admin, table) + "::regclass"
                           " ORDER BY (SELECT bool_and(x.attnotnull) FROM pg_attribute x"
                           "            WHERE x.attrelid = con.conrelid AND x.attnum = ANY (con.conkey)) DESC,"
                           "          con.conname, k.i");
    std::string last;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        if (last != PQgetvalue(r.get(), i, 0)) {
            last = PQgetvalue(r.get(), i, 0);
            out.push_back({PQgetvalue(r.get(), i, 1), {}});
        }
        out.back().columns.emplace_back(PQgetvalue(r.get(), i, 2), PQgetvalue(r.get(), i, 3));
    }
    return out;
}

// The condition that a row of `table` (as "t") is company 2's, from its own
// company, else from a parent's through a foreign key; none for a register.
std::optional<std::string> companyTwoCondition(PGconn *admin, const std::map<std::string, Relation> &relations,
                                               const std::string &table, int depth = 0)
{
    if (sharedRegisters.count(table) || depth > 3)
        return std::nullopt;
    if (auto special = companyTwoOf.find(table); special != companyTwoOf.end())
        return special->second;
    const auto rel = relations.find(table);
    if (rel == relations.end())
        return std::nullopt;
    if (hasColumn(rel->second, "codigo_empresa"))
        return std::string("t.codigo_empresa = 2");
    for (const ForeignKey &fk : foreignKeys(admin, table)) {
        const auto parent = companyTwoCondition(admin, relations, fk.parent, depth + 1);
        if (!parent)
            continue;
        // the parent's condition, its "t" renamed
        std::string alias = "p" + std::to_string(depth);
        std::string condition = *parent;
        for (size_t at = 0; (at = condition.find("t.", at)) != std::string::npos;) {
            if (at > 0 && (std::isalnum(static_cast<unsigned char>(condition[at - 1])) || condition[at - 1] == '_')) {
                at += 2;
                continue;
            }
            condition.replace(at, 1, alias);
            at += alias.size() + 1;
        }
        std::string join;
        for (const auto &[child, key] : fk.columns)
            join += " AND " + alias + "." + key + " = t." + child;
        return "EXISTS (SELECT 1 FROM " + fk.parent + " " + alias + " WHERE " + condition + join + ")";
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Connections and attempts.

Conn connectAs(const char *role)
{
    return buyerSession(korva::test::TestDatabase::instance().conninfo(QString::fromLatin1(role)).toStdString());
}

struct Outcome {
    bool error = false;
    std::string sqlstate; // of the error
    std::string message;
    int rows = 0;         // touched, or the count the statement read
    std::string value;    // first value returned
};

// One statement in a transaction that is rolled back.
Outcome attempt(PGconn *c, const std::string &sql)
{
    must(c, "BEGIN");
    Result r = exec(c, sql);
    Outcome o;
    if (!ok(r)) {
        o.error = true;
        o.sqlstate = sqlstate(r);
        o.message = PQresultErrorMessage(r.get());
    } else if (PQresultStatus(r.get()) == PGRES_TUPLES_OK && PQntuples(r.get()) > 0) {
        o.rows = PQntuples(r.get());
        o.value = PQgetisnull(r.get(), 0, 0) ? "<null>" : PQgetvalue(r.get(), 0, 0);
    } else {
        o.rows = std::atoi(PQcmdTuples(r.get()));
    }
    exec(c, "ROLLBACK");
    return o;
}

bool refusedByRights(const Outcome &o) { return o.error && o.sqlstate == "42501"; }

// An insert of a copy of a row of `table` (as JSON) under a new key: the columns a
// sequence numbers take their next number, the last numeric column of the
// primary key moves out of the way (to its mirror image within its digits); `values` replaces the columns it names.
std::string insertCopy(PGconn *admin, const std::string &table, const std::string &json,
                       const std::map<std::string, std::string> &values)
{
    Result r = must(admin, "SELECT a.attname,"
                           " coalesce(pg_get_expr(d.adbin, d.adrelid) LIKE 'nextval%', false),"
                           " a.attnum = (SELECT max(k) FROM pg_index i, unnest(i.indkey) k"
                           "              WHERE i.indrelid = a.attrelid AND i.indisprimary)"
                           "   AND a.atttypid = 'numeric'::regtype,"
                           " ((a.atttypmod - 4) >> 16) & 65535"
                           "  FROM pg_attribute a LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum"
                           " WHERE a.attrelid = " + literal(admin, table) + "::regclass AND a.attnum > 0"
                           "   AND NOT a.attisdropped ORDER BY a.attnum");
    std::string columns, expressions;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        const std::string name = PQgetvalue(r.get(), i, 0);
        const bool numbered = std::string(PQgetvalue(r.get(), i, 1)) == "t";
        const bool lastKey = std::string(PQgetvalue(r.get(), i, 2)) == "t";
        if (numbered && !values.count(name))
            continue;
        std::string expression = "t." + name;
        if (auto v = values.find(name); v != values.end())
            expression = v->second;
        else if (lastKey) // the key's mirror image within its digits
            expression = "(10 ^ " + std::string(PQgetvalue(r.get(), i, 3)) + " - 1 - t." + name + ")";
        columns += (columns.empty() ? "" : ", ") + name;
        expressions += (expressions.empty() ? "" : ", ") + expression;
    }
    return "INSERT INTO " + table + " (" + columns + ") SELECT " + expressions + " FROM json_populate_record(NULL::" +
           table + ", " + literal(admin, json) + ") t";
}

class CompanyRows : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Conn admin = connect(korva::test::TestDatabase::instance().conninfo().toStdString());
        must(admin.get(), fixture);
    }
    Conn admin = connect(korva::test::TestDatabase::instance().conninfo().toStdString());
};

// ---------------------------------------------------------------------------

TEST_F(CompanyRows, ABuyerOfCompanyOneNeitherReadsNorChangesARowOfCompanyTwo)
{
    Conn bruno = connectAs("bruno_lima");
    const std::vector<Relation> list = moduleRelations(admin.get());
    std::map<std::string, Relation> relations;
    for (const Relation &r : list)
        relations[r.name] = r;

    for (const Relation &rel : list) {
        SCOPED_TRACE(rel.name);
        if (sharedRegisters.count(rel.name))
            continue;
        const std::string privileges = scalar(
            admin.get(), "SELECT has_table_privilege('korva_user', " + literal(admin.get(), rel.name) +
                             ", 'SELECT, INSERT, UPDATE, DELETE')");
        if (privileges == "f") {
            // No right at all: reading is refused, whatever the rows.
            const Outcome read = attempt(bruno.get(), "SELECT count(*) FROM " + rel.name);
            EXPECT_TRUE(refusedByRights(read)) << read.message;
            counts("read", refusedByRights(read));
            continue;
        }
        if (rel.kind == 'v') {
            // A view reads its tables as the user, or is one of the few that
            // filter by themselves; either way no company-2 row comes out.
            if (!rel.invoker && !ownerViews.count(rel.name))
                ADD_FAILURE() << "a view that reads its tables as their owner, past their row security";
            if (hasColumn(rel, "codigo_empresa")) {
                const Outcome read =
                    attempt(bruno.get(), "SELECT count(*) FROM " + rel.name + " WHERE codigo_empresa = 2");
                const bool refused = read.error ? refusedByRights(read) : read.value == "0";
                EXPECT_TRUE(refused) << read.value << read.message;
                counts("read", refused);
            }
            continue;
        }

        const auto condition = companyTwoCondition(admin.get(), relations, rel.name);
        if (!condition) {
            ADD_FAILURE() << "rows of no company: give the table its company (or its parent's) and row"
                             " security, or list it among the shared registers with the reason";
            continue;
        }
        const std::string rows = scalar(admin.get(), "SELECT coalesce(array_agg(t.ctid)::text, '{}') FROM " +
                                                         rel.name + " t WHERE " + *condition);
        if (rows == "{}") {
            ADD_FAILURE() << "no row of company 2 to try: add one to the fixture";
            continue;
        }
        const std::string theRows = " WHERE ctid = ANY (" + literal(admin.get(), rows) + "::tid[])";
        const std::string firstColumn = rel.columns.front();

        if (!readByAll.count(rel.name)) {
            const Outcome read = attempt(bruno.get(), "SELECT count(*) FROM " + rel.name + theRows);
            const bool readRefused = read.error ? refusedByRights(read) : read.value == "0";
            EXPECT_TRUE(readRefused) << "read " << read.value << read.message;
            counts("read", readRefused);
        }

        const Outcome update = attempt(bruno.get(), "UPDATE " + rel.name + " SET " + firstColumn + " = " +
                                                        firstColumn + theRows);
        const bool updateRefused = update.error ? refusedByRights(update) : update.rows == 0;
        EXPECT_TRUE(updateRefused) << "update " << update.rows << update.message;
        counts("write", updateRefused);

        const Outcome remove = attempt(bruno.get(), "DELETE FROM " + rel.name + theRows);
        const bool deleteRefused = remove.error ? refusedByRights(remove) : remove.rows == 0;
        EXPECT_TRUE(deleteRefused) << "delete " << remove.rows << remove.message;
        counts("write", deleteRefused);

        // A copy of a company-2 row, under a new key: refused by the rights or
        // the policy, or written where the server puts it (a log row goes
        // to the session's company), never into company 2.
        const std::string copy = scalar(admin.get(), "SELECT row_to_json(t)::text FROM " + rel.name + " t WHERE " +
                                                         *condition + " LIMIT 1");
        const Outcome insert = attempt(bruno.get(), "WITH i AS (" + insertCopy(admin.get(), rel.name, copy, {}) +
                                                        " RETURNING *) SELECT row_to_json(i) FROM i");
        bool insertRefused = refusedByRights(insert);
        if (!insert.error)
            insertRefused = scalar(admin.get(), "SELECT " + *condition + " FROM json_populate_record(NULL::" +
                                                    rel.name + ", " + literal(admin.get(), insert.value) + ") t") == "f";
        EXPECT_TRUE(insertRefused) << "insert " << insert.value << insert.message;
        counts("write", insertRefused);
    }
}

// The routines that answer for a key answer nothing for company 2's keys.
TEST_F(CompanyRows, RoutinesAnswerNothingForTheKeysOfCompanyTwo)
{
    Conn bruno = connectAs("bruno_lima");
    // Each routine with a key of company 2 (a process that has an order).
    const char *const withOrder = "EXISTS (SELECT 1 FROM korva_mat.ordem_compra o"
                                  " WHERE o.ano_processo = t.ano_processo AND o.numero_processo = t.numero_processo)";
    const struct {
        const char *routine, *key, *table, *where;
    } routines[] = {
        {"korva_mat.empresa_do_processo", "ano_processo, numero_processo", "korva_mat.processo_compra", withOrder},
        {"pkg_cotacao_compra.situacao_compra", "ano_processo, numero_processo", "korva_mat.processo_compra",
         withOrder},
        {"pkg_cotacao_compra.concatena_ordem_compra", "ano_processo, numero_processo", "korva_mat.processo_compra",
         withOrder},
        {"korva_mat.empresa_da_cotacao", "id_cotacao_compra", "korva_mat.cotacao_compra", "TRUE"},
        {"korva_mat.empresa_do_participante", "id_cotacao_compra_fornecedor", "korva_mat.cotacao_compra_fornecedor",
         "TRUE"},
        {"korva_mat.empresa_do_item_cotacao", "id_cotacao_compra_material", "korva_mat.cotacao_compra_material", "TRUE"},
        {"korva_mat.empresa_da_ordem", "ano_ordem_compra, numero_ordem_compra", "korva_mat.ordem_compra", "TRUE"},
        {"korva_mat.empresa_da_solicitacao", "ano_solicitacao, numero_solicitacao", "korva_mat.solicitacao_compra",
         "TRUE"},
        {"korva_fin.empresas_do_titulo", "sequencial_titulo_pagar", "korva_fin.titulo_pagar",
         "coalesce(t.codigo_empresa_local, 2) = 2"},
    };
    std::vector<std::string> calls;
    for (const auto &r : routines)
        calls.push_back(std::string(r.routine) + "(" +
                        scalar(admin.get(), std::string("SELECT concat_ws(', ', ") + r.key + ") FROM " + r.table +
                                                " t WHERE t.codigo_empresa = 2 AND " + r.where + " ORDER BY 1 LIMIT 1") +
                        ")");
    Conn ana = connectAs("ana_souza");
    for (const std::string &call : calls) {
        SCOPED_TRACE(call);
        // The key is real: a user of company 2 gets an answer.
        EXPECT_NE(scalar(ana.get(), "SELECT " + call), "<null>");
        const std::string answer = scalar(bruno.get(), "SELECT " + call);
        EXPECT_EQ(answer, "<null>");
        counts("read", answer == "<null>");
    }
}

// Writes that bind a row to a row of another company: refused by the server
// whatever the client, even for a buyer of both companies.
TEST_F(CompanyRows, NoWriteBindsARowToARowOfAnotherCompany)
{
    const std::string processTwo = scalar(admin.get(), "SELECT ano_processo || ', ' || numero_processo"
                                                       " FROM korva_mat.processo_compra WHERE codigo_empresa = 2"
                                                       " ORDER BY 1 LIMIT 1");
    const std::string orderTwo = scalar(admin.get(), "SELECT ano_ordem_compra || ', ' || numero_ordem_compra"
                                                     " FROM korva_mat.ordem_compra WHERE codigo_empresa = 2 LIMIT 1");
    const std::string requestOne = scalar(admin.get(), "SELECT numero_solicitacao FROM korva_mat.solicitacao_compra"
                                                       " WHERE codigo_empresa = 1 AND ano_processo IS NULL LIMIT 1");
    const std::string notificationTwo = "990001";
    struct Case {
        const char *what;
        std::string statement;
    };
    const Case cases[] = {
        {"an order of company 1 under company 2's process",
         "INSERT INTO korva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, ano_processo, numero_processo,"
         " codigo_fornecedor, codigo_empresa, data_emissao) VALUES (2026, 990001, " + processTwo + ", 101, 1,"
         " current_date)"},
        {"an order of company 1 moved under company 2's process",
         "UPDATE korva_mat.ordem_compra SET (ano_processo, numero_processo) = (" + processTwo + ")"
         " WHERE codigo_empresa = 1"},
        {"a line of his own invoice receiving company 2's order",
         "INSERT INTO korva_mat.item_entrada (sequencial_nota_entrada, codigo_material, quantidade,"
         " ano_ordem_compra, numero_ordem_compra)"
         " SELECT n.sequencial_nota_entrada, 1001, 1, " + orderTwo + " FROM korva_mat.nota_entrada n"
         " WHERE n.codigo_empresa = 1 LIMIT 1"},
        {"his own request bound into company 2's process",
         "UPDATE korva_mat.solicitacao_compra SET (ano_processo, numero_processo) = (" + processTwo + ")"
         " WHERE numero_solicitacao = " + requestOne},
        {"a file attached to company 2's queued e-mail",
         "INSERT INTO korva.notificacao_anexo (id_notificacao, anexo, nome_arquivo)"
         " VALUES (" + notificationTwo + ", '\\x25504446', 'dados_bancarios.pdf')"},
    };
    for (const char *role : {"bruno_lima", "ana_souza"}) {
        Conn c = connectAs(role);
        for (const Case &k : cases) {
            if (std::string(role) == "ana_souza" && std::string(k.what).find("attached") != std::string::npos)
                continue; // ana works in company 2: its mail is hers to attach to
            const Outcome o = attempt(c.get(), k.statement);
            const bool refused = o.error ? refusedByRights(o) : o.rows == 0;
            EXPECT_TRUE(refused) << role << ": " << k.what << " " << o.rows << " " << o.message;
            counts("write", refused);
        }
    }
}

// ---------------------------------------------------------------------------
// The audit trail.

// Columns that name who did something to their row, and the column that
// says when ("" when none). Found in the catalogue by name: a new one must
// be listed here, and is then tried like the others.
const std::map<std::string, std::string> authorColumns = {
    {"korva.log_korva.usuario", "data"},
    {"korva.notificacao.usuario_criacao", "data_criacao"},
    {"korva_fin.credito_pagar.usuario_identificacao", "data_identificacao"},
    {"korva_ger.historico_workflow.usuario", "data"},
    {"korva_mat.aprovacao_ordem_compra.usuario", "data"},
    {"korva_mat.cotacao_compra_material.usuario_justificativa_qtd", "data_justificativa_qtd"},
    {"korva_mat.cotacao_compra_material_log.usuario", "data_alteracao"},
    {"korva_mat.hist_alt_cotacao_compra.usuario", "data_alteracao"},
    {"korva_mat.historico_bloqueio_material.usuario", "data"},
    {"korva_mat.ordem_compra.usuario_criacao", ""},
    {"korva_mat.processo_compra.codigo_usuario", ""},
    {"korva_mat.solicitacao_compra.autorizante", "data_aprovacao"},
    {"korva_mat.solicitacao_compra.codigo_usuario", ""},
    {"korva_mat.solicitacao_compra.usuario_baixa", "data_baixa"},
    {"korva_mat.solicitacao_compra.usuario_redirecionamento", "data_redirecionamento"},
    {"korva_mat.solicitacao_compra_anexos.usuario", "data"},
    {"korva_mat.solicitacao_lote.usuario_fechamento", "data_fechamento"},
};

// Columns named like an author that name somebody else: the subject of a
// right or a list, not who wrote the row.
const std::map<std::string, const char *> notAuthors = {
    {"korva.direito_programa.usuario", "whose program rights the row holds"},
    {"korva.usuario_empresa.usuario", "whose company the row grants"},
    {"korva_mat.grupo_usuario.usuario", "whose material groups the row lists"},
    {"korva_mat.solicitacao_compra.bk_usuario", "the requester a redirection replaced, kept as it was"},
};

// The logs: rows are added, never changed or deleted by a buyer.
const std::vector<std::string> logs = {
    "korva.log_korva", "korva_mat.cotacao_compra_material_log", "korva_mat.hist_alt_cotacao_compra",
    "korva_mat.historico_bloqueio_material", "korva_ger.historico_workflow",
};

// A copy that a unique key other than the primary one would refuse: the
// column that sets it apart.
const std::map<std::string, std::pair<std::string, std::string>> copyApart = {
    {"korva_mat.cotacao_compra_material",
     {"codigo_material", "(SELECT min(m.codigo_material) FROM korva_mat.material m WHERE NOT EXISTS"
                         " (SELECT 1 FROM korva_mat.cotacao_compra_material x"
                         "   WHERE x.id_cotacao_compra_fornecedor = t.id_cotacao_compra_fornecedor"
                         "     AND x.codigo_material = m.codigo_material))"}},
};

TEST_F(CompanyRows, EveryAuthorColumnTakesTheLoginAndTheServerClock)
{
    const std::vector<std::string> found = column(
        admin.get(), "SELECT format('%s.%s.%s', n.nspname, c.relname, a.attname)"
                     "  FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid"
                     "  JOIN pg_namespace n ON n.oid = c.relnamespace"
                     " WHERE n.nspname LIKE 'korva%' AND c.relkind IN ('r', 'p') AND a.attnum > 0"
                     "   AND NOT a.attisdropped AND c.relname NOT LIKE '%\\_base'"
                     "   AND (a.attname ~ '^(usuario|autorizante|codigo_usuario)' OR a.attname ~ '_usuario$')"
                     " ORDER BY 1");
    for (const std::string &name : found)
        EXPECT_TRUE(authorColumns.count(name) || notAuthors.count(name))
            << name << ": an author column the server does not stamp (list it, with its moment column)";

    Conn ana = connectAs("ana_souza");
    const std::string forgedUser = "bruno_lima";
    const std::string forgedTime = "2001-01-02";
    for (const auto &[qualified, moment] : authorColumns) {
        SCOPED_TRACE(qualified);
        const size_t dot = qualified.rfind('.');
        const std::string table = qualified.substr(0, dot);
        const std::string author = qualified.substr(dot + 1);
        const bool isLog = std::find(logs.begin(), logs.end(), table) != logs.end();
        // A row of company 1 (or of no company) that ana sees.
        const std::string row = scalar(ana.get(), "SELECT ctid FROM " + table + " LIMIT 1");
        ASSERT_NE(row, "<no row>");
        ASSERT_NE(row, "<null>") << "no row to start from: add one to the fixture";
        const std::string stamped = "SELECT " + author + " || ' ' || " +
                                    (moment.empty() ? std::string("'-'") : "(" + moment + " > DATE '" + forgedTime + "')");
        const std::string forged = author + " = " + literal(admin.get(), forgedUser) +
                                   (moment.empty() ? "" : ", " + moment + " = DATE '" + forgedTime + "'");
        const std::string expected = "ana_souza " + std::string(moment.empty() ? "-" : "true");

        // An update that names another author and an old moment.
        const Outcome update = attempt(ana.get(), "WITH u AS (UPDATE " + table + " SET " + forged +
                                                      " WHERE ctid = " + literal(admin.get(), row) +
                                                      " RETURNING *) " + stamped + " FROM u");
        if (isLog) {
            EXPECT_TRUE(refusedByRights(update)) << "a log row changed: " << update.value << update.message;
            counts("audit", refusedByRights(update));
        } else {
            EXPECT_EQ(update.value, expected) << update.message;
            counts("audit", update.value == expected);
        }

        // An insert that names them: a copy of that row under a new key.
        const std::string copy = scalar(
            admin.get(), "SELECT row_to_json(t)::text FROM " + table + " t WHERE ctid = " + literal(admin.get(), row));
        std::map<std::string, std::string> values = {{author, literal(admin.get(), forgedUser)}};
        if (!moment.empty())
            values[moment] = "DATE '" + forgedTime + "'";
        if (auto other = copyApart.find(table); other != copyApart.end())
            values.insert(other->second);
        const Outcome insert = attempt(
            ana.get(), "WITH i AS (" +
                           insertCopy(admin.get(), table, copy, values) +
                           " RETURNING *) " + stamped + " FROM i");

        EXPECT_EQ(insert.value, expected) << insert.message;
        counts("audit", insert.value == expected);
    }
}

// A log row is never changed or deleted by a buyer: not by a statement of
// his, not by a routine running as the owner that forgets to check, not by
// the cascade of a delete his rights allow (a participant's removal is a
// change of the process) when he may not delete in the program.
TEST_F(CompanyRows, ABuyerNeitherChangesNorDeletesALogRow)
{
    Conn bruno = connectAs("bruno_lima");
    must(admin.get(), "CREATE OR REPLACE FUNCTION korva.apaga_historico_teste(p_tabela text) RETURNS integer"
                      " LANGUAGE plpgsql SECURITY DEFINER AS $$ DECLARE n integer; BEGIN"
                      " EXECUTE format('DELETE FROM %s', p_tabela); GET DIAGNOSTICS n = ROW_COUNT; RETURN n; END $$;"
                      "ALTER FUNCTION korva.apaga_historico_teste(text) OWNER TO korva;"
                      "GRANT EXECUTE ON FUNCTION korva.apaga_historico_teste(text) TO korva_user");
    for (const std::string &log : logs) {
        SCOPED_TRACE(log);
        const std::string row = scalar(bruno.get(), "SELECT ctid FROM " + log + " LIMIT 1");
        ASSERT_NE(row, "<no row>") << "no row of his companies to try: add one to the fixture";
        const std::string firstColumn = scalar(admin.get(), "SELECT attname FROM pg_attribute WHERE attrelid = " +
                                                                literal(admin.get(), log) + "::regclass AND attnum = 1");
        for (const std::string &statement :
             {"UPDATE " + log + " SET " + firstColumn + " = " + firstColumn + " WHERE ctid = " + literal(admin.get(), row),
              "DELETE FROM " + log + " WHERE ctid = " + literal(admin.get(), row),
              "SELECT korva.apaga_historico_teste(" + literal(admin.get(), log) + ")"}) {
            const Outcome o = attempt(bruno.get(), statement);
            EXPECT_TRUE(refusedByRights(o)) << statement << ": " << o.rows << " " << o.message;
            counts("audit", refusedByRights(o));
        }
    }

    // The participant of company 1 whose offer has a log row.
    const std::string participant = scalar(
        admin.get(), "SELECT m.id_cotacao_compra_fornecedor FROM korva_mat.cotacao_compra_material_log l"
                     "  JOIN korva_mat.cotacao_compra_material m USING (id_cotacao_compra_material)"
                     " WHERE m.codigo_empresa = 1 LIMIT 1");
    const std::string removal =
        "DELETE FROM korva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra_fornecedor = " + participant;
    const Outcome byBruno = attempt(bruno.get(), removal);
    EXPECT_TRUE(refusedByRights(byBruno)) << byBruno.rows << " " << byBruno.message;
    counts("audit", refusedByRights(byBruno));
    // Who may delete in the program removes it, its offers and their log.
    Conn ana = connectAs("ana_souza");
    EXPECT_EQ(attempt(ana.get(), removal).rows, 1);
}

// The audit log: a buyer reads his own rows of his companies; the rows of
// the other users are for the auditors.
TEST_F(CompanyRows, TheAuditLogShowsABuyerHisOwnRowsOfHisCompanies)
{
    const std::string whoseRows = "SELECT coalesce(string_agg(DISTINCT usuario || '@' || codigo_empresa, ','"
                                  " ORDER BY usuario || '@' || codigo_empresa), '-') FROM korva.log_korva"
                                  " WHERE form = 'F_Teste'";
    Conn bruno = connectAs("bruno_lima");
    const std::string own = scalar(bruno.get(), whoseRows);
    EXPECT_EQ(own, "bruno_lima@1");
    counts("audit", own == "bruno_lima@1");
    must(admin.get(), "GRANT korva_auditor TO bruno_lima");
    Conn auditor = connectAs("bruno_lima");
    const std::string audited = scalar(auditor.get(), whoseRows);
    must(admin.get(), "REVOKE korva_auditor FROM bruno_lima");
    EXPECT_EQ(audited, "ana_souza@1,bruno_lima@1");
    // A row he writes carries the company his session works in.
    EXPECT_EQ(attempt(bruno.get(), "INSERT INTO korva.log_korva (usuario, form, action, codigo_empresa)"
                                   " VALUES ('ana_souza', 'F_Teste2', 'UPDATE', 2) RETURNING usuario || '@' || codigo_empresa")
                  .value,
              "bruno_lima@1");
}

} // namespace
