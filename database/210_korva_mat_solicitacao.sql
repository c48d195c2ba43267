-- Purchase requests, request batches and request attachments.
SET client_min_messages = warning;
SET ROLE korva;

-- A batch groups requests that must be bought together; it is offered to
-- the buyer once closed (data_fechamento and usuario_fechamento set).
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_solicitacao_lote;
CREATE TABLE IF NOT EXISTS korva_mat.solicitacao_lote (
  id_solicitacao_lote numeric(10)  NOT NULL DEFAULT nextval('korva_mat.sq_solicitacao_lote'),
  codigo_empresa      numeric(4)   NOT NULL,
  data_solicitacao    date         NOT NULL,
  descricao           varchar(250),
  data_fechamento     date,
  usuario_fechamento  varchar(128),
  CONSTRAINT pk_solicitacao_lote PRIMARY KEY (id_solicitacao_lote)
);

-- Purchase requests. Numbers come from one sequence and are unique across
-- years. tipo 1 stock, 2 direct application; aprovado 'S' approved,
-- 'P' awaiting approval, 'N' not approved; origem 'P' standard request.
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_solicitacao_compra;
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_id_solicitacao_compra;
CREATE TABLE IF NOT EXISTS korva_mat.solicitacao_compra (
  ano_solicitacao               numeric(4)    NOT NULL,
  numero_solicitacao            numeric(10)   NOT NULL,
  id_solicitacao_compra         numeric(12)   NOT NULL DEFAULT nextval('korva_mat.sq_id_solicitacao_compra'),
  codigo_empresa                numeric(4)    NOT NULL,
  tipo                          numeric(1)    NOT NULL DEFAULT 1,
  forma                         numeric(1)    NOT NULL DEFAULT 1,
  origem                        varchar(1)    NOT NULL DEFAULT 'P',
  data                          timestamp(0)  NOT NULL DEFAULT LOCALTIMESTAMP(0),
  codigo_material               numeric(10)   NOT NULL,
  quantidade                    numeric(15,4) NOT NULL,
  codigo_unidade_medida         varchar(6),
  marca                         varchar(60),
  observacao                    varchar(1024),
  uso_interno                   varchar(250),
  previsao_entrega              date,
  prioridade                    numeric(1)    NOT NULL DEFAULT 0,
  codigo_funcionario            numeric(10),
  codigo_almoxarifado           numeric(6),
  codigo_objeto_custo           numeric(10),
  codigo_objeto_custo_orcamento numeric(10),
  codigo_empenho                varchar(30),
  sequencial_ordem_servico      numeric(10),
  aprovado                      varchar(1),
  data_aprovacao                date,
  autorizante                   varchar(128),
  codigo_usuario                varchar(128),
  ano_processo                  numeric(4),
  numero_processo               numeric(10),
  data_baixa                    timestamp(0),
  usuario_baixa                 varchar(128),
  id_solicitacao_lote           numeric(10),
  id_item_compra                numeric(12),
  usuario_redirecionamento      varchar(128),
  data_redirecionamento         timestamp(0),
  bk_usuario                    varchar(128),
  codigo_antigo                 varchar(30),
  CONSTRAINT pk_solicitacao_compra PRIMARY KEY (ano_solicitacao, numero_solicitacao),
  CONSTRAINT uk_solicitacao_compra_numero UNIQUE (numero_solicitacao),
  CONSTRAINT uk_solicitacao_compra_id UNIQUE (id_solicitacao_compra),
  CONSTRAINT fk_solicitacao_compra_material FOREIGN KEY (codigo_material)
    REFERENCES korva_mat.material (codigo_material),
  CONSTRAINT fk_solicitacao_compra_almoxarifado FOREIGN KEY (codigo_almoxarifado)
    REFERENCES korva_mat.almoxarifado (codigo_almoxarifado),
  CONSTRAINT fk_solicitacao_compra_unidade FOREIGN KEY (codigo_unidade_medida)
    REFERENCES korva_mat.unidade_medida (codigo_unidade_medida),
  CONSTRAINT fk_solicitacao_compra_lote FOREIGN KEY (id_solicitacao_lote)
    REFERENCES korva_mat.solicitacao_lote (id_solicitacao_lote),
  CONSTRAINT ck_solicitacao_compra_quantidade CHECK (quantidade > 0),
  CONSTRAINT ck_solicitacao_compra_tipo CHECK (tipo IN (1, 2)),
  CONSTRAINT ck_solicitacao_compra_aprovado CHECK (aprovado IN ('S', 'P', 'N'))
);
CREATE INDEX IF NOT EXISTS ix_solicitacao_compra_processo
  ON korva_mat.solicitacao_compra (ano_processo, numero_processo);
CREATE INDEX IF NOT EXISTS ix_solicitacao_compra_material
  ON korva_mat.solicitacao_compra (codigo_material, codigo_empresa);
CREATE INDEX IF NOT EXISTS ix_solicitacao_compra_lote
  ON korva_mat.solicitacao_compra (id_solicitacao_lote);

-- Files attached to a request; enviar_fornecedor 1 = goes with the purchase
-- order e-mail.
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_solicitacao_compra_anexos;
CREATE TABLE IF NOT EXISTS korva_mat.solicitacao_compra_anexos (
  id_solicitacao_compra_anexos numeric(12)  NOT NULL DEFAULT nextval('korva_mat.sq_solicitacao_compra_anexos'),
  ano_solicitacao              numeric(4)   NOT NULL,
  numero_solicitacao           numeric(10)  NOT NULL,
  nome_arquivo                 varchar(255) NOT NULL,
  observacao                   varchar(500),
  anexo                        bytea,
  enviar_fornecedor            numeric(1)   NOT NULL DEFAULT 1,
  usuario                      varchar(128) NOT NULL DEFAULT current_user,
  data                         timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
  CONSTRAINT pk_solicitacao_compra_anexos PRIMARY KEY (id_solicitacao_compra_anexos),
  CONSTRAINT fk_solicitacao_compra_anexos_solicitacao FOREIGN KEY (ano_solicitacao, numero_solicitacao)
    REFERENCES korva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao),
  CONSTRAINT ck_solicitacao_compra_anexos_enviar CHECK (enviar_fornecedor IN (0, 1))
);
CREATE INDEX IF NOT EXISTS ix_solicitacao_compra_anexos_solicitacao
  ON korva_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao);
