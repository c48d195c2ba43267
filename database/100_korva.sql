-- Central schema: configuration, audit log, per-session scratch tables,
-- user rights, notification queue.
SET client_min_messages = warning;
SET ROLE korva;

-- ---------------------------------------------------------------------------
-- Configuration: one row, one column per setting.
-- ---------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS korva.config_korva (
  id_config_korva              numeric(1)  NOT NULL DEFAULT 1,
  -- 0 = audit log on (the audit routine writes only when this is 0)
  ativa_log_auditoria          numeric(1),
  codigo_pais_empresa          numeric(5),   -- 1058 Brazil; 5860 changes printed addresses
  data_solicitacao_compra      numeric(1),   -- 0 = request date cannot be edited
  utiliza_replicacao_dados     numeric(1),   -- 1 = company chosen only on new requests
  plano_contas_unificado       numeric(1),   -- 1 = unified chart of accounts
  utiliza_lead_time            numeric(1),   -- 1 = delivery forecast from the material's lead time
  utiliza_baixa_solicit_compra numeric(1),   -- 1 = requests can be written off
  utiliza_grupo_contas         numeric(1),   -- 1 = stock account per group and company
  moeda_nacional               numeric(10),  -- currency index of the national currency
  moeda_estrangeira1           numeric(10),  -- first foreign currency index
  mascara_cnpj                 varchar(30),  -- display mask of a CNPJ
  CONSTRAINT pk_config_korva PRIMARY KEY (id_config_korva),
  CONSTRAINT ck_config_korva_uma_linha CHECK (id_config_korva = 1)
);

-- ---------------------------------------------------------------------------
-- Audit log written by the application (who changed what, from which window).
-- ---------------------------------------------------------------------------
CREATE SEQUENCE IF NOT EXISTS korva.sq_log_korva;
CREATE TABLE IF NOT EXISTS korva.log_korva (
  id_log_korva numeric(12)  NOT NULL DEFAULT nextval('korva.sq_log_korva'),
  usuario      varchar(128) NOT NULL DEFAULT current_user,
  data         timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
  form         varchar(100),
  action       varchar(30),
  observacao   text,
  codigo_empresa numeric(4),  -- the session's company when the row was written
  CONSTRAINT pk_log_korva PRIMARY KEY (id_log_korva)
);
CREATE INDEX IF NOT EXISTS ix_log_korva_data ON korva.log_korva (data);

-- Who and when of an audit row, an approval, a write-off and the like are
-- the database's to say: the login that opened the connection (SET ROLE
-- does not change it) and the server clock, whatever the statement
-- supplied. A column is stamped when a row is inserted with a value in it
-- and when an update changes it to a value; an update that empties it (a
-- write-off undone) leaves it empty, one that does not touch it leaves it
-- alone. Only the schema owner (an installation's loads and imports, the
-- routines that run as the owner and name someone on purpose) writes them
-- as given. The trigger's arguments name the user column ('' for none) and,
-- optionally, the time column of the table.
CREATE OR REPLACE FUNCTION korva.tg_autoria()
  RETURNS trigger
  LANGUAGE plpgsql
AS $$
DECLARE
  v_novo     jsonb;
  v_antigo   jsonb;
  v_autoria  jsonb := '{}';
  v_coluna   text;
  v_valor    jsonb;
BEGIN
  IF pg_catalog.pg_has_role('korva', 'MEMBER') THEN
    RETURN NEW;
  END IF;
  v_novo := to_jsonb(NEW);
  IF TG_OP = 'UPDATE' THEN
    v_antigo := to_jsonb(OLD);
  END IF;
  FOR i IN 0 .. TG_NARGS - 1 LOOP
    v_coluna := TG_ARGV[i];
    CONTINUE WHEN v_coluna = '';
    v_valor := v_novo -> v_coluna;
    IF v_valor IS NOT NULL AND v_valor <> 'null'::jsonb
       AND (TG_OP = 'INSERT' OR v_valor IS DISTINCT FROM v_antigo -> v_coluna) THEN
      v_autoria := v_autoria || jsonb_build_object(
                     v_coluna, CASE WHEN i = 0 THEN to_jsonb(session_user::text) ELSE to_jsonb(LOCALTIMESTAMP(0)) END);
    END IF;
  END LOOP;
  IF v_autoria <> '{}' THEN
    NEW := jsonb_populate_record(NEW, v_autoria);
  END IF;
  RETURN NEW;
END
$$;

-- The audit log's rows carry the company the session works in, which row
-- security reads (580_row_security.sql); an owner's import may name it.
CREATE OR REPLACE FUNCTION korva.tg_log_korva_empresa()
  RETURNS trigger
  LANGUAGE plpgsql
AS $$
BEGIN
  IF NEW.codigo_empresa IS NULL OR NOT pg_catalog.pg_has_role('korva', 'MEMBER') THEN
    NEW.codigo_empresa := pkg_korva.get_empresa();
  END IF;
  RETURN NEW;
END
$$;

DROP TRIGGER IF EXISTS tg_log_korva_empresa ON korva.log_korva;
CREATE TRIGGER tg_log_korva_empresa BEFORE INSERT ON korva.log_korva
  FOR EACH ROW EXECUTE FUNCTION korva.tg_log_korva_empresa();

DROP TRIGGER IF EXISTS tg_autoria ON korva.log_korva;
CREATE TRIGGER tg_autoria BEFORE INSERT ON korva.log_korva
  FOR EACH ROW EXECUTE FUNCTION korva.tg_autoria('usuario', 'data');

-- ---------------------------------------------------------------------------
-- Per-session scratch tables.
--
-- korva.korva_session (parameters handed over by the host) and
-- korva.clausula_in (value lists for long IN conditions) must show each
-- database session only its own rows. The rows live in a base table that
-- records the server process and the moment that process started (a process
-- id alone can be reused by a later connection, the pair cannot, and neither
-- can be forged by the client); the public names are views filtered on the
-- current session, WITH CHECK OPTION, so plain INSERT, SELECT, UPDATE and
-- DELETE on them work as on a table. Application roles get rights on the
-- views only, never on the base tables.
-- ---------------------------------------------------------------------------

-- Start time of the current server process. Runs as the schema owner, who
-- may read the activity of every session, so that it answers whatever role
-- the session has switched to; it reveals nothing but the caller's own
-- start time.
CREATE OR REPLACE FUNCTION korva.inicio_sessao()
  RETURNS timestamp with time zone
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
  -- Only this backend's entry: the whole activity view costs a millisecond a call.
  SELECT a.backend_start FROM pg_catalog.pg_stat_get_activity(pg_catalog.pg_backend_pid()) a
$$;

CREATE TABLE IF NOT EXISTS korva.korva_session_base (
  pid           integer      NOT NULL DEFAULT pg_backend_pid(),
  inicio_sessao timestamptz  NOT NULL DEFAULT korva.inicio_sessao(),
  name          varchar(255) NOT NULL,
  c_value       varchar(4000),
  n_value       numeric
);
CREATE INDEX IF NOT EXISTS ix_korva_session_base_sessao
  ON korva.korva_session_base (pid, inicio_sessao, name);

CREATE OR REPLACE VIEW korva.korva_session AS
  SELECT s.name, s.c_value, s.n_value
    FROM korva.korva_session_base s
   WHERE s.pid = pg_backend_pid()
     AND s.inicio_sessao = korva.inicio_sessao()
  WITH CASCADED CHECK OPTION;

-- Current company and program of each session, written only by the session
-- routines (pkg_korva.set_empresa, pkg_korva.set_programa).
CREATE TABLE IF NOT EXISTS korva.sessao_estado (
  pid             integer     NOT NULL DEFAULT pg_backend_pid(),
  inicio_sessao   timestamptz NOT NULL DEFAULT korva.inicio_sessao(),
  codigo_empresa  numeric(4),
  codigo_programa numeric(6),
  CONSTRAINT pk_sessao_estado PRIMARY KEY (pid, inicio_sessao)
);

CREATE TABLE IF NOT EXISTS korva.clausula_in_base (
  pid           integer     NOT NULL DEFAULT pg_backend_pid(),
  inicio_sessao timestamptz NOT NULL DEFAULT korva.inicio_sessao(),
  chave         numeric(10) NOT NULL,
  numero        numeric,
  caracter      varchar(4000),
  data          date
);
CREATE INDEX IF NOT EXISTS ix_clausula_in_base_sessao
  ON korva.clausula_in_base (pid, inicio_sessao, chave);

CREATE OR REPLACE VIEW korva.clausula_in AS
  SELECT c.chave, c.numero, c.caracter, c.data
    FROM korva.clausula_in_base c
   WHERE c.pid = pg_backend_pid()
     AND c.inicio_sessao = korva.inicio_sessao()
  WITH CASCADED CHECK OPTION;

-- Rows left behind by sessions that have ended (a crashed client never
-- deletes its lists). Run at session set-up (korva.set_nls_parameters).
CREATE OR REPLACE FUNCTION korva.limpa_sessoes_encerradas()
  RETURNS void
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  DELETE FROM korva.clausula_in_base b
   WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a
                      WHERE a.pid = b.pid AND a.backend_start = b.inicio_sessao);
  DELETE FROM korva.korva_session_base b
   WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a
                      WHERE a.pid = b.pid AND a.backend_start = b.inicio_sessao);
  DELETE FROM korva.sessao_estado b
   WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a
                      WHERE a.pid = b.pid AND a.backend_start = b.inicio_sessao);
  DELETE FROM korva_fis.inconsistencia_contabilizacao_base b
   WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a
                      WHERE a.pid = b.pid AND a.backend_start = b.inicio_sessao);
END
$$;

-- ---------------------------------------------------------------------------
-- User rights.
-- Programs of the ERP; the host names the program it started with
-- pkg_korva.set_programa, and pkg_korva.get_no_insert/update/delete answer
-- from korva.direito_programa for the current user.
-- ---------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS korva.programa (
  codigo_programa numeric(6)   NOT NULL,
  nome            varchar(100) NOT NULL,
  CONSTRAINT pk_programa PRIMARY KEY (codigo_programa)
);

-- Rights of a user, or of a group role, in a program; 1 forbids the action.
-- A row for the user himself wins over rows of the roles he belongs to;
-- among role rows an action stays forbidden only when every role forbids it.
-- A user without any row in a program is not restricted there.
CREATE TABLE IF NOT EXISTS korva.direito_programa (
  usuario         varchar(128) NOT NULL,
  codigo_programa numeric(6)   NOT NULL,
  no_insert       numeric(1)   NOT NULL DEFAULT 0,
  no_update       numeric(1)   NOT NULL DEFAULT 0,
  no_delete       numeric(1)   NOT NULL DEFAULT 0,
  CONSTRAINT pk_direito_programa PRIMARY KEY (usuario, codigo_programa),
  CONSTRAINT fk_direito_programa_programa FOREIGN KEY (codigo_programa)
    REFERENCES korva.programa (codigo_programa) ON DELETE CASCADE,
  CONSTRAINT ck_direito_programa_flags CHECK (no_insert IN (0, 1)
                                          AND no_update IN (0, 1)
                                          AND no_delete IN (0, 1))
);

-- Companies a user (or a group role) may work in; padrao = 1 marks the
-- company the session starts in when the host names none.
CREATE TABLE IF NOT EXISTS korva.usuario_empresa (
  usuario        varchar(128) NOT NULL,
  codigo_empresa numeric(4)   NOT NULL,
  padrao         numeric(1)   NOT NULL DEFAULT 0,
  CONSTRAINT pk_usuario_empresa PRIMARY KEY (usuario, codigo_empresa),
  CONSTRAINT ck_usuario_empresa_padrao CHECK (padrao IN (0, 1))
);

-- User sentences for named constraints, used by pkg_erro.mensagem_erro
-- before its generic sentences.
CREATE TABLE IF NOT EXISTS korva.mensagem_restricao (
  nome_restricao varchar(63)  NOT NULL,
  mensagem       varchar(500) NOT NULL,
  CONSTRAINT pk_mensagem_restricao PRIMARY KEY (nome_restricao)
);

-- ---------------------------------------------------------------------------
-- Notification queue (e-mail delivered by another component).
-- ---------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS korva.processo_notificacao (
  id_processo_notificacao numeric(6)   NOT NULL,
  descricao               varchar(100) NOT NULL,
  remetente_default       varchar(255),
  -- e-mail type of the entity addresses this process writes to
  -- ('FI' financial, 'CP' purchasing, ...)
  tipo_mail               varchar(2),
  CONSTRAINT pk_processo_notificacao PRIMARY KEY (id_processo_notificacao)
);

CREATE SEQUENCE IF NOT EXISTS korva.sq_auto_texto;
CREATE TABLE IF NOT EXISTS korva.auto_texto (
  id_auto_texto           numeric(10)  NOT NULL DEFAULT nextval('korva.sq_auto_texto'),
  id_processo_notificacao numeric(6),
  descricao               varchar(100),
  assunto                 varchar(500),
  mensagem                text,
  CONSTRAINT pk_auto_texto PRIMARY KEY (id_auto_texto),
  CONSTRAINT fk_auto_texto_processo FOREIGN KEY (id_processo_notificacao)
    REFERENCES korva.processo_notificacao (id_processo_notificacao)
);

CREATE SEQUENCE IF NOT EXISTS korva.sq_notificacao;
CREATE TABLE IF NOT EXISTS korva.notificacao (
  id_notificacao          numeric(12)  NOT NULL DEFAULT nextval('korva.sq_notificacao'),
  id_processo_notificacao numeric(6)   NOT NULL,
  data_criacao            timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
  usuario_criacao         varchar(128) NOT NULL DEFAULT current_user,
  tipo                    varchar(1)   NOT NULL DEFAULT 'E',   -- 'E' e-mail
  remetente               varchar(255),
  destinatario            varchar(4000),                      -- addresses separated by ';'
  assunto                 varchar(1000),
  mensagem                text,
  enviado                 numeric(1)   NOT NULL DEFAULT 0,     -- 1 once delivered
  data_envio              timestamp(0),
  tabela                  varchar(61),                        -- business record the mail is about
  chave                   numeric(20),
  codigo_empresa          numeric(4),
  -- delivery by the mail sender (korva-mailer): its claim on the row, the
  -- moment the message started going out, attempts and the last error
  envio_reserva           varchar(64),
  envio_reservado_por     varchar(200),
  envio_reservado_em      timestamp(0),
  envio_transmitindo_em   timestamp(0),
  envio_tentativas        integer      NOT NULL DEFAULT 0,
  envio_proxima_tentativa timestamp(0),
  envio_erro              varchar(2000),
  CONSTRAINT pk_notificacao PRIMARY KEY (id_notificacao),
  CONSTRAINT fk_notificacao_processo FOREIGN KEY (id_processo_notificacao)
    REFERENCES korva.processo_notificacao (id_processo_notificacao),
  CONSTRAINT ck_notificacao_enviado CHECK (enviado IN (0, 1))
);
CREATE INDEX IF NOT EXISTS ix_notificacao_enviado ON korva.notificacao (enviado, tipo);

CREATE SEQUENCE IF NOT EXISTS korva.sq_notificacao_anexo;
CREATE TABLE IF NOT EXISTS korva.notificacao_anexo (
  id_notificacao_anexo numeric(12)  NOT NULL DEFAULT nextval('korva.sq_notificacao_anexo'),
  id_notificacao       numeric(12)  NOT NULL,
  anexo                bytea,
  nome_arquivo         varchar(255),
  CONSTRAINT pk_notificacao_anexo PRIMARY KEY (id_notificacao_anexo),
  CONSTRAINT fk_notificacao_anexo_notificacao FOREIGN KEY (id_notificacao)
    REFERENCES korva.notificacao (id_notificacao) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_notificacao_anexo_notificacao
  ON korva.notificacao_anexo (id_notificacao);
