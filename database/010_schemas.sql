-- Schemas of the ERP by business area, and one schema per stored package.
-- A package's routines live as functions in the schema of the package's name,
-- e.g. pkg_cotacao_compra.apurar_vencedor(...).
SET client_min_messages = warning;
RESET ROLE;

CREATE SCHEMA IF NOT EXISTS korva     AUTHORIZATION korva;  -- configuration, audit, session, notifications
CREATE SCHEMA IF NOT EXISTS korva_mat AUTHORIZATION korva;  -- materials, requests, quotations, purchase orders
CREATE SCHEMA IF NOT EXISTS korva_fis AUTHORIZATION korva;  -- companies, accounting accounts
CREATE SCHEMA IF NOT EXISTS korva_fin AUTHORIZATION korva;  -- payables, credits, currency indices
CREATE SCHEMA IF NOT EXISTS korva_ger AUTHORIZATION korva;  -- cost objects, budget accounts, approval workflow
CREATE SCHEMA IF NOT EXISTS korva_rh  AUTHORIZATION korva;  -- employees
CREATE SCHEMA IF NOT EXISTS korva_ven AUTHORIZATION korva;  -- business entities and their e-mail addresses
CREATE SCHEMA IF NOT EXISTS korva_man AUTHORIZATION korva;  -- maintenance

-- Stored packages.
CREATE SCHEMA IF NOT EXISTS pkg_korva                     AUTHORIZATION korva;
CREATE SCHEMA IF NOT EXISTS pkg_erro                      AUTHORIZATION korva;
CREATE SCHEMA IF NOT EXISTS pkg_cotacao_compra            AUTHORIZATION korva;
CREATE SCHEMA IF NOT EXISTS pkg_cotacao_compra_material   AUTHORIZATION korva;
CREATE SCHEMA IF NOT EXISTS pkg_cotacao_compra_fornecedor AUTHORIZATION korva;
CREATE SCHEMA IF NOT EXISTS pkg_solicitacao_compra        AUTHORIZATION korva;
CREATE SCHEMA IF NOT EXISTS pkg_ordem_compra              AUTHORIZATION korva;
CREATE SCHEMA IF NOT EXISTS pkg_financeiro                AUTHORIZATION korva;
CREATE SCHEMA IF NOT EXISTS pkg_titulo_pagar              AUTHORIZATION korva;
CREATE SCHEMA IF NOT EXISTS pkg_conta_contabil            AUTHORIZATION korva;
CREATE SCHEMA IF NOT EXISTS pkg_inconsistencia_contabil   AUTHORIZATION korva;

-- The one-row table that statements use to evaluate expressions
-- ("select ... from dual") and that list windows update as a no-op
-- ("UPDATE DUAL SET DUMMY = DUMMY"). It lives in public so that it is
-- reached without a schema prefix.
CREATE TABLE IF NOT EXISTS public.dual (
  dummy varchar(1) NOT NULL DEFAULT 'X',
  CONSTRAINT pk_dual PRIMARY KEY (dummy),
  CONSTRAINT ck_dual_dummy CHECK (dummy = 'X')
);
ALTER TABLE public.dual OWNER TO korva;
INSERT INTO public.dual (dummy) VALUES ('X') ON CONFLICT DO NOTHING;

-- The database users, under the name the list of purchase processes joins
-- with (username = codigo_usuario of the process).
CREATE OR REPLACE VIEW public.all_users AS
  SELECT r.rolname::varchar(128) AS username,
         r.oid::bigint::numeric  AS user_id
    FROM pg_catalog.pg_roles r
   WHERE r.rolcanlogin;
ALTER VIEW public.all_users OWNER TO korva;
