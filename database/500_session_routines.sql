-- Session routines: current company, program rights, company permission,
-- session language settings and the server clock.
--
-- The current company and the current program are session settings
-- (korva.empresa, korva.programa) kept with set_config: each database
-- session has its own, and nothing is written to tables.
SET client_min_messages = warning;
SET ROLE korva;

-- Rows of the rights tables that apply to the current user: his own rows and
-- those of the group roles (roles that cannot log in) he is a member of.
-- The filter runs as the querying user, so each user reads only his rows;
-- application roles may read these views but never the tables behind them.
CREATE OR REPLACE VIEW korva.v_empresa_usuario WITH (security_barrier) AS
  SELECT ue.codigo_empresa, ue.padrao, (ue.usuario = current_user) AS proprio
    FROM korva.usuario_empresa ue
   WHERE ue.usuario = current_user
      OR EXISTS (SELECT 1
                   FROM pg_catalog.pg_roles r
                  WHERE r.rolname = ue.usuario
                    AND NOT r.rolcanlogin
                    AND pg_catalog.pg_has_role(current_user, r.oid, 'MEMBER'));

CREATE OR REPLACE VIEW korva.v_direito_programa_usuario WITH (security_barrier) AS
  SELECT dp.codigo_programa, dp.no_insert, dp.no_update, dp.no_delete,
         (dp.usuario = current_user) AS proprio
    FROM korva.direito_programa dp
   WHERE dp.usuario = current_user
      OR EXISTS (SELECT 1
                   FROM pg_catalog.pg_roles r
                  WHERE r.rolname = dp.usuario
                    AND NOT r.rolcanlogin
                    AND pg_catalog.pg_has_role(current_user, r.oid, 'MEMBER'));

-- 1 when the current user may see the company, else 0. The schema owner
-- (and the cluster's superusers) see every company.
CREATE OR REPLACE FUNCTION korva.permissao_empresa(p_codigo_empresa numeric)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT CASE
           WHEN pg_catalog.pg_has_role('korva', 'MEMBER') THEN 1
           WHEN EXISTS (SELECT 1 FROM korva.v_empresa_usuario v
                         WHERE v.codigo_empresa = p_codigo_empresa) THEN 1
           ELSE 0
         END::numeric
$$;

-- The companies the current user may see.
CREATE OR REPLACE VIEW korva.empresas_permitidas AS
  SELECT e.codigo_empresa, e.razao_social, e.nome_fantasia
    FROM korva_fis.empresa e
   WHERE korva.permissao_empresa(e.codigo_empresa) = 1;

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
-- Package pkg_korva
-- ---------------------------------------------------------------------------

-- Current company of the session. When the session has not chosen one, the
-- user's default company, else the lowest company he may see.
CREATE OR REPLACE FUNCTION pkg_korva.get_empresa()
  RETURNS numeric
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_texto   text := current_setting('korva.empresa', true);
  v_empresa numeric;
BEGIN
  IF v_texto IS NOT NULL AND v_texto <> '' THEN
    RETURN v_texto::numeric;
  END IF;
  SELECT v.codigo_empresa INTO v_empresa
    FROM korva.v_empresa_usuario v
   ORDER BY v.proprio DESC, v.padrao DESC, v.codigo_empresa
   LIMIT 1;
  IF v_empresa IS NULL THEN
    SELECT min(e.codigo_empresa) INTO v_empresa
      FROM korva.empresas_permitidas e;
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
  PERFORM set_config('korva.empresa', p_codigo_empresa::text, false);
END
$$;

-- The program the host started in this session (null when it named none).
CREATE OR REPLACE FUNCTION pkg_korva.get_programa()
  RETURNS numeric
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_texto text := current_setting('korva.programa', true);
BEGIN
  IF v_texto IS NULL OR v_texto = '' THEN
    RETURN NULL;
  END IF;
  RETURN v_texto::numeric;
END
$$;

CREATE OR REPLACE FUNCTION pkg_korva.set_programa(p_codigo_programa numeric)
  RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM korva.programa p
                  WHERE p.codigo_programa = p_codigo_programa) THEN
    RAISE EXCEPTION 'Programa % não cadastrado.', p_codigo_programa
      USING ERRCODE = 'no_data_found';
  END IF;
  PERFORM set_config('korva.programa', p_codigo_programa::text, false);
END
$$;

-- Right of the current user in the current program: 1 = the action is
-- forbidden, 0 = allowed. The user's own row wins; otherwise an action is
-- forbidden only when every group row forbids it; no row at all (or no
-- program named) forbids nothing.
CREATE OR REPLACE FUNCTION pkg_korva.direito(p_acao text)
  RETURNS numeric
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_programa numeric := pkg_korva.get_programa();
  v_proibido numeric;
BEGIN
  IF v_programa IS NULL THEN
    RETURN 0;
  END IF;
  SELECT CASE p_acao WHEN 'INSERT' THEN v.no_insert
                     WHEN 'UPDATE' THEN v.no_update
                     WHEN 'DELETE' THEN v.no_delete END
    INTO v_proibido
    FROM korva.v_direito_programa_usuario v
   WHERE v.codigo_programa = v_programa
   ORDER BY v.proprio DESC,
            CASE p_acao WHEN 'INSERT' THEN v.no_insert
                        WHEN 'UPDATE' THEN v.no_update
                        WHEN 'DELETE' THEN v.no_delete END
   LIMIT 1;
  RETURN COALESCE(v_proibido, 0);
END
$$;

CREATE OR REPLACE FUNCTION pkg_korva.get_no_insert()
  RETURNS numeric LANGUAGE sql STABLE
AS $$ SELECT pkg_korva.direito('INSERT') $$;

CREATE OR REPLACE FUNCTION pkg_korva.get_no_update()
  RETURNS numeric LANGUAGE sql STABLE
AS $$ SELECT pkg_korva.direito('UPDATE') $$;

CREATE OR REPLACE FUNCTION pkg_korva.get_no_delete()
  RETURNS numeric LANGUAGE sql STABLE
AS $$ SELECT pkg_korva.direito('DELETE') $$;
