-- Purchase orders, their lines, instalments, deliveries and approvals; goods
-- receipts and returns to suppliers.
SET client_min_messages = warning;
SET ROLE korva;

-- A purchase order, generated per winning supplier of a process.
-- tipo_frete 'C' CIF, 'F' FOB, 'R' to be collected; aprovado 'S' approved,
-- 'N' rejected, empty while undecided; enviada 1 once sent to the supplier.
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_ordem_compra;
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_sequencial_ordem_compra;
CREATE TABLE IF NOT EXISTS korva_mat.ordem_compra (
  ano_ordem_compra             numeric(4)    NOT NULL,
  numero_ordem_compra          numeric(10)   NOT NULL,
  ano_processo                 numeric(4),
  numero_processo              numeric(10),
  codigo_fornecedor            numeric(10)   NOT NULL,
  codigo_empresa               numeric(4)    NOT NULL,
  codigo_indice                numeric(10)   NOT NULL DEFAULT 1,
  sequencial_local_entrega     numeric(6),
  id_condicao_pagamento_compra numeric(10),
  tipo_frete                   varchar(1),
  data_emissao                 date          NOT NULL,
  prazo_entrega                numeric(4),
  previsao_entrega             date,
  observacao                   varchar(4000),
  frete                        numeric(15,2) NOT NULL DEFAULT 0,
  desconto                     numeric(15,4) NOT NULL DEFAULT 0,
  acrescimos                   numeric(15,4) NOT NULL DEFAULT 0,
  ipi                          numeric(15,2) NOT NULL DEFAULT 0,
  valor_descontos              numeric(15,2) NOT NULL DEFAULT 0,
  valor_acrescimos             numeric(15,2) NOT NULL DEFAULT 0,
  valor_total                  numeric(17,2) NOT NULL DEFAULT 0,
  aprovado                     varchar(1),
  data_aprovado                timestamp(0),
  -- key of the order in the approval workflow (korva_ger.historico_workflow.chave)
  sequencial_ordem_compra      numeric(12)   NOT NULL DEFAULT nextval('korva_mat.sq_sequencial_ordem_compra'),
  usuario_criacao              varchar(128)  NOT NULL DEFAULT current_user,
  enviada                      numeric(1)    NOT NULL DEFAULT 0,
  data_envio                   date,
  data_baixa                   date,
  CONSTRAINT pk_ordem_compra PRIMARY KEY (ano_ordem_compra, numero_ordem_compra),
  CONSTRAINT uk_ordem_compra_sequencial UNIQUE (sequencial_ordem_compra),
  CONSTRAINT fk_ordem_compra_processo FOREIGN KEY (ano_processo, numero_processo)
    REFERENCES korva_mat.processo_compra (ano_processo, numero_processo),
  CONSTRAINT fk_ordem_compra_fornecedor FOREIGN KEY (codigo_fornecedor)
    REFERENCES korva_mat.fornecedor (codigo_fornecedor),
  CONSTRAINT fk_ordem_compra_local FOREIGN KEY (sequencial_local_entrega)
    REFERENCES korva_mat.local_entrega (sequencial_local_entrega),
  CONSTRAINT fk_ordem_compra_condicao FOREIGN KEY (id_condicao_pagamento_compra)
    REFERENCES korva_mat.condicao_pagamento_compra (id_condicao_pagamento_compra),
  CONSTRAINT ck_ordem_compra_aprovado CHECK (aprovado IN ('S', 'N')),
  CONSTRAINT ck_ordem_compra_enviada CHECK (enviada IN (0, 1))
);
CREATE INDEX IF NOT EXISTS ix_ordem_compra_processo
  ON korva_mat.ordem_compra (ano_processo, numero_processo);

-- Order lines; aprovado 1 = line approved.
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_item_compra;
CREATE TABLE IF NOT EXISTS korva_mat.item_compra (
  id_item_compra              numeric(12)   NOT NULL DEFAULT nextval('korva_mat.sq_item_compra'),
  ano_ordem_compra            numeric(4)    NOT NULL,
  numero_ordem_compra         numeric(10)   NOT NULL,
  codigo_material             numeric(10)   NOT NULL,
  codigo_unidade_medida       varchar(6),
  marca                       varchar(60),
  quantidade                  numeric(15,4) NOT NULL,
  valor_unitario              numeric(17,5) NOT NULL DEFAULT 0,
  valor_total                 numeric(17,4) NOT NULL DEFAULT 0,
  percentual_ipi              numeric(7,4)  NOT NULL DEFAULT 0,
  percentual_icms             numeric(7,4)  NOT NULL DEFAULT 0,
  valor_icms_st               numeric(15,2) NOT NULL DEFAULT 0,
  aprovado                    numeric(1)    NOT NULL DEFAULT 1,
  quantidade_recebida         numeric(15,4) NOT NULL DEFAULT 0,
  id_cotacao_compra_material  numeric(12),      -- the winning offer the line came from
  CONSTRAINT pk_item_compra PRIMARY KEY (id_item_compra),
  CONSTRAINT fk_item_compra_ordem FOREIGN KEY (ano_ordem_compra, numero_ordem_compra)
    REFERENCES korva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra) ON DELETE CASCADE,
  CONSTRAINT fk_item_compra_material FOREIGN KEY (codigo_material)
    REFERENCES korva_mat.material (codigo_material),
  CONSTRAINT ck_item_compra_quantidade CHECK (quantidade > 0)
);
CREATE INDEX IF NOT EXISTS ix_item_compra_ordem
  ON korva_mat.item_compra (ano_ordem_compra, numero_ordem_compra);
CREATE INDEX IF NOT EXISTS ix_item_compra_material ON korva_mat.item_compra (codigo_material);

-- Instalments of a supplier's purchase in a process, one per payment form
-- of its payment term.
CREATE TABLE IF NOT EXISTS korva_mat.pagamento_compra (
  ano_processo           numeric(4)    NOT NULL,
  numero_processo        numeric(10)   NOT NULL,
  codigo_fornecedor      numeric(10)   NOT NULL,
  codigo_forma_pagamento numeric(6)    NOT NULL,
  data_vencimento        date          NOT NULL,
  valor_parcela          numeric(15,2) NOT NULL DEFAULT 0,
  forma_pagamento        varchar(60),   -- payment preference chosen for the instalment
  dados_pagamento        varchar(500),  -- bank data of that preference
  CONSTRAINT pk_pagamento_compra
    PRIMARY KEY (ano_processo, numero_processo, codigo_fornecedor, codigo_forma_pagamento),
  CONSTRAINT fk_pagamento_compra_processo FOREIGN KEY (ano_processo, numero_processo)
    REFERENCES korva_mat.processo_compra (ano_processo, numero_processo),
  CONSTRAINT fk_pagamento_compra_fornecedor FOREIGN KEY (codigo_fornecedor)
    REFERENCES korva_mat.fornecedor (codigo_fornecedor),
  CONSTRAINT fk_pagamento_compra_forma FOREIGN KEY (codigo_forma_pagamento)
    REFERENCES korva_mat.forma_pagamento (codigo_forma_pagamento)
);

-- Goods receipts (entries) and their lines.
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_nota_entrada;
CREATE TABLE IF NOT EXISTS korva_mat.nota_entrada (
  sequencial_nota_entrada numeric(12)   NOT NULL DEFAULT nextval('korva_mat.sq_nota_entrada'),
  codigo_empresa          numeric(4)    NOT NULL,
  codigo_fornecedor       numeric(10)   NOT NULL,
  nota_entrada            numeric(10)   NOT NULL,   -- invoice number
  serie                   varchar(3),
  data_emissao            date          NOT NULL,
  data_entrada            date          NOT NULL,
  valor_total             numeric(17,2) NOT NULL DEFAULT 0,
  CONSTRAINT pk_nota_entrada PRIMARY KEY (sequencial_nota_entrada),
  CONSTRAINT fk_nota_entrada_fornecedor FOREIGN KEY (codigo_fornecedor)
    REFERENCES korva_mat.fornecedor (codigo_fornecedor)
);
CREATE INDEX IF NOT EXISTS ix_nota_entrada_fornecedor
  ON korva_mat.nota_entrada (codigo_fornecedor, data_entrada);

CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_item_entrada;
CREATE TABLE IF NOT EXISTS korva_mat.item_entrada (
  sequencial_item_entrada numeric(12)   NOT NULL DEFAULT nextval('korva_mat.sq_item_entrada'),
  sequencial_nota_entrada numeric(12)   NOT NULL,
  codigo_material         numeric(10)   NOT NULL,
  codigo_unidade_medida   varchar(6),
  quantidade              numeric(15,4) NOT NULL,
  quantidade_conversao    numeric(15,4),             -- quantity in the material's stock unit
  valor_unitario          numeric(17,5) NOT NULL DEFAULT 0,
  valor_total             numeric(17,2) NOT NULL DEFAULT 0,
  codigo_almoxarifado     numeric(6),
  ano_ordem_compra        numeric(4),
  numero_ordem_compra     numeric(10),
  id_item_compra          numeric(12),
  CONSTRAINT pk_item_entrada PRIMARY KEY (sequencial_item_entrada),
  CONSTRAINT fk_item_entrada_nota FOREIGN KEY (sequencial_nota_entrada)
    REFERENCES korva_mat.nota_entrada (sequencial_nota_entrada) ON DELETE CASCADE,
  CONSTRAINT fk_item_entrada_material FOREIGN KEY (codigo_material)
    REFERENCES korva_mat.material (codigo_material),
  CONSTRAINT fk_item_entrada_ordem FOREIGN KEY (ano_ordem_compra, numero_ordem_compra)
    REFERENCES korva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra),
  CONSTRAINT fk_item_entrada_item_compra FOREIGN KEY (id_item_compra)
    REFERENCES korva_mat.item_compra (id_item_compra)
);
CREATE INDEX IF NOT EXISTS ix_item_entrada_material
  ON korva_mat.item_entrada (codigo_material);
CREATE INDEX IF NOT EXISTS ix_item_entrada_nota
  ON korva_mat.item_entrada (sequencial_nota_entrada);

-- Deliveries received against a purchase order.
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_ordem_compra_entregue;
CREATE TABLE IF NOT EXISTS korva_mat.ordem_compra_entregue (
  id_ordem_compra_entregue numeric(12) NOT NULL DEFAULT nextval('korva_mat.sq_ordem_compra_entregue'),
  ano_ordem_compra         numeric(4)  NOT NULL,
  numero_ordem_compra      numeric(10) NOT NULL,
  sequencial_nota_entrada  numeric(12),
  data_entrega             date        NOT NULL,
  CONSTRAINT pk_ordem_compra_entregue PRIMARY KEY (id_ordem_compra_entregue),
  CONSTRAINT fk_ordem_compra_entregue_ordem FOREIGN KEY (ano_ordem_compra, numero_ordem_compra)
    REFERENCES korva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra) ON DELETE CASCADE,
  CONSTRAINT fk_ordem_compra_entregue_nota FOREIGN KEY (sequencial_nota_entrada)
    REFERENCES korva_mat.nota_entrada (sequencial_nota_entrada)
);
CREATE INDEX IF NOT EXISTS ix_ordem_compra_entregue_ordem
  ON korva_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra);

-- Approvals recorded for an order outside the workflow.
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_aprovacao_ordem_compra;
CREATE TABLE IF NOT EXISTS korva_mat.aprovacao_ordem_compra (
  id_aprovacao_ordem_compra numeric(12)  NOT NULL DEFAULT nextval('korva_mat.sq_aprovacao_ordem_compra'),
  ano_ordem_compra          numeric(4)   NOT NULL,
  numero_ordem_compra       numeric(10)  NOT NULL,
  codigo_funcionario        numeric(10),
  usuario                   varchar(128) NOT NULL DEFAULT current_user,
  data                      timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
  aprovado                  varchar(1)   NOT NULL DEFAULT 'S',
  CONSTRAINT pk_aprovacao_ordem_compra PRIMARY KEY (id_aprovacao_ordem_compra),
  CONSTRAINT fk_aprovacao_ordem_compra_ordem FOREIGN KEY (ano_ordem_compra, numero_ordem_compra)
    REFERENCES korva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra) ON DELETE CASCADE,
  CONSTRAINT ck_aprovacao_ordem_compra_aprovado CHECK (aprovado IN ('S', 'N'))
);

-- Outgoing invoices (here: goods sent back to a supplier) and the return
-- documents that turn them into supplier credits.
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_nota_saida;
CREATE TABLE IF NOT EXISTS korva_mat.nota_saida (
  sequencial_nota_saida numeric(12)   NOT NULL DEFAULT nextval('korva_mat.sq_nota_saida'),
  codigo_empresa        numeric(4)    NOT NULL,
  numero_nota_saida     numeric(10)   NOT NULL,
  serie                 varchar(3),
  data_emissao          date          NOT NULL,
  codigo_indice         numeric(10)   NOT NULL DEFAULT 1,
  codigo_fornecedor     numeric(10),
  valor_total           numeric(17,2) NOT NULL DEFAULT 0,
  CONSTRAINT pk_nota_saida PRIMARY KEY (sequencial_nota_saida)
);

CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_nota_devolucao;
CREATE TABLE IF NOT EXISTS korva_mat.nota_devolucao (
  id_nota_devolucao       numeric(12)   NOT NULL DEFAULT nextval('korva_mat.sq_nota_devolucao'),
  sequencial_nota_saida   numeric(12)   NOT NULL,
  sequencial_nota_entrada numeric(12),   -- receipt whose goods were returned
  codigo_fornecedor       numeric(10)   NOT NULL,
  data                    date          NOT NULL,
  valor                   numeric(17,2) NOT NULL,
  CONSTRAINT pk_nota_devolucao PRIMARY KEY (id_nota_devolucao),
  CONSTRAINT fk_nota_devolucao_nota_saida FOREIGN KEY (sequencial_nota_saida)
    REFERENCES korva_mat.nota_saida (sequencial_nota_saida),
  CONSTRAINT fk_nota_devolucao_nota_entrada FOREIGN KEY (sequencial_nota_entrada)
    REFERENCES korva_mat.nota_entrada (sequencial_nota_entrada),
  CONSTRAINT fk_nota_devolucao_fornecedor FOREIGN KEY (codigo_fornecedor)
    REFERENCES korva_mat.fornecedor (codigo_fornecedor)
);
