-- Purchase processes and their quotation: participants, item rows per
-- participant and material, payment terms per participant, change logs.
SET client_min_messages = warning;
SET ROLE korva;

-- A purchase process. situacao 'D' while the buyer works on it, 'E' once its
-- orders were released. codigo_usuario holds the creating database user.
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_numero_processo_compra;
CREATE TABLE IF NOT EXISTS korva_mat.processo_compra (
  ano_processo             numeric(4)   NOT NULL,
  numero_processo          numeric(10)  NOT NULL,
  data_abertura            date         NOT NULL,
  data_encerramento        date,
  descricao                varchar(250),
  situacao                 varchar(1)   NOT NULL DEFAULT 'D',
  codigo_usuario           varchar(128) NOT NULL DEFAULT current_user,
  codigo_empresa           numeric(4)   NOT NULL,
  sequencial_local_entrega numeric(6),
  pos_for1                 numeric(10),
  pos_for2                 numeric(10),
  pos_for3                 numeric(10),
  pos_for4                 numeric(10),
  pos_for5                 numeric(10),
  redespacho               numeric(1)   NOT NULL DEFAULT 0,
  CONSTRAINT pk_processo_compra PRIMARY KEY (ano_processo, numero_processo),
  CONSTRAINT uk_processo_compra_empresa UNIQUE (ano_processo, numero_processo, codigo_empresa),
  CONSTRAINT fk_processo_compra_local FOREIGN KEY (sequencial_local_entrega)
    REFERENCES korva_mat.local_entrega (sequencial_local_entrega),
  CONSTRAINT ck_processo_compra_situacao CHECK (situacao IN ('D', 'E')),
  CONSTRAINT ck_processo_compra_redespacho CHECK (redespacho IN (0, 1))
);
CREATE INDEX IF NOT EXISTS ix_processo_compra_empresa
  ON korva_mat.processo_compra (codigo_empresa, data_abertura);

-- The quotation of a process: exactly one per process.
--
-- The quotation, its participants and their offers carry the company of
-- their process (codigo_empresa), so that the company rows a user may see
-- are told by a column of the row itself: a price grid reads and writes
-- thousands of offers. The database fills it in from the parent whatever
-- the client sends (korva_mat.tg_empresa_do_pai), and each foreign key
-- includes it: a row cannot name a company other than its parent's, and
-- a process moved to another company takes its quotation along.
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_cotacao_compra;
CREATE TABLE IF NOT EXISTS korva_mat.cotacao_compra (
  id_cotacao_compra numeric(10) NOT NULL DEFAULT nextval('korva_mat.sq_cotacao_compra'),
  ano_processo      numeric(4)  NOT NULL,
  numero_processo   numeric(10) NOT NULL,
  codigo_empresa    numeric(4)  NOT NULL,
  CONSTRAINT pk_cotacao_compra PRIMARY KEY (id_cotacao_compra),
  CONSTRAINT uk_cotacao_compra_processo UNIQUE (ano_processo, numero_processo),
  CONSTRAINT uk_cotacao_compra_empresa UNIQUE (id_cotacao_compra, codigo_empresa),
  CONSTRAINT fk_cotacao_compra_processo FOREIGN KEY (ano_processo, numero_processo, codigo_empresa)
    REFERENCES korva_mat.processo_compra (ano_processo, numero_processo, codigo_empresa) ON UPDATE CASCADE
);

-- Participants: suppliers invited to the quotation, at most once each,
-- numbered 1..n by "ordem" without gaps (the check of the numbering waits
-- for the end of the transaction so that positions can be renumbered).
-- tipo_frete 'C' supplier pays, 'F' buyer pays, 'R' buyer collects;
-- tipo_desconto/tipo_acrescimo 'P' percent, 'V' value; formato_envio
-- 'I' printed, 'E' e-mail, 'W' web.
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_cotacao_compra_fornecedor;
CREATE TABLE IF NOT EXISTS korva_mat.cotacao_compra_fornecedor (
  id_cotacao_compra_fornecedor numeric(10)   NOT NULL DEFAULT nextval('korva_mat.sq_cotacao_compra_fornecedor'),
  id_cotacao_compra            numeric(10)   NOT NULL,
  codigo_fornecedor            numeric(10)   NOT NULL,
  ordem                        numeric(3)    NOT NULL,
  codigo_moeda                 numeric(10)   NOT NULL DEFAULT 1,
  tipo_frete                   varchar(1)    NOT NULL DEFAULT 'C',
  valor_frete                  numeric(15,2) NOT NULL DEFAULT 0,
  desconto                     numeric(15,4) NOT NULL DEFAULT 0,
  tipo_desconto                varchar(1)    NOT NULL DEFAULT 'P',
  acrescimo                    numeric(15,4) NOT NULL DEFAULT 0,
  tipo_acrescimo               varchar(1)    NOT NULL DEFAULT 'P',
  prazo_entrega                numeric(4),
  valor_total                  numeric(17,4),
  encerrada                    numeric(1)    NOT NULL DEFAULT 0,
  encerrada_web                numeric(1)    NOT NULL DEFAULT 0,
  data_validade                date,
  observacao                   varchar(4000),
  observacao_fornecedor        varchar(4000),
  enviou_proposta              numeric(1)    NOT NULL DEFAULT 0,
  sequencial_local_entrega     numeric(6),
  id_condicao_pagamento_compra numeric(10),
  nome_anexo                   varchar(255),
  anexo                        bytea,
  formato_envio                varchar(1),
  codigo_empresa               numeric(4)    NOT NULL,
  CONSTRAINT pk_cotacao_compra_fornecedor PRIMARY KEY (id_cotacao_compra_fornecedor),
  CONSTRAINT uk_cotacao_compra_fornecedor_empresa UNIQUE (id_cotacao_compra_fornecedor, codigo_empresa),
  CONSTRAINT uk_cotacao_compra_fornecedor UNIQUE (id_cotacao_compra, codigo_fornecedor),
  CONSTRAINT uk_cotacao_compra_fornecedor_ordem UNIQUE (id_cotacao_compra, ordem)
    DEFERRABLE INITIALLY DEFERRED,
  CONSTRAINT fk_cotacao_compra_fornecedor_cotacao FOREIGN KEY (id_cotacao_compra, codigo_empresa)
    REFERENCES korva_mat.cotacao_compra (id_cotacao_compra, codigo_empresa) ON UPDATE CASCADE ON DELETE CASCADE,
  CONSTRAINT fk_cotacao_compra_fornecedor_fornecedor FOREIGN KEY (codigo_fornecedor)
    REFERENCES korva_mat.fornecedor (codigo_fornecedor),
  CONSTRAINT fk_cotacao_compra_fornecedor_local FOREIGN KEY (sequencial_local_entrega)
    REFERENCES korva_mat.local_entrega (sequencial_local_entrega),
  CONSTRAINT fk_cotacao_compra_fornecedor_condicao FOREIGN KEY (id_condicao_pagamento_compra)
    REFERENCES korva_mat.condicao_pagamento_compra (id_condicao_pagamento_compra),
  CONSTRAINT ck_cotacao_compra_fornecedor_ordem CHECK (ordem >= 1),
  CONSTRAINT ck_cotacao_compra_fornecedor_frete CHECK (tipo_frete IN ('C', 'F', 'R')),
  CONSTRAINT ck_cotacao_compra_fornecedor_tipos CHECK (tipo_desconto IN ('P', 'V')
                                                   AND tipo_acrescimo IN ('P', 'V')),
  CONSTRAINT ck_cotacao_compra_fornecedor_encerrada CHECK (encerrada IN (0, 1)),
  CONSTRAINT ck_cotacao_compra_fornecedor_formato CHECK (formato_envio IN ('I', 'E', 'W'))
);
CREATE INDEX IF NOT EXISTS ix_cotacao_compra_fornecedor_fornecedor
  ON korva_mat.cotacao_compra_fornecedor (codigo_fornecedor, data_validade);

-- Offer of a participant for one item: one row per participant and
-- material. tipo_imposto 'P' percent, 'V' value; vencedor 1 = wins the item.
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_cotacao_compra_material;
CREATE TABLE IF NOT EXISTS korva_mat.cotacao_compra_material (
  id_cotacao_compra_material   numeric(12)   NOT NULL DEFAULT nextval('korva_mat.sq_cotacao_compra_material'),
  id_cotacao_compra_fornecedor numeric(10)   NOT NULL,
  codigo_material              numeric(10)   NOT NULL,
  codigo_unidade_medida        varchar(6),
  quantidade                   numeric(15,4) NOT NULL DEFAULT 0,
  quantidade_compra            numeric(15,4) NOT NULL DEFAULT 0,
  valor_unitario               numeric(17,5) NOT NULL DEFAULT 0,
  tipo_imposto                 varchar(1)    NOT NULL DEFAULT 'P',
  valor_imposto                numeric(15,4) NOT NULL DEFAULT 0,
  percentual_icms              numeric(7,4)  NOT NULL DEFAULT 0,
  valor_icms_st                numeric(15,2) NOT NULL DEFAULT 0,
  valor_desconto               numeric(15,2) NOT NULL DEFAULT 0,
  valor_acrescimo              numeric(15,2) NOT NULL DEFAULT 0,
  valor_total                  numeric(17,4) NOT NULL DEFAULT 0,
  vencedor                     numeric(1)    NOT NULL DEFAULT 0,
  prazo_entrega                numeric(4),
  marca                        varchar(60),
  id_contrato_fornecedor_item  numeric(10),
  justificativa_quantidade     varchar(500),
  data_justificativa_qtd       date,
  usuario_justificativa_qtd    varchar(128),
  codigo_empresa               numeric(4)    NOT NULL,
  CONSTRAINT pk_cotacao_compra_material PRIMARY KEY (id_cotacao_compra_material),
  CONSTRAINT uk_cotacao_compra_material UNIQUE (id_cotacao_compra_fornecedor, codigo_material),
  CONSTRAINT fk_cotacao_compra_material_fornecedor FOREIGN KEY (id_cotacao_compra_fornecedor, codigo_empresa)
    REFERENCES korva_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, codigo_empresa)
    ON UPDATE CASCADE ON DELETE CASCADE,
  CONSTRAINT fk_cotacao_compra_material_material FOREIGN KEY (codigo_material)
    REFERENCES korva_mat.material (codigo_material),
  CONSTRAINT fk_cotacao_compra_material_unidade FOREIGN KEY (codigo_unidade_medida)
    REFERENCES korva_mat.unidade_medida (codigo_unidade_medida),
  CONSTRAINT fk_cotacao_compra_material_contrato FOREIGN KEY (id_contrato_fornecedor_item)
    REFERENCES korva_mat.contrato_fornecedor_item (id_contrato_fornecedor_item) ON DELETE SET NULL,
  CONSTRAINT ck_cotacao_compra_material_tipo_imposto CHECK (tipo_imposto IN ('P', 'V')),
  CONSTRAINT ck_cotacao_compra_material_vencedor CHECK (vencedor IN (0, 1))
);
CREATE INDEX IF NOT EXISTS ix_cotacao_compra_material_material
  ON korva_mat.cotacao_compra_material (codigo_material);

-- Change log of item rows (filled by the database; the buyer only writes
-- observations). The web page writes as user KORVA_WEB.
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_cotacao_compra_material_log;
CREATE TABLE IF NOT EXISTS korva_mat.cotacao_compra_material_log (
  id_cotacao_compra_material_log numeric(12)  NOT NULL DEFAULT nextval('korva_mat.sq_cotacao_compra_material_log'),
  id_cotacao_compra_material     numeric(12)  NOT NULL,
  data_alteracao                 timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
  usuario                        varchar(128) NOT NULL DEFAULT current_user,
  nome_campo                     varchar(60)  NOT NULL,
  valor_anterior                 varchar(4000),
  valor_atual                    varchar(4000),
  observacao                     varchar(4000),
  CONSTRAINT pk_cotacao_compra_material_log PRIMARY KEY (id_cotacao_compra_material_log),
  CONSTRAINT fk_cotacao_compra_material_log_material FOREIGN KEY (id_cotacao_compra_material)
    REFERENCES korva_mat.cotacao_compra_material (id_cotacao_compra_material) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_cotacao_compra_material_log_material
  ON korva_mat.cotacao_compra_material_log (id_cotacao_compra_material);

-- Change history of a quotation (numbers stored as text).
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_hist_alt_cotacao_compra;
CREATE TABLE IF NOT EXISTS korva_mat.hist_alt_cotacao_compra (
  id_hist_alt_cotacao_compra numeric(12)  NOT NULL DEFAULT nextval('korva_mat.sq_hist_alt_cotacao_compra'),
  id_cotacao_compra          numeric(10)  NOT NULL,
  data_alteracao             timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
  usuario                    varchar(128) NOT NULL DEFAULT current_user,
  nome_campo                 varchar(60)  NOT NULL,
  valor_anterior             varchar(100),
  valor_atual                varchar(100),
  CONSTRAINT pk_hist_alt_cotacao_compra PRIMARY KEY (id_hist_alt_cotacao_compra),
  CONSTRAINT fk_hist_alt_cotacao_compra_cotacao FOREIGN KEY (id_cotacao_compra)
    REFERENCES korva_mat.cotacao_compra (id_cotacao_compra) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_hist_alt_cotacao_compra_cotacao
  ON korva_mat.hist_alt_cotacao_compra (id_cotacao_compra);

-- Both change logs name the login and the server time of each change.
DROP TRIGGER IF EXISTS tg_autoria ON korva_mat.cotacao_compra_material_log;
CREATE TRIGGER tg_autoria BEFORE INSERT ON korva_mat.cotacao_compra_material_log
  FOR EACH ROW EXECUTE FUNCTION korva.tg_autoria('usuario', 'data_alteracao');
DROP TRIGGER IF EXISTS tg_autoria ON korva_mat.hist_alt_cotacao_compra;
CREATE TRIGGER tg_autoria BEFORE INSERT ON korva_mat.hist_alt_cotacao_compra
  FOR EACH ROW EXECUTE FUNCTION korva.tg_autoria('usuario', 'data_alteracao');

-- Payment terms offered in a participant's proposal.
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_cotacao_compra_forma_pagar;
CREATE TABLE IF NOT EXISTS korva_mat.cotacao_compra_forma_pagar (
  id_cotacao_compra_forma_pagar numeric(12) NOT NULL DEFAULT nextval('korva_mat.sq_cotacao_compra_forma_pagar'),
  id_cotacao_compra_fornecedor  numeric(10) NOT NULL,
  id_condicao_pagamento_compra  numeric(10) NOT NULL,
  CONSTRAINT pk_cotacao_compra_forma_pagar PRIMARY KEY (id_cotacao_compra_forma_pagar),
  CONSTRAINT uk_cotacao_compra_forma_pagar UNIQUE (id_cotacao_compra_fornecedor, id_condicao_pagamento_compra),
  CONSTRAINT fk_cotacao_compra_forma_pagar_fornecedor FOREIGN KEY (id_cotacao_compra_fornecedor)
    REFERENCES korva_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor) ON DELETE CASCADE,
  CONSTRAINT fk_cotacao_compra_forma_pagar_condicao FOREIGN KEY (id_condicao_pagamento_compra)
    REFERENCES korva_mat.condicao_pagamento_compra (id_condicao_pagamento_compra)
);
