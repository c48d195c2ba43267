-- Management: cost objects, budget accounts, approval rules and the approval
-- workflow history.
SET client_min_messages = warning;
SET ROLE korva;

CREATE TABLE IF NOT EXISTS korva_ger.objeto_custo (
  codigo_objeto_custo numeric(10)  NOT NULL,
  descricao           varchar(100) NOT NULL,
  codigo_empresa      numeric(4),
  ativo               numeric(1)   NOT NULL DEFAULT 1,
  CONSTRAINT pk_objeto_custo PRIMARY KEY (codigo_objeto_custo)
);

-- Cost objects an employee may charge besides his own.
CREATE TABLE IF NOT EXISTS korva_ger.objeto_custo_funcionario (
  codigo_objeto_custo numeric(10) NOT NULL,
  codigo_funcionario  numeric(10) NOT NULL,
  CONSTRAINT pk_objeto_custo_funcionario PRIMARY KEY (codigo_objeto_custo, codigo_funcionario),
  CONSTRAINT fk_objeto_custo_funcionario_objeto FOREIGN KEY (codigo_objeto_custo)
    REFERENCES korva_ger.objeto_custo (codigo_objeto_custo) ON DELETE CASCADE
);

-- Groups of budget accounts (how the request list groups its accounts).
CREATE TABLE IF NOT EXISTS korva_ger.grupo_empenho (
  codigo_grupo_empenho numeric(6)   NOT NULL,
  descricao            varchar(100) NOT NULL,
  CONSTRAINT pk_grupo_empenho PRIMARY KEY (codigo_grupo_empenho)
);

-- Budget accounts. With the unified chart of accounts the code of a budget
-- account is the number ("conta") of an accounting account.
CREATE TABLE IF NOT EXISTS korva_ger.empenho (
  codigo_empenho          varchar(30)  NOT NULL,
  descricao               varchar(100) NOT NULL,
  codigo_grupo_empenho    numeric(6),
  ativo                   numeric(1)   NOT NULL DEFAULT 1,
  tipo_empenho_financeiro numeric(1)   NOT NULL DEFAULT 0,  -- 1 = visible to finance
  CONSTRAINT pk_empenho PRIMARY KEY (codigo_empenho),
  CONSTRAINT fk_empenho_grupo FOREIGN KEY (codigo_grupo_empenho)
    REFERENCES korva_ger.grupo_empenho (codigo_grupo_empenho)
);

-- Approval rules of purchases ("Regras de Alçada") of a company.
CREATE SEQUENCE IF NOT EXISTS korva_ger.sq_alcada_wf;
CREATE TABLE IF NOT EXISTS korva_ger.alcada_wf (
  id_alcada_wf   numeric(10)  NOT NULL DEFAULT nextval('korva_ger.sq_alcada_wf'),
  codigo_empresa numeric(4)   NOT NULL,
  descricao      varchar(100),
  CONSTRAINT pk_alcada_wf PRIMARY KEY (id_alcada_wf)
);

-- Levels for stock requests of a material family and group; alcada_valor
-- 0 = the same levels whatever the value, 1 = levels by value bands.
CREATE SEQUENCE IF NOT EXISTS korva_ger.sq_alcada_wf_grupo;
CREATE TABLE IF NOT EXISTS korva_ger.alcada_wf_grupo (
  id_alcada_wf_grupo numeric(10) NOT NULL DEFAULT nextval('korva_ger.sq_alcada_wf_grupo'),
  id_alcada_wf       numeric(10) NOT NULL,
  codigo_familia     numeric(4)  NOT NULL,
  codigo_grupo       numeric(4)  NOT NULL,
  alcada_valor       numeric(1)  NOT NULL DEFAULT 0,
  nivel_1            numeric(10),   -- approving employee or group of each level
  nivel_2            numeric(10),
  nivel_3            numeric(10),
  nivel_4            numeric(10),
  CONSTRAINT pk_alcada_wf_grupo PRIMARY KEY (id_alcada_wf_grupo),
  CONSTRAINT fk_alcada_wf_grupo_alcada FOREIGN KEY (id_alcada_wf)
    REFERENCES korva_ger.alcada_wf (id_alcada_wf) ON DELETE CASCADE
);

-- Value bands of a by-value group rule: up to alcada_valor, these levels.
CREATE SEQUENCE IF NOT EXISTS korva_ger.sq_alcada_wf_grupo_valor;
CREATE TABLE IF NOT EXISTS korva_ger.alcada_wf_grupo_valor (
  id_alcada_wf_grupo_valor numeric(10) NOT NULL DEFAULT nextval('korva_ger.sq_alcada_wf_grupo_valor'),
  id_alcada_wf_grupo       numeric(10) NOT NULL,
  alcada_valor             numeric(15,2) NOT NULL,
  nivel_1                  numeric(10),
  nivel_2                  numeric(10),
  nivel_3                  numeric(10),
  nivel_4                  numeric(10),
  CONSTRAINT pk_alcada_wf_grupo_valor PRIMARY KEY (id_alcada_wf_grupo_valor),
  CONSTRAINT fk_alcada_wf_grupo_valor_grupo FOREIGN KEY (id_alcada_wf_grupo)
    REFERENCES korva_ger.alcada_wf_grupo (id_alcada_wf_grupo) ON DELETE CASCADE
);

-- Levels for direct-application requests of a cost object.
CREATE SEQUENCE IF NOT EXISTS korva_ger.sq_alcada_wf_custo;
CREATE TABLE IF NOT EXISTS korva_ger.alcada_wf_custo (
  id_alcada_wf_custo  numeric(10) NOT NULL DEFAULT nextval('korva_ger.sq_alcada_wf_custo'),
  id_alcada_wf        numeric(10) NOT NULL,
  codigo_objeto_custo numeric(10) NOT NULL,
  alcada_valor        numeric(1)  NOT NULL DEFAULT 0,
  nivel_1             numeric(10),
  nivel_2             numeric(10),
  nivel_3             numeric(10),
  nivel_4             numeric(10),
  CONSTRAINT pk_alcada_wf_custo PRIMARY KEY (id_alcada_wf_custo),
  CONSTRAINT fk_alcada_wf_custo_alcada FOREIGN KEY (id_alcada_wf)
    REFERENCES korva_ger.alcada_wf (id_alcada_wf) ON DELETE CASCADE,
  CONSTRAINT fk_alcada_wf_custo_objeto FOREIGN KEY (codigo_objeto_custo)
    REFERENCES korva_ger.objeto_custo (codigo_objeto_custo)
);

CREATE SEQUENCE IF NOT EXISTS korva_ger.sq_alcada_wf_custo_valor;
CREATE TABLE IF NOT EXISTS korva_ger.alcada_wf_custo_valor (
  id_alcada_wf_custo_valor numeric(10) NOT NULL DEFAULT nextval('korva_ger.sq_alcada_wf_custo_valor'),
  id_alcada_wf_custo       numeric(10) NOT NULL,
  alcada_valor             numeric(15,2) NOT NULL,
  nivel_1                  numeric(10),
  nivel_2                  numeric(10),
  nivel_3                  numeric(10),
  nivel_4                  numeric(10),
  CONSTRAINT pk_alcada_wf_custo_valor PRIMARY KEY (id_alcada_wf_custo_valor),
  CONSTRAINT fk_alcada_wf_custo_valor_custo FOREIGN KEY (id_alcada_wf_custo)
    REFERENCES korva_ger.alcada_wf_custo (id_alcada_wf_custo) ON DELETE CASCADE
);

-- Answers given in the approval workflow. id_tabela_base names the kind of
-- record (2 = purchase order, whose sequencial_ordem_compra is the "chave");
-- resposta 'A' approved, 'R' rejected.
CREATE SEQUENCE IF NOT EXISTS korva_ger.sq_historico_workflow;
CREATE TABLE IF NOT EXISTS korva_ger.historico_workflow (
  id_historico_workflow numeric(12)  NOT NULL DEFAULT nextval('korva_ger.sq_historico_workflow'),
  id_tabela_base        numeric(4)   NOT NULL,
  chave                 numeric(20)  NOT NULL,
  nivel                 numeric(2),
  codigo_funcionario    numeric(10),
  usuario               varchar(128),
  resposta              varchar(1),
  data                  timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
  observacao            varchar(1000),
  CONSTRAINT pk_historico_workflow PRIMARY KEY (id_historico_workflow),
  CONSTRAINT ck_historico_workflow_resposta CHECK (resposta IN ('A', 'R'))
);
CREATE INDEX IF NOT EXISTS ix_historico_workflow_chave
  ON korva_ger.historico_workflow (id_tabela_base, chave);
