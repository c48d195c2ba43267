-- Companies, branches and the chart of accounts.
SET client_min_messages = warning;
SET ROLE korva;

CREATE TABLE IF NOT EXISTS korva_fis.empresa (
  codigo_empresa     numeric(4)   NOT NULL,
  razao_social       varchar(100) NOT NULL,
  nome_fantasia      varchar(100),
  cgc                varchar(20),           -- CNPJ, digits only
  inscricao_estadual varchar(20),
  endereco           varchar(100),
  numero             varchar(10),
  complemento        varchar(50),
  bairro             varchar(60),
  codigo_cidade      numeric(7),            -- korva_fin.cidade
  cep                varchar(9),
  fone               varchar(20),
  fax                varchar(20),
  e_mail             varchar(100),
  e_mail_comprador   varchar(100),          -- purchasing department's address
  smtp               varchar(100),
  porta              numeric(5),
  logotipo           bytea,                 -- PNG picture printed on documents
  ativa              numeric(1)   NOT NULL DEFAULT 1,
  CONSTRAINT pk_empresa PRIMARY KEY (codigo_empresa)
);

-- A branch and the head company it belongs to; accounts of the head company
-- serve its branches.
CREATE TABLE IF NOT EXISTS korva_fis.filial (
  codigo_empresa        numeric(4) NOT NULL,
  codigo_empresa_filial numeric(4) NOT NULL,
  CONSTRAINT pk_filial PRIMARY KEY (codigo_empresa, codigo_empresa_filial),
  CONSTRAINT fk_filial_empresa FOREIGN KEY (codigo_empresa)
    REFERENCES korva_fis.empresa (codigo_empresa),
  CONSTRAINT fk_filial_empresa_filial FOREIGN KEY (codigo_empresa_filial)
    REFERENCES korva_fis.empresa (codigo_empresa)
);

-- Chart of accounts. "conta" is the account number as people type it; a
-- leaf account is one that no other account names as its parent.
CREATE SEQUENCE IF NOT EXISTS korva_fis.sq_conta_contabil;
CREATE TABLE IF NOT EXISTS korva_fis.conta_contabil (
  codigo_conta_contabil numeric(10)  NOT NULL DEFAULT nextval('korva_fis.sq_conta_contabil'),
  codigo_empresa        numeric(4)   NOT NULL,
  conta                 varchar(30)  NOT NULL,
  descricao             varchar(100) NOT NULL,
  codigo_conta_pai      numeric(10),
  possui_centro_custo   numeric(1)   NOT NULL DEFAULT 0,  -- 1 = needs a cost object
  ativa                 numeric(1)   NOT NULL DEFAULT 1,
  CONSTRAINT pk_conta_contabil PRIMARY KEY (codigo_conta_contabil),
  CONSTRAINT uk_conta_contabil_conta UNIQUE (codigo_empresa, conta),
  CONSTRAINT fk_conta_contabil_empresa FOREIGN KEY (codigo_empresa)
    REFERENCES korva_fis.empresa (codigo_empresa),
  CONSTRAINT fk_conta_contabil_pai FOREIGN KEY (codigo_conta_pai)
    REFERENCES korva_fis.conta_contabil (codigo_conta_contabil)
);
CREATE INDEX IF NOT EXISTS ix_conta_contabil_pai ON korva_fis.conta_contabil (codigo_conta_pai);
CREATE INDEX IF NOT EXISTS ix_conta_contabil_conta ON korva_fis.conta_contabil (conta);

-- Cost objects allowed for an accounting account (foreign key to the cost
-- objects is added with the management schema).
CREATE TABLE IF NOT EXISTS korva_fis.conta_contabil_objeto_custo (
  codigo_conta_contabil numeric(10) NOT NULL,
  codigo_objeto_custo   numeric(10) NOT NULL,
  CONSTRAINT pk_conta_contabil_objeto_custo
    PRIMARY KEY (codigo_conta_contabil, codigo_objeto_custo),
  CONSTRAINT fk_conta_contabil_objeto_custo_conta FOREIGN KEY (codigo_conta_contabil)
    REFERENCES korva_fis.conta_contabil (codigo_conta_contabil) ON DELETE CASCADE
);

-- Inconsistencies found by the online accounting check of the failed
-- operation of a session. Like the other scratch lists, each session sees
-- only its own rows through the view of the public name.
CREATE TABLE IF NOT EXISTS korva_fis.inconsistencia_contabilizacao_base (
  pid            integer     NOT NULL DEFAULT pg_backend_pid(),
  inicio_sessao  timestamptz NOT NULL DEFAULT korva.inicio_sessao(),
  codigo_empresa numeric(4),
  data           date,
  chave          varchar(100),
  especie        varchar(20),
  documento      varchar(50),
  descricao_erro varchar(4000)
);
CREATE INDEX IF NOT EXISTS ix_inconsistencia_contabilizacao_sessao
  ON korva_fis.inconsistencia_contabilizacao_base (pid, inicio_sessao);

CREATE OR REPLACE VIEW korva_fis.inconsistencia_contabilizacao AS
  SELECT i.codigo_empresa, i.data, i.chave, i.especie, i.documento, i.descricao_erro
    FROM korva_fis.inconsistencia_contabilizacao_base i
   WHERE i.pid = pg_backend_pid()
     AND i.inicio_sessao = korva.inicio_sessao()
  WITH CASCADED CHECK OPTION;
