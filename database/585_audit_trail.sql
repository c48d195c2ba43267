-- The audit trail, whatever client a buyer uses:
--
--   * Authors and moments. Every column that says who did something to a
--     row (created it, approved it, wrote it off, justified a quantity,
--     redirected it, closed a batch, identified a credit) and when, is
--     stamped by the server with the login and its clock (korva.tg_autoria,
--     100_korva.sql); the routines that run as the schema owner are the
--     only writers that may name someone else.
--   * Logs. The change logs of the quotation, the audit log, the material
--     block history and the approval workflow's answers only grow: the
--     application users may not change or delete their rows (590_grants.sql),
--     and neither may a routine or a cascade that acts for them. A
--     quotation's logs go with the quotation, by cascade, when the login may
--     delete in the purchasing program (7131); nothing else deletes them.
SET client_min_messages = warning;
SET ROLE korva;

-- Whether the login of the session may do an action in a program: the same
-- rule as korva.direito_usuario (his own row first, else forbidden only when
-- every group row forbids it, no row forbids nothing), for the login rather
-- than the role a routine or a cascade runs as. The schema owner's sessions
-- may do everything.
CREATE OR REPLACE FUNCTION korva.login_pode(p_programa numeric, p_acao text)
  RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
  SELECT pg_catalog.pg_has_role(session_user, 'korva', 'MEMBER')
      OR coalesce((SELECT CASE p_acao WHEN 'INSERT' THEN dp.no_insert
                                      WHEN 'UPDATE' THEN dp.no_update
                                      WHEN 'DELETE' THEN dp.no_delete END
                     FROM korva.direito_programa dp
                    WHERE dp.codigo_programa = p_programa
                      AND (dp.usuario = session_user
                           OR dp.usuario IN (SELECT r.rolname FROM pg_catalog.pg_roles r
                                              WHERE NOT r.rolcanlogin
                                                AND pg_catalog.pg_has_role(session_user, r.oid, 'MEMBER')))
                    ORDER BY (dp.usuario = session_user) DESC,
                             CASE p_acao WHEN 'INSERT' THEN dp.no_insert
                                         WHEN 'UPDATE' THEN dp.no_update
                                         WHEN 'DELETE' THEN dp.no_delete END
                    LIMIT 1), 0) = 0
$$;

-- A log row is never changed; it is deleted only with what it logs, by a
-- login that may delete in the program named by the trigger's argument (none:
-- only the schema owner's own sessions). Runs for each row, so a cascade
-- that finds no log row costs nothing and refuses nothing.
CREATE OR REPLACE FUNCTION korva.tg_log_somente_inclusao()
  RETURNS trigger
  LANGUAGE plpgsql
AS $$
BEGIN
  IF pg_catalog.pg_has_role(session_user, 'korva', 'MEMBER') THEN
    RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  IF TG_OP = 'DELETE' AND TG_NARGS > 0 AND korva.login_pode(TG_ARGV[0]::numeric, 'DELETE') THEN
    RETURN OLD;
  END IF;
  RAISE EXCEPTION 'Usuário % sem permissão para % registros de % (registro de auditoria).',
                  session_user, CASE TG_OP WHEN 'DELETE' THEN 'excluir' ELSE 'alterar' END, TG_TABLE_NAME
    USING ERRCODE = 'insufficient_privilege';
END
$$;

DO $$
DECLARE
  t            record;
  v_colunas    text;  -- the pair's columns
  v_argumentos text;  -- the trigger's arguments
  v_mudou      text;  -- the update changed one of them to a value
  v_coluna     text;
BEGIN
  -- The logs, and the program whose delete right lets their rows go with
  -- what they log.
  FOR t IN SELECT * FROM (VALUES
      ('korva.log_korva', NULL),
      ('korva_mat.cotacao_compra_material_log', '7131'),
      ('korva_mat.hist_alt_cotacao_compra', '7131'),
      ('korva_mat.historico_bloqueio_material', NULL),
      ('korva_ger.historico_workflow', NULL)
    ) AS x(tabela, programa)
  LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS tg_log_somente_inclusao ON %s', t.tabela);
    EXECUTE format('CREATE TRIGGER tg_log_somente_inclusao BEFORE UPDATE OR DELETE ON %s '
                   'FOR EACH ROW EXECUTE FUNCTION korva.tg_log_somente_inclusao(%s)',
                   t.tabela, coalesce(quote_literal(t.programa), ''));
  END LOOP;

  -- Author and moment columns, one trigger per pair (the logs of the
  -- quotation and the audit log have theirs where they are created).
  FOR t IN SELECT * FROM (VALUES
      ('korva.notificacao', 'criacao', 'usuario_criacao', 'data_criacao'),
      ('korva_fin.credito_pagar', 'identificacao', 'usuario_identificacao', 'data_identificacao'),
      ('korva_ger.historico_workflow', 'resposta', 'usuario', 'data'),
      ('korva_mat.historico_bloqueio_material', 'bloqueio', 'usuario', 'data'),
      ('korva_mat.aprovacao_ordem_compra', 'aprovacao', 'usuario', 'data'),
      ('korva_mat.ordem_compra', 'criacao', 'usuario_criacao', NULL),
      ('korva_mat.ordem_compra', 'aprovacao', '', 'data_aprovado'),
      ('korva_mat.processo_compra', 'comprador', 'codigo_usuario', NULL),
      ('korva_mat.cotacao_compra_material', 'justificativa', 'usuario_justificativa_qtd', 'data_justificativa_qtd'),
      ('korva_mat.solicitacao_compra', 'solicitante', 'codigo_usuario', NULL),
      ('korva_mat.solicitacao_compra', 'aprovacao', 'autorizante', 'data_aprovacao'),
      ('korva_mat.solicitacao_compra', 'baixa', 'usuario_baixa', 'data_baixa'),
      ('korva_mat.solicitacao_compra', 'redirecionamento', 'usuario_redirecionamento', 'data_redirecionamento'),
      ('korva_mat.solicitacao_compra_anexos', 'anexo', 'usuario', 'data'),
      ('korva_mat.solicitacao_lote', 'fechamento', 'usuario_fechamento', 'data_fechamento')
    ) AS x(tabela, nome, usuario, momento)
  LOOP
    -- On an update, the trigger runs only when the statement changed one of
    -- the pair to a value (a save that rewrites them as they were costs
    -- nothing here).
    v_colunas := concat_ws(', ', quote_ident(nullif(t.usuario, '')), quote_ident(t.momento));
    v_argumentos := concat_ws(', ', quote_literal(t.usuario), quote_literal(t.momento));
    v_mudou := NULL;
    FOREACH v_coluna IN ARRAY array_remove(ARRAY[nullif(t.usuario, ''), t.momento], NULL) LOOP
      v_mudou := concat_ws(' OR ', v_mudou,
                           format('(NEW.%1$I IS DISTINCT FROM OLD.%1$I AND NEW.%1$I IS NOT NULL)', v_coluna));
    END LOOP;
    EXECUTE format('DROP TRIGGER IF EXISTS %I ON %s', 'tg_autoria_' || t.nome, t.tabela);
    EXECUTE format('CREATE TRIGGER %I BEFORE INSERT ON %s FOR EACH ROW EXECUTE FUNCTION korva.tg_autoria(%s)',
                   'tg_autoria_' || t.nome, t.tabela, v_argumentos);
    EXECUTE format('DROP TRIGGER IF EXISTS %I ON %s', 'tg_autoria_' || t.nome || '_alteracao', t.tabela);
    EXECUTE format('CREATE TRIGGER %I BEFORE UPDATE OF %s ON %s FOR EACH ROW WHEN (%s) '
                   'EXECUTE FUNCTION korva.tg_autoria(%s)',
                   'tg_autoria_' || t.nome || '_alteracao', v_colunas, t.tabela, v_mudou, v_argumentos);
  END LOOP;
END
$$;

RESET ROLE;
