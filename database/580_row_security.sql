-- What the server enforces for application users, whatever client they use:
--
--   * Company rows. A table that carries a company shows and accepts only rows
--     of the companies the user may see (korva.empresas_do_usuario, worked
--     out once per statement); the rows of a purchase process, a purchase
--     order, a request, a title, a contract, a warehouse, an invoice, an
--     approval level, a queued e-mail follow their parent. Every table of
--     the module's schemas is one of these, or a register shared by the
--     group's companies (companies, employees, cost objects, delivery places,
--     materials, suppliers ...), visible to all: a process of one company
--     may deliver at a place of another, an employee or a cost object is
--     named across companies (tests/database/test_company_rows.cpp holds the
--     list and tries every table). A row bound to another (an order to its
--     process, a request to its process, a receipt line to its order) is
--     bound within one company.
--   * Program rights. The tables a program maintains accept an insert, an
--     update or a delete only when the user's rights in that program allow
--     it (korva.direito_programa): the purchasing program (7131) governs the
--     purchase processes and their quotations, the payment-terms program
--     (7408) the payment terms. Changing the rows that belong to a process or
--     a term (participants, item rows, instalments) is changing it.
--
-- The schema owner is not subject to either, so routines that run as the
-- owner (the facts of the list, the cascades of foreign keys) see every row.
SET client_min_messages = warning;

-- Under row-level security a user's own condition may use an index only when
-- its comparison reveals nothing but its result; otherwise every lookup by a
-- key (all keys here are numbers) reads the whole table. Comparing two
-- numbers raises no error and has no other effect, so this database treats
-- those comparisons as such (a change the cluster's superuser makes, in this
-- database only).
RESET ROLE;
ALTER FUNCTION pg_catalog.numeric_eq(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_ne(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_lt(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_le(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_gt(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_ge(numeric, numeric) LEAKPROOF;
ALTER FUNCTION pg_catalog.numeric_cmp(numeric, numeric) LEAKPROOF;
SET ROLE korva;

-- A delete that the user's rights forbid fails as a whole, with the program
-- named, instead of deleting nothing. The trigger's arguments are the program
-- and the right the delete needs.
CREATE OR REPLACE FUNCTION korva.tg_direito_programa()
  RETURNS trigger
  LANGUAGE plpgsql
AS $$
BEGIN
  IF NOT korva.acao_permitida(TG_ARGV[0]::numeric, TG_ARGV[1]) THEN
    RAISE EXCEPTION 'Usuário % sem permissão para % registros de % (programa %).',
                    current_user, CASE TG_ARGV[1] WHEN 'DELETE' THEN 'excluir' ELSE 'alterar' END,
                    TG_TABLE_NAME, TG_ARGV[0]
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  RETURN NULL;
END
$$;

-- The quotation, its participants and their offers carry their process's
-- company (see korva_mat.cotacao_compra): it is their parent's, whatever the
-- client sends, read as the schema owner so that a row placed under another
-- company's parent carries that company and the policy then refuses it.
-- Filled in on insert, and on an update that moves the row to another
-- parent or writes the company itself (a change of a process's company
-- arrives that way, through the foreign keys' ON UPDATE CASCADE); an update
-- of anything else, such as a price, costs nothing here. The argument is
-- the foreign key to the parent, named when the parent does not exist.
CREATE OR REPLACE FUNCTION korva_mat.tg_empresa_do_pai()
  RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_empresa numeric;
  v_pai     text;   -- the parent's table, its key's columns and the values sought
  v_colunas text;
  v_valores text;
BEGIN
  IF TG_TABLE_NAME = 'cotacao_compra' THEN
    SELECT p.codigo_empresa INTO v_empresa FROM korva_mat.processo_compra p
     WHERE p.ano_processo = NEW.ano_processo AND p.numero_processo = NEW.numero_processo;
    v_pai := 'processo_compra';
    v_colunas := 'ano_processo, numero_processo';
    v_valores := NEW.ano_processo || ', ' || NEW.numero_processo;
  ELSIF TG_TABLE_NAME = 'cotacao_compra_fornecedor' THEN
    SELECT c.codigo_empresa INTO v_empresa FROM korva_mat.cotacao_compra c
     WHERE c.id_cotacao_compra = NEW.id_cotacao_compra;
    v_pai := 'cotacao_compra';
    v_colunas := 'id_cotacao_compra';
    v_valores := NEW.id_cotacao_compra::text;
  ELSE
    SELECT f.codigo_empresa INTO v_empresa FROM korva_mat.cotacao_compra_fornecedor f
     WHERE f.id_cotacao_compra_fornecedor = NEW.id_cotacao_compra_fornecedor;
    v_pai := 'cotacao_compra_fornecedor';
    v_colunas := 'id_cotacao_compra_fornecedor';
    v_valores := NEW.id_cotacao_compra_fornecedor::text;
  END IF;
  -- A missing parent is the foreign key's refusal, with the usual key line;
  -- a key left empty is refused by its own column.
  IF v_empresa IS NULL AND v_valores IS NOT NULL THEN
    RAISE EXCEPTION 'insert or update on table "%" violates foreign key constraint "%"', TG_TABLE_NAME, TG_ARGV[0]
      USING ERRCODE = 'foreign_key_violation', SCHEMA = TG_TABLE_SCHEMA, TABLE = TG_TABLE_NAME,
            CONSTRAINT = TG_ARGV[0],
            DETAIL = format('Key (%s)=(%s) is not present in table "%s".', v_colunas, v_valores, v_pai);
  END IF;
  NEW.codigo_empresa := v_empresa;
  RETURN NEW;
END
$$;

DROP TRIGGER IF EXISTS tg_empresa_do_pai ON korva_mat.cotacao_compra;
CREATE TRIGGER tg_empresa_do_pai
  BEFORE INSERT OR UPDATE OF ano_processo, numero_processo, codigo_empresa ON korva_mat.cotacao_compra
  FOR EACH ROW EXECUTE FUNCTION korva_mat.tg_empresa_do_pai('fk_cotacao_compra_processo');
DROP TRIGGER IF EXISTS tg_empresa_do_pai ON korva_mat.cotacao_compra_fornecedor;
CREATE TRIGGER tg_empresa_do_pai
  BEFORE INSERT OR UPDATE OF id_cotacao_compra, codigo_empresa ON korva_mat.cotacao_compra_fornecedor
  FOR EACH ROW EXECUTE FUNCTION korva_mat.tg_empresa_do_pai('fk_cotacao_compra_fornecedor_cotacao');
DROP TRIGGER IF EXISTS tg_empresa_do_pai ON korva_mat.cotacao_compra_material;
CREATE TRIGGER tg_empresa_do_pai
  BEFORE INSERT OR UPDATE OF id_cotacao_compra_fornecedor, codigo_empresa ON korva_mat.cotacao_compra_material
  FOR EACH ROW EXECUTE FUNCTION korva_mat.tg_empresa_do_pai('fk_cotacao_compra_material_fornecedor');

-- Whether the login of the session may see a company, for the routines that
-- run as the schema owner (where current_user is the owner): the login is
-- who acts. The owner's own sessions and the cluster's superusers see every
-- company. Application users cannot call it themselves (it reads a rights
-- table they may not read); plain SQL, so the lookups take it into their
-- own plans.
CREATE OR REPLACE FUNCTION korva.login_ve_empresa(p_codigo_empresa numeric)
  RETURNS boolean
  LANGUAGE sql STABLE
AS $$
  SELECT pg_catalog.pg_has_role(session_user, 'korva', 'MEMBER')
      OR EXISTS (SELECT 1 FROM korva.usuario_empresa ue
                  WHERE ue.codigo_empresa = p_codigo_empresa
                    AND (ue.usuario = session_user
                         OR ue.usuario IN (SELECT r.rolname FROM pg_catalog.pg_roles r
                                            WHERE NOT r.rolcanlogin
                                              AND pg_catalog.pg_has_role(session_user, r.oid, 'MEMBER'))))
$$;

-- The company of the parent of a row that carries none, looked up as the
-- schema owner: one cached lookup by key per row, instead of the parents'
-- own policies nested into every statement on the children (which made a
-- one-row price update cost several times its work to plan). A key of a
-- company the login may not see answers null, as a key that does not exist:
-- called directly, a lookup tells nothing of another company's rows, and a
-- policy that compares with it refuses the row.
CREATE OR REPLACE FUNCTION korva_mat.empresa_do_processo(p_ano_processo numeric, p_numero_processo numeric)
  RETURNS numeric
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  RETURN (SELECT p.codigo_empresa FROM korva_mat.processo_compra p
           WHERE p.ano_processo = p_ano_processo AND p.numero_processo = p_numero_processo
             AND korva.login_ve_empresa(p.codigo_empresa));
END
$$;

CREATE OR REPLACE FUNCTION korva_mat.empresa_da_cotacao(p_id_cotacao_compra numeric)
  RETURNS numeric
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  RETURN (SELECT c.codigo_empresa FROM korva_mat.cotacao_compra c
           WHERE c.id_cotacao_compra = p_id_cotacao_compra
             AND korva.login_ve_empresa(c.codigo_empresa));
END
$$;

CREATE OR REPLACE FUNCTION korva_mat.empresa_do_participante(p_id_cotacao_compra_fornecedor numeric)
  RETURNS numeric
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  RETURN (SELECT f.codigo_empresa FROM korva_mat.cotacao_compra_fornecedor f
           WHERE f.id_cotacao_compra_fornecedor = p_id_cotacao_compra_fornecedor
             AND korva.login_ve_empresa(f.codigo_empresa));
END
$$;

CREATE OR REPLACE FUNCTION korva_mat.empresa_do_item_cotacao(p_id_cotacao_compra_material numeric)
  RETURNS numeric
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  RETURN (SELECT m.codigo_empresa FROM korva_mat.cotacao_compra_material m
           WHERE m.id_cotacao_compra_material = p_id_cotacao_compra_material
             AND korva.login_ve_empresa(m.codigo_empresa));
END
$$;

CREATE OR REPLACE FUNCTION korva_mat.empresa_da_ordem(p_ano_ordem_compra numeric, p_numero_ordem_compra numeric)
  RETURNS numeric
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  RETURN (SELECT o.codigo_empresa FROM korva_mat.ordem_compra o
           WHERE o.ano_ordem_compra = p_ano_ordem_compra AND o.numero_ordem_compra = p_numero_ordem_compra
             AND korva.login_ve_empresa(o.codigo_empresa));
END
$$;

CREATE OR REPLACE FUNCTION korva_mat.empresa_da_solicitacao(p_ano_solicitacao numeric, p_numero_solicitacao numeric)
  RETURNS numeric
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  RETURN (SELECT s.codigo_empresa FROM korva_mat.solicitacao_compra s
           WHERE s.ano_solicitacao = p_ano_solicitacao AND s.numero_solicitacao = p_numero_solicitacao
             AND korva.login_ve_empresa(s.codigo_empresa));
END
$$;

-- A title belongs to the company that owes it and to the one that settles it.
CREATE OR REPLACE FUNCTION korva_fin.empresas_do_titulo(p_sequencial_titulo_pagar numeric)
  RETURNS numeric[]
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  RETURN (SELECT ARRAY[t.codigo_empresa, t.codigo_empresa_local] FROM korva_fin.titulo_pagar t
           WHERE t.sequencial_titulo_pagar = p_sequencial_titulo_pagar
             AND (korva.login_ve_empresa(t.codigo_empresa) OR korva.login_ve_empresa(t.codigo_empresa_local)));
END
$$;

DO $$
DECLARE
  v_empresa constant text := '(SELECT korva.empresas_do_usuario())::numeric[]';
  t record;
BEGIN
  -- Which rows of each table the user sees and writes.
  FOR t IN SELECT x.tabela, replace(x.condicao, '$empresas', v_empresa) AS condicao FROM (VALUES
      -- tables that carry a company
      ('korva_mat.processo_compra', 'codigo_empresa = ANY ($empresas)'),
      ('korva_mat.ordem_compra', 'codigo_empresa = ANY ($empresas)'),
      ('korva_mat.solicitacao_compra', 'codigo_empresa = ANY ($empresas)'),
      ('korva_mat.solicitacao_lote', 'codigo_empresa = ANY ($empresas)'),
      ('korva_mat.nota_entrada', 'codigo_empresa = ANY ($empresas)'),
      ('korva_mat.nota_saida', 'codigo_empresa = ANY ($empresas)'),
      ('korva_mat.contrato_fornecedor', 'codigo_empresa = ANY ($empresas)'),
      ('korva_mat.parametro_materiais', 'codigo_empresa = ANY ($empresas)'),
      ('korva_mat.condicoes_compra', 'codigo_empresa = ANY ($empresas)'),
      ('korva_mat.alcada', 'codigo_empresa = ANY ($empresas)'),
      ('korva_mat.alcada_especial', 'codigo_empresa = ANY ($empresas)'),
      ('korva_mat.almoxarifado', 'codigo_empresa = ANY ($empresas)'),
      ('korva_mat.grupo_conta_contabil', 'codigo_empresa = ANY ($empresas)'),
      ('korva_fin.parametros', 'codigo_empresa = ANY ($empresas)'),
      ('korva_fin.titulo_pagar', 'codigo_empresa = ANY ($empresas) OR codigo_empresa_local = ANY ($empresas)'),
      ('korva_man.ordem_servico', 'codigo_empresa = ANY ($empresas)'),
      ('korva_ger.alcada_wf', 'codigo_empresa = ANY ($empresas)'),
      ('korva.notificacao', 'codigo_empresa IS NULL OR codigo_empresa = ANY ($empresas)'),
      -- accounts of a company serve its branches too
      ('korva_fis.conta_contabil',
       'codigo_empresa = ANY ($empresas) OR EXISTS (SELECT 1 FROM korva_fis.filial f '
       'WHERE f.codigo_empresa = conta_contabil.codigo_empresa AND f.codigo_empresa_filial = ANY ($empresas))'),
      -- rows that belong to one of the above and carry its company
      ('korva_mat.cotacao_compra', 'codigo_empresa = ANY ($empresas)'),
      ('korva_mat.cotacao_compra_fornecedor', 'codigo_empresa = ANY ($empresas)'),
      ('korva_mat.cotacao_compra_material', 'codigo_empresa = ANY ($empresas)'),
      -- rows that belong to one of the above, through their parent's key
      ('korva_mat.pagamento_compra',
       'korva_mat.empresa_do_processo(ano_processo, numero_processo) = ANY ($empresas)'),
      ('korva_mat.hist_alt_cotacao_compra', 'korva_mat.empresa_da_cotacao(id_cotacao_compra) = ANY ($empresas)'),
      ('korva_mat.cotacao_compra_forma_pagar',
       'korva_mat.empresa_do_participante(id_cotacao_compra_fornecedor) = ANY ($empresas)'),
      ('korva_mat.cotacao_compra_material_log',
       'korva_mat.empresa_do_item_cotacao(id_cotacao_compra_material) = ANY ($empresas)'),
      ('korva_mat.item_compra', 'korva_mat.empresa_da_ordem(ano_ordem_compra, numero_ordem_compra) = ANY ($empresas)'),
      ('korva_mat.ordem_compra_entregue',
       'korva_mat.empresa_da_ordem(ano_ordem_compra, numero_ordem_compra) = ANY ($empresas)'),
      ('korva_mat.aprovacao_ordem_compra',
       'korva_mat.empresa_da_ordem(ano_ordem_compra, numero_ordem_compra) = ANY ($empresas)'),
      ('korva_mat.solicitacao_compra_anexos',
       'korva_mat.empresa_da_solicitacao(ano_solicitacao, numero_solicitacao) = ANY ($empresas)'),
      ('korva_fin.pagamento_fatura', 'korva_fin.empresas_do_titulo(sequencial_titulo_pagar) && $empresas'),
      -- rows read and written seldom, through their parent's own policy
      ('korva.notificacao_anexo',
       'EXISTS (SELECT 1 FROM korva.notificacao n WHERE n.id_notificacao = notificacao_anexo.id_notificacao)'),
      ('korva_mat.parametro_cotacao_participante',
       'EXISTS (SELECT 1 FROM korva_mat.parametro_materiais p'
       ' WHERE p.id_parametro_materiais = parametro_cotacao_participante.id_parametro_materiais)'),
      ('korva_mat.contrato_fornecedor_item',
       'EXISTS (SELECT 1 FROM korva_mat.contrato_fornecedor c'
       ' WHERE c.id_contrato_fornecedor = contrato_fornecedor_item.id_contrato_fornecedor)'),
      ('korva_mat.endereco_almoxarifado',
       'EXISTS (SELECT 1 FROM korva_mat.almoxarifado a'
       ' WHERE a.codigo_almoxarifado = endereco_almoxarifado.codigo_almoxarifado)'),
      ('korva_mat.estoque',
       'EXISTS (SELECT 1 FROM korva_mat.almoxarifado a WHERE a.codigo_almoxarifado = estoque.codigo_almoxarifado)'),
      ('korva_mat.saldo_estoque',
       'EXISTS (SELECT 1 FROM korva_mat.almoxarifado a WHERE a.codigo_almoxarifado = saldo_estoque.codigo_almoxarifado)'),
      -- a receipt line belongs to its invoice, and receives an order of the
      -- invoice's company only
      ('korva_mat.item_entrada',
       'EXISTS (SELECT 1 FROM korva_mat.nota_entrada n WHERE n.sequencial_nota_entrada = item_entrada.sequencial_nota_entrada'
       ' AND (item_entrada.ano_ordem_compra IS NULL AND item_entrada.numero_ordem_compra IS NULL'
       '      OR EXISTS (SELECT 1 FROM korva_mat.ordem_compra o'
       '                  WHERE o.ano_ordem_compra = item_entrada.ano_ordem_compra'
       '                    AND o.numero_ordem_compra = item_entrada.numero_ordem_compra'
       '                    AND o.codigo_empresa = n.codigo_empresa)))'),
      -- a return joins an outgoing and (when named) an incoming invoice of
      -- one company; a supplier credit follows its return, a credit that
      -- came from no return belongs to no company
      ('korva_mat.nota_devolucao',
       'EXISTS (SELECT 1 FROM korva_mat.nota_saida s WHERE s.sequencial_nota_saida = nota_devolucao.sequencial_nota_saida'
       ' AND (nota_devolucao.sequencial_nota_entrada IS NULL'
       '      OR EXISTS (SELECT 1 FROM korva_mat.nota_entrada n'
       '                  WHERE n.sequencial_nota_entrada = nota_devolucao.sequencial_nota_entrada'
       '                    AND n.codigo_empresa = s.codigo_empresa)))'),
      ('korva_fin.credito_pagar',
       'id_nota_devolucao IS NULL OR EXISTS (SELECT 1 FROM korva_mat.nota_devolucao d'
       ' WHERE d.id_nota_devolucao = credito_pagar.id_nota_devolucao)'),
      ('korva_fin.credito_pagar_identificado',
       'EXISTS (SELECT 1 FROM korva_fin.credito_pagar c WHERE c.id_credito_pagar = credito_pagar_identificado.id_credito_pagar)'
       ' AND EXISTS (SELECT 1 FROM korva_fin.pagamento_fatura f'
       ' WHERE f.id_pagamento_fatura = credito_pagar_identificado.id_pagamento_fatura)'),
      ('korva_fis.conta_contabil_objeto_custo',
       'EXISTS (SELECT 1 FROM korva_fis.conta_contabil c'
       ' WHERE c.codigo_conta_contabil = conta_contabil_objeto_custo.codigo_conta_contabil)'),
      ('korva_ger.alcada_wf_grupo',
       'EXISTS (SELECT 1 FROM korva_ger.alcada_wf a WHERE a.id_alcada_wf = alcada_wf_grupo.id_alcada_wf)'),
      ('korva_ger.alcada_wf_custo',
       'EXISTS (SELECT 1 FROM korva_ger.alcada_wf a WHERE a.id_alcada_wf = alcada_wf_custo.id_alcada_wf)'),
      ('korva_ger.alcada_wf_grupo_valor',
       'EXISTS (SELECT 1 FROM korva_ger.alcada_wf_grupo g WHERE g.id_alcada_wf_grupo = alcada_wf_grupo_valor.id_alcada_wf_grupo)'),
      ('korva_ger.alcada_wf_custo_valor',
       'EXISTS (SELECT 1 FROM korva_ger.alcada_wf_custo c WHERE c.id_alcada_wf_custo = alcada_wf_custo_valor.id_alcada_wf_custo)'),
      -- the approval workflow's answers about a purchase order (table 2)
      ('korva_ger.historico_workflow',
       'id_tabela_base = 2 AND EXISTS (SELECT 1 FROM korva_mat.ordem_compra o'
       ' WHERE o.sequencial_ordem_compra = historico_workflow.chave)'),
      -- the audit log: rows of the user's companies, his own unless he
      -- audits the others (korva_auditor)
      ('korva.log_korva',
       'codigo_empresa = ANY ($empresas)'
       ' AND (usuario = current_user OR pg_catalog.pg_has_role(''korva_auditor'', ''MEMBER''))'),
      -- tables governed only by program rights
      ('korva_mat.condicao_pagamento_compra', 'true'),
      ('korva_mat.condicao_pagamento_compra_item', 'true')
    ) AS x(tabela, condicao)
  LOOP
    EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', t.tabela);
    EXECUTE format('DROP POLICY IF EXISTS empresa ON %s', t.tabela);
    EXECUTE format('CREATE POLICY empresa ON %s USING (%s)', t.tabela, t.condicao);
  END LOOP;

  -- The right each kind of statement needs, by program.
  FOR t IN SELECT * FROM (VALUES
      ('korva_mat.processo_compra', 7131, 'INSERT', 'UPDATE', 'DELETE'),
      ('korva_mat.cotacao_compra', 7131, 'INSERT', 'UPDATE', 'DELETE'),
      ('korva_mat.cotacao_compra_fornecedor', 7131, 'UPDATE', 'UPDATE', 'UPDATE'),
      ('korva_mat.cotacao_compra_material', 7131, 'UPDATE', 'UPDATE', 'UPDATE'),
      ('korva_mat.cotacao_compra_forma_pagar', 7131, 'UPDATE', 'UPDATE', 'UPDATE'),
      ('korva_mat.hist_alt_cotacao_compra', 7131, 'UPDATE', 'UPDATE', 'UPDATE'),
      ('korva_mat.condicao_pagamento_compra', 7408, 'INSERT', 'UPDATE', 'DELETE'),
      ('korva_mat.condicao_pagamento_compra_item', 7408, 'UPDATE', 'UPDATE', 'UPDATE')
    ) AS x(tabela, programa, inclusao, alteracao, exclusao)
  LOOP
    EXECUTE format('DROP POLICY IF EXISTS direito_inclusao ON %s', t.tabela);
    EXECUTE format('CREATE POLICY direito_inclusao ON %s AS RESTRICTIVE FOR INSERT '
                   'WITH CHECK ((SELECT korva.acao_permitida(%s, %L)))', t.tabela, t.programa, t.inclusao);
    EXECUTE format('DROP POLICY IF EXISTS direito_alteracao ON %s', t.tabela);
    EXECUTE format('CREATE POLICY direito_alteracao ON %s AS RESTRICTIVE FOR UPDATE '
                   'WITH CHECK ((SELECT korva.acao_permitida(%s, %L)))', t.tabela, t.programa, t.alteracao);
    EXECUTE format('DROP TRIGGER IF EXISTS tg_direito_exclusao ON %s', t.tabela);
    EXECUTE format('CREATE TRIGGER tg_direito_exclusao BEFORE DELETE ON %s '
                   'FOR EACH STATEMENT EXECUTE FUNCTION korva.tg_direito_programa(%L, %L)',
                   t.tabela, t.programa, t.exclusao);
  END LOOP;
END
$$;

-- A row bound to a row of another table is bound within one company: a
-- purchase order under a process, a request into a process. The lookup
-- answers null for a process the user may not see, so such a binding is
-- refused too. (A receipt line's order is checked by its own policy.)
DO $$
DECLARE
  t record;
  v_acao text;
BEGIN
  FOR t IN SELECT * FROM (VALUES
      ('korva_mat.ordem_compra',
       'ano_processo IS NULL OR korva_mat.empresa_do_processo(ano_processo, numero_processo) = codigo_empresa'),
      ('korva_mat.solicitacao_compra',
       'ano_processo IS NULL OR korva_mat.empresa_do_processo(ano_processo, numero_processo) = codigo_empresa')
    ) AS x(tabela, condicao)
  LOOP
    FOREACH v_acao IN ARRAY ARRAY['INSERT', 'UPDATE'] LOOP
      EXECUTE format('DROP POLICY IF EXISTS %I ON %s', 'vinculo_' || lower(v_acao), t.tabela);
      EXECUTE format('CREATE POLICY %I ON %s AS RESTRICTIVE FOR %s WITH CHECK (%s)',
                     'vinculo_' || lower(v_acao), t.tabela, v_acao, t.condicao);
    END LOOP;
  END LOOP;
END
$$;

-- The mail sender delivers the mail of every company: it sees and marks the
-- whole queue, and the company list it is asked for is simply empty.
DROP POLICY IF EXISTS remetente ON korva.notificacao;
CREATE POLICY remetente ON korva.notificacao TO korva_mailer USING (true) WITH CHECK (true);
GRANT SELECT ON korva.v_empresa_usuario TO korva_mailer;
