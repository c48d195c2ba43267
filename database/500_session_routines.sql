-- Session routines: current company, program rights, company permission,
-- session language settings and the server clock.
--
-- The current company and the current program of each database session are
-- kept in korva.sessao_estado, a table no application role may touch: only
-- the routines below write it, after checking what they are given, and
-- pkg_korva.get_empresa checks again, on every call, that the user may see
-- the company it answers. Settings a client can change itself
-- (set_config) play no part.
SET client_min_messages = warning;
SET ROLE korva;

-- Rows of the rights tables that apply to the current user: his own rows and
-- those of the group roles (roles that cannot log in) he is a member of.
-- The filter runs as the querying user, so each user reads only his rows;
-- application roles may read these views but never the tables behind them.
-- The user's group roles are listed once per reading (every statement on a
-- company table reads the companies), not searched row by row.
CREATE OR REPLACE VIEW korva.v_empresa_usuario WITH (security_barrier) AS
  SELECT ue.codigo_empresa, ue.padrao, (ue.usuario = current_user) AS proprio
    FROM korva.usuario_empresa ue
   WHERE ue.usuario = current_user
      OR ue.usuario = ANY (ARRAY(SELECT r.rolname::text
                                   FROM pg_catalog.pg_roles r
                                  WHERE NOT r.rolcanlogin
                                    AND pg_catalog.pg_has_role(current_user, r.oid, 'MEMBER')));

CREATE OR REPLACE VIEW korva.v_direito_programa_usuario WITH (security_barrier) AS
  SELECT dp.codigo_programa, dp.no_insert, dp.no_update, dp.no_delete,
         (dp.usuario = current_user) AS proprio
    FROM korva.direito_programa dp
   WHERE dp.usuario = current_user
      OR dp.usuario = ANY (ARRAY(SELECT r.rolname::text
                                   FROM pg_catalog.pg_roles r
                                  WHERE NOT r.rolcanlogin
                                    AND pg_catalog.pg_has_role(current_user, r.oid, 'MEMBER')));

-- The companies the current user may see. The schema owner (and the
-- cluster's superusers) see every company. Row-level security of the
-- company tables compares with this list; written as "= ANY ((SELECT
-- korva.empresas_do_usuario())::numeric[])" (a scalar subquery, not a
-- subquery of rows) it is worked out once per statement.
CREATE OR REPLACE FUNCTION korva.empresas_do_usuario()
  RETURNS numeric[]
  LANGUAGE plpgsql STABLE
AS $$
BEGIN
  -- (PL/pgSQL keeps the plans of these reads for the session: a policy asks
  -- this once for every statement.)
  IF pg_catalog.pg_has_role('korva', 'MEMBER') THEN
    RETURN (SELECT coalesce(array_agg(e.codigo_empresa ORDER BY e.codigo_empresa), '{}')
              FROM korva_fis.empresa e);
  END IF;
  -- A company the user has both as himself and through a group comes
  -- twice; "= ANY" does not mind, and sorting them out cost a third of
  -- the call.
  RETURN ARRAY(SELECT v.codigo_empresa FROM korva.v_empresa_usuario v);
END
$$;

-- 1 when the current user may see the company, else 0.
CREATE OR REPLACE FUNCTION korva.permissao_empresa(p_codigo_empresa numeric)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN p_codigo_empresa = ANY (korva.empresas_do_usuario()) THEN 1 ELSE 0 END::numeric
$$;

-- The companies the current user may see.
CREATE OR REPLACE VIEW korva.empresas_permitidas AS
  SELECT e.codigo_empresa, e.razao_social, e.nome_fantasia
    FROM korva_fis.empresa e
   WHERE e.codigo_empresa = ANY ((SELECT korva.empresas_do_usuario())::numeric[]);

-- Right of the current user in a program: 1 = the action ('INSERT',
-- 'UPDATE' or 'DELETE') is forbidden, 0 = allowed. The user's own row wins;
-- otherwise an action is forbidden only when every group row forbids it; no
-- row at all (or no program named) forbids nothing.
CREATE OR REPLACE FUNCTION korva.direito_usuario(p_programa numeric, p_acao text)
  RETURNS numeric
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_proibido numeric;
BEGIN
  SELECT CASE p_acao WHEN 'INSERT' THEN v.no_insert
                     WHEN 'UPDATE' THEN v.no_update
                     WHEN 'DELETE' THEN v.no_delete END
    INTO v_proibido
    FROM korva.v_direito_programa_usuario v
   WHERE v.codigo_programa = p_programa
   ORDER BY v.proprio DESC,
            CASE p_acao WHEN 'INSERT' THEN v.no_insert
                        WHEN 'UPDATE' THEN v.no_update
                        WHEN 'DELETE' THEN v.no_delete END
   LIMIT 1;
  RETURN coalesce(v_proibido, 0);
END
$$;

-- True when the current user may do the action in the program; the
-- row-level security of the tables a program maintains asks this.
CREATE OR REPLACE FUNCTION korva.acao_permitida(p_programa numeric, p_acao text)
  RETURNS boolean
  LANGUAGE sql STABLE
AS $$ SELECT korva.direito_usuario(p_programa, p_acao) = 0 $$;

-- Server date and time without fractions of a second.
CREATE OR REPLACE FUNCTION korva.sysdate()
  RETURNS timestamp without time zone
  LANGUAGE sql STABLE
AS $$ SELECT LOCALTIMESTAMP(0) $$;

-- Session settings every ERP connection starts with: dates typed as
-- day/month/year. The time zone stays the server's own (an installation
-- setting): workstations compare their clocks with it. Also clears scratch
-- rows left by sessions that ended without cleaning up.
CREATE OR REPLACE FUNCTION korva.set_nls_parameters()
  RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
  PERFORM set_config('datestyle', 'ISO, DMY', false);
  PERFORM set_config('intervalstyle', 'postgres', false);
  PERFORM korva.limpa_sessoes_encerradas();
END
$$;

-- ---------------------------------------------------------------------------
-- State of each session: its current company and program.
-- ---------------------------------------------------------------------------
-- The state of the current session (no row before anything was set).
CREATE OR REPLACE FUNCTION korva.estado_sessao(OUT codigo_empresa numeric, OUT codigo_programa numeric)
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
  SELECT s.codigo_empresa, s.codigo_programa
    FROM korva.sessao_estado s
   WHERE s.pid = pg_catalog.pg_backend_pid() AND s.inicio_sessao = korva.inicio_sessao()
$$;

-- Records the current company of the session. Only for companies that
-- exist; whether the user may see it is checked by pkg_korva.set_empresa
-- before, and by pkg_korva.get_empresa on every read.
CREATE OR REPLACE FUNCTION korva.grava_empresa_sessao(p_codigo_empresa numeric)
  RETURNS void
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM korva_fis.empresa e WHERE e.codigo_empresa = p_codigo_empresa) THEN
    RAISE EXCEPTION 'Empresa % não cadastrada.', p_codigo_empresa
      USING ERRCODE = 'no_data_found';
  END IF;
  INSERT INTO korva.sessao_estado AS s (codigo_empresa) VALUES (p_codigo_empresa)
  ON CONFLICT (pid, inicio_sessao) DO UPDATE SET codigo_empresa = excluded.codigo_empresa;
END
$$;

-- ---------------------------------------------------------------------------
-- Package pkg_korva
-- ---------------------------------------------------------------------------

-- Current company of the session: the one the session chose while the user
-- may still see it; otherwise the user's default company, else the lowest
-- company he may see.
CREATE OR REPLACE FUNCTION pkg_korva.get_empresa()
  RETURNS numeric
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_empresas numeric[] := korva.empresas_do_usuario();
  v_empresa  numeric := (SELECT e.codigo_empresa FROM korva.estado_sessao() e);
BEGIN
  IF v_empresa = ANY (v_empresas) THEN
    RETURN v_empresa;
  END IF;
  SELECT v.codigo_empresa INTO v_empresa
    FROM korva.v_empresa_usuario v
   ORDER BY v.proprio DESC, v.padrao DESC, v.codigo_empresa
   LIMIT 1;
  IF v_empresa IS NULL THEN
    SELECT min(x) INTO v_empresa FROM unnest(v_empresas) x;
  END IF;
  RETURN v_empresa;
END
$$;

-- Makes a company the current company of the session. The company must
-- exist and the user must be allowed to see it.
CREATE OR REPLACE FUNCTION pkg_korva.set_empresa(p_codigo_empresa numeric)
  RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
  IF p_codigo_empresa IS NULL THEN
    RAISE EXCEPTION 'Empresa não informada.'
      USING ERRCODE = 'null_value_not_allowed';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM korva_fis.empresa e
                  WHERE e.codigo_empresa = p_codigo_empresa) THEN
    RAISE EXCEPTION 'Empresa % não cadastrada.', p_codigo_empresa
      USING ERRCODE = 'no_data_found';
  END IF;
  IF korva.permissao_empresa(p_codigo_empresa) <> 1 THEN
    RAISE EXCEPTION 'Usuário % não tem permissão para a empresa %.',
                    current_user, p_codigo_empresa
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  PERFORM korva.grava_empresa_sessao(p_codigo_empresa);
END
$$;

-- The program the host started in this session (null when it named none).
CREATE OR REPLACE FUNCTION pkg_korva.get_programa()
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT e.codigo_programa FROM korva.estado_sessao() e $$;

CREATE OR REPLACE FUNCTION pkg_korva.set_programa(p_codigo_programa numeric)
  RETURNS void
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM korva.programa p
                  WHERE p.codigo_programa = p_codigo_programa) THEN
    RAISE EXCEPTION 'Programa % não cadastrado.', p_codigo_programa
      USING ERRCODE = 'no_data_found';
  END IF;
  INSERT INTO korva.sessao_estado AS s (codigo_programa) VALUES (p_codigo_programa)
  ON CONFLICT (pid, inicio_sessao) DO UPDATE SET codigo_programa = excluded.codigo_programa;
END
$$;

-- Right of the current user in the current program: 1 = the action is
-- forbidden, 0 = allowed (see korva.direito_usuario).
CREATE OR REPLACE FUNCTION pkg_korva.direito(p_acao text)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT korva.direito_usuario(pkg_korva.get_programa(), p_acao) $$;

CREATE OR REPLACE FUNCTION pkg_korva.get_no_insert()
  RETURNS numeric LANGUAGE sql STABLE
AS $$ SELECT pkg_korva.direito('INSERT') $$;

CREATE OR REPLACE FUNCTION pkg_korva.get_no_update()
  RETURNS numeric LANGUAGE sql STABLE
AS $$ SELECT pkg_korva.direito('UPDATE') $$;

CREATE OR REPLACE FUNCTION pkg_korva.get_no_delete()
  RETURNS numeric LANGUAGE sql STABLE
AS $$ SELECT pkg_korva.direito('DELETE') $$;
