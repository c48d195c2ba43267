-- Rights of the application users (members of korva_user).
--   * every schema: usage;
--   * business tables and views: read and write, within what row-level
--     security lets each user see (580_row_security.sql);
--   * installation and company settings: read only;
--   * sequences: next value;
--   * routines: execute;
--   * logs (the audit log, the quotation's change logs, the material block
--     history, the approval workflow's answers) accept new rows only;
--   * central schema: the configuration and the constraint sentences are
--     read-only, the per-session lists
--     are reached through their views only, and the rights tables are not
--     reachable at all (the session routines read them through views that
--     show each user his own rows).
-- Objects created later by the schema owner get the same rights.
SET client_min_messages = warning;
RESET ROLE;

DO $$
DECLARE
  v_schema text;
BEGIN
  FOREACH v_schema IN ARRAY ARRAY['korva', 'korva_mat', 'korva_fis', 'korva_fin', 'korva_ger',
                                  'korva_rh', 'korva_ven', 'korva_man',
                                  'pkg_korva', 'pkg_erro', 'pkg_cotacao_compra',
                                  'pkg_cotacao_compra_material', 'pkg_cotacao_compra_fornecedor',
                                  'pkg_solicitacao_compra', 'pkg_ordem_compra', 'pkg_financeiro',
                                  'pkg_titulo_pagar', 'pkg_conta_contabil',
                                  'pkg_inconsistencia_contabil']
  LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO korva_user', v_schema);
    EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO korva_user', v_schema);
    EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO korva_user', v_schema);
    EXECUTE format('ALTER DEFAULT PRIVILEGES FOR ROLE korva IN SCHEMA %I '
                   'GRANT USAGE, SELECT ON SEQUENCES TO korva_user', v_schema);
    EXECUTE format('ALTER DEFAULT PRIVILEGES FOR ROLE korva IN SCHEMA %I '
                   'GRANT EXECUTE ON FUNCTIONS TO korva_user', v_schema);
    IF v_schema LIKE 'korva\_%' THEN
      EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO korva_user', v_schema);
      EXECUTE format('ALTER DEFAULT PRIVILEGES FOR ROLE korva IN SCHEMA %I '
                     'GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO korva_user', v_schema);
    END IF;
  END LOOP;
END
$$;

-- Installation and company settings (the web link addresses among them) are
-- the installation's to change, as the schema owner; buyers read them.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE
    ON korva_mat.parametro_materiais, korva_mat.parametro_cotacao_participante,
       korva_fin.parametros, korva_fis.empresa, korva_fis.filial
  FROM korva_user;

-- Logs only grow (585_audit_trail.sql): new rows through the windows, the
-- routines and the triggers; none is changed or deleted by a buyer.
REVOKE UPDATE, DELETE, TRUNCATE
    ON korva_mat.cotacao_compra_material_log, korva_mat.hist_alt_cotacao_compra,
       korva_mat.historico_bloqueio_material, korva_ger.historico_workflow
  FROM korva_user;

-- Scratch lists of the accounting check: only through the per-session view.
REVOKE ALL ON korva_fis.inconsistencia_contabilizacao_base FROM korva_user;

-- Central schema, object by object.
GRANT SELECT                         ON korva.config_korva         TO korva_user;
GRANT SELECT, INSERT                 ON korva.log_korva            TO korva_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON korva.korva_session        TO korva_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON korva.clausula_in          TO korva_user;
GRANT SELECT                         ON korva.programa             TO korva_user;
GRANT SELECT                         ON korva.v_empresa_usuario    TO korva_user;
GRANT SELECT                         ON korva.v_direito_programa_usuario TO korva_user;
GRANT SELECT                         ON korva.empresas_permitidas  TO korva_user;
GRANT SELECT                         ON korva.mensagem_restricao   TO korva_user;
GRANT SELECT                         ON korva.processo_notificacao TO korva_user;
GRANT SELECT                         ON korva.auto_texto           TO korva_user;
GRANT SELECT, INSERT, UPDATE         ON korva.notificacao          TO korva_user;
GRANT SELECT, INSERT                 ON korva.notificacao_anexo    TO korva_user;
REVOKE ALL ON korva.korva_session_base, korva.clausula_in_base, korva.sessao_estado,
              korva.usuario_empresa, korva.direito_programa FROM korva_user;

GRANT SELECT, UPDATE ON public.dual      TO korva_user;
GRANT SELECT         ON public.all_users TO korva_user;
