-- Materials and their registers: units, families and groups, warehouses and
-- stock, suppliers, delivery places, payment forms and terms, contracts,
-- purchase parameters, approval levels and BRC homologation.
SET client_min_messages = warning;
SET ROLE korva;

CREATE TABLE IF NOT EXISTS korva_mat.unidade_medida (
  codigo_unidade_medida varchar(6)  NOT NULL,
  descricao             varchar(60) NOT NULL,
  CONSTRAINT pk_unidade_medida PRIMARY KEY (codigo_unidade_medida)
);

CREATE TABLE IF NOT EXISTS korva_mat.familia (
  codigo_familia numeric(4)   NOT NULL,
  nome           varchar(100) NOT NULL,
  CONSTRAINT pk_familia PRIMARY KEY (codigo_familia)
);

-- A group inside a family. codigo_empenho is the group's own budget account;
-- conta_contabil its accounting account (stock account when groups do not
-- keep one per company); permite_todas_contas_consumo 1 = any active account
-- may bear consumption of the group.
CREATE TABLE IF NOT EXISTS korva_mat.grupo (
  codigo_familia               numeric(4)   NOT NULL,
  codigo_grupo                 numeric(4)   NOT NULL,
  nome                         varchar(100) NOT NULL,
  ativo                        numeric(1)   NOT NULL DEFAULT 1,
  codigo_empenho               varchar(30),
  conta_contabil               numeric(10),
  permite_todas_contas_consumo numeric(1)   NOT NULL DEFAULT 0,
  CONSTRAINT pk_grupo PRIMARY KEY (codigo_familia, codigo_grupo),
  CONSTRAINT fk_grupo_familia FOREIGN KEY (codigo_familia)
    REFERENCES korva_mat.familia (codigo_familia)
);

-- Identification of a material: whether it may be bought and whether its
-- requests need approval.
CREATE TABLE IF NOT EXISTS korva_mat.identificacao (
  codigo_identificacao numeric(4)  NOT NULL,
  descricao            varchar(60) NOT NULL,
  compra               numeric(1)  NOT NULL DEFAULT 1,
  confirma             numeric(1)  NOT NULL DEFAULT 0,
  CONSTRAINT pk_identificacao PRIMARY KEY (codigo_identificacao)
);

-- Material types of the BRC food-safety standard.
CREATE TABLE IF NOT EXISTS korva_mat.brc_tipo_material (
  id_tipo_material_brc numeric(6)   NOT NULL,
  descricao            varchar(100) NOT NULL,
  CONSTRAINT pk_brc_tipo_material PRIMARY KEY (id_tipo_material_brc)
);

CREATE TABLE IF NOT EXISTS korva_mat.almoxarifado (
  codigo_almoxarifado numeric(6)   NOT NULL,
  codigo_empresa      numeric(4)   NOT NULL,
  nome                varchar(100) NOT NULL,
  codigo_objeto_custo numeric(10),            -- cost object stock purchases are charged to
  ativo               numeric(1)   NOT NULL DEFAULT 1,
  CONSTRAINT pk_almoxarifado PRIMARY KEY (codigo_almoxarifado)
);

CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_endereco_almoxarifado;
CREATE TABLE IF NOT EXISTS korva_mat.endereco_almoxarifado (
  id_endereco_almoxarifado numeric(10) NOT NULL DEFAULT nextval('korva_mat.sq_endereco_almoxarifado'),
  codigo_almoxarifado      numeric(6)  NOT NULL,
  descricao                varchar(60) NOT NULL,   -- street, shelf, position
  CONSTRAINT pk_endereco_almoxarifado PRIMARY KEY (id_endereco_almoxarifado),
  CONSTRAINT fk_endereco_almoxarifado_almoxarifado FOREIGN KEY (codigo_almoxarifado)
    REFERENCES korva_mat.almoxarifado (codigo_almoxarifado) ON DELETE CASCADE
);

-- Materials. codigo_unidade_medida is the stock unit; codigo_almoxarifado the
-- standard warehouse; data_visto set once the purchasing department released
-- the material for purchase.
CREATE TABLE IF NOT EXISTS korva_mat.material (
  codigo_material       numeric(10)  NOT NULL,
  nome                  varchar(250) NOT NULL,
  codigo_familia        numeric(4)   NOT NULL,
  codigo_grupo          numeric(4)   NOT NULL,
  codigo_unidade_medida varchar(6)   NOT NULL,
  codigo_almoxarifado   numeric(6),
  codigo_identificacao  numeric(4),
  aplicacao_direta      numeric(1)   NOT NULL DEFAULT 0,  -- 1 = only for direct application
  tipo_material         varchar(1),
  data_visto            date,
  lead_time             numeric(5),                      -- days
  estoque_minimo        numeric(15,4),
  estoque_maximo        numeric(15,4),
  id_tipo_material_brc  numeric(6),                      -- null = not tracked by BRC
  icms_entrada          numeric(5,2),
  ipi_entrada           numeric(5,2),
  icms_saida            numeric(5,2),
  ipi_saida             numeric(5,2),
  ativo                 numeric(1)   NOT NULL DEFAULT 1,
  CONSTRAINT pk_material PRIMARY KEY (codigo_material),
  CONSTRAINT fk_material_grupo FOREIGN KEY (codigo_familia, codigo_grupo)
    REFERENCES korva_mat.grupo (codigo_familia, codigo_grupo),
  CONSTRAINT fk_material_unidade FOREIGN KEY (codigo_unidade_medida)
    REFERENCES korva_mat.unidade_medida (codigo_unidade_medida),
  CONSTRAINT fk_material_almoxarifado FOREIGN KEY (codigo_almoxarifado)
    REFERENCES korva_mat.almoxarifado (codigo_almoxarifado),
  CONSTRAINT fk_material_identificacao FOREIGN KEY (codigo_identificacao)
    REFERENCES korva_mat.identificacao (codigo_identificacao),
  CONSTRAINT fk_material_brc_tipo FOREIGN KEY (id_tipo_material_brc)
    REFERENCES korva_mat.brc_tipo_material (id_tipo_material_brc)
);
CREATE INDEX IF NOT EXISTS ix_material_grupo ON korva_mat.material (codigo_familia, codigo_grupo);

-- Units a material is bought in: fator_conversao stock units per one unit of
-- unidade_medida_conversao (a box of 12 has factor 12). unidade_default = 1
-- marks the unit requests are written in (one per material).
CREATE TABLE IF NOT EXISTS korva_mat.conversao_unidade (
  codigo_material          numeric(10)   NOT NULL,
  unidade_medida_conversao varchar(6)    NOT NULL,
  fator_conversao          numeric(15,6) NOT NULL DEFAULT 1,
  unidade_default          numeric(1)    NOT NULL DEFAULT 0,
  CONSTRAINT pk_conversao_unidade PRIMARY KEY (codigo_material, unidade_medida_conversao),
  CONSTRAINT fk_conversao_unidade_material FOREIGN KEY (codigo_material)
    REFERENCES korva_mat.material (codigo_material) ON DELETE CASCADE,
  CONSTRAINT fk_conversao_unidade_unidade FOREIGN KEY (unidade_medida_conversao)
    REFERENCES korva_mat.unidade_medida (codigo_unidade_medida),
  CONSTRAINT ck_conversao_unidade_fator CHECK (fator_conversao > 0)
);
CREATE UNIQUE INDEX IF NOT EXISTS uk_conversao_unidade_default
  ON korva_mat.conversao_unidade (codigo_material) WHERE unidade_default = 1;

-- Stock row of a material in a warehouse.
CREATE TABLE IF NOT EXISTS korva_mat.estoque (
  codigo_material          numeric(10)   NOT NULL,
  codigo_almoxarifado      numeric(6)    NOT NULL,
  id_endereco_almoxarifado numeric(10),
  estoque_minimo           numeric(15,4),
  estoque_maximo           numeric(15,4),
  ativo                    numeric(1)    NOT NULL DEFAULT 1,
  CONSTRAINT pk_estoque PRIMARY KEY (codigo_material, codigo_almoxarifado),
  CONSTRAINT fk_estoque_material FOREIGN KEY (codigo_material)
    REFERENCES korva_mat.material (codigo_material),
  CONSTRAINT fk_estoque_almoxarifado FOREIGN KEY (codigo_almoxarifado)
    REFERENCES korva_mat.almoxarifado (codigo_almoxarifado),
  CONSTRAINT fk_estoque_endereco FOREIGN KEY (id_endereco_almoxarifado)
    REFERENCES korva_mat.endereco_almoxarifado (id_endereco_almoxarifado)
);
CREATE INDEX IF NOT EXISTS ix_estoque_almoxarifado ON korva_mat.estoque (codigo_almoxarifado);

-- Daily stock movement of a material in a warehouse; "saldo" is the balance
-- at the end of the day.
CREATE TABLE IF NOT EXISTS korva_mat.saldo_estoque (
  codigo_material     numeric(10)   NOT NULL,
  codigo_almoxarifado numeric(6)    NOT NULL,
  data_saldo          date          NOT NULL,
  quantidade_entrada  numeric(15,4) NOT NULL DEFAULT 0,
  quantidade_saida    numeric(15,4) NOT NULL DEFAULT 0,
  saldo               numeric(15,4) NOT NULL DEFAULT 0,
  CONSTRAINT pk_saldo_estoque PRIMARY KEY (codigo_material, codigo_almoxarifado, data_saldo),
  CONSTRAINT fk_saldo_estoque_estoque FOREIGN KEY (codigo_material, codigo_almoxarifado)
    REFERENCES korva_mat.estoque (codigo_material, codigo_almoxarifado)
);

-- Blocking history of a material; the latest row decides ('B' blocked,
-- 'L' released).
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_historico_bloqueio_material;
CREATE TABLE IF NOT EXISTS korva_mat.historico_bloqueio_material (
  id_historico_bloqueio_material numeric(10)  NOT NULL DEFAULT nextval('korva_mat.sq_historico_bloqueio_material'),
  codigo_material                numeric(10)  NOT NULL,
  data                           timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
  tipo                           varchar(1)   NOT NULL,
  usuario                        varchar(128) NOT NULL DEFAULT current_user,
  motivo                         varchar(250),
  CONSTRAINT pk_historico_bloqueio_material PRIMARY KEY (id_historico_bloqueio_material),
  CONSTRAINT fk_historico_bloqueio_material_material FOREIGN KEY (codigo_material)
    REFERENCES korva_mat.material (codigo_material),
  CONSTRAINT ck_historico_bloqueio_material_tipo CHECK (tipo IN ('B', 'L'))
);
CREATE INDEX IF NOT EXISTS ix_historico_bloqueio_material
  ON korva_mat.historico_bloqueio_material (codigo_material, data);

-- Suppliers. situacao 'A' active, 'B' blocked, 'I' inactive;
-- forma_envio_cotacao 'F' printed form, 'E' e-mail.
CREATE TABLE IF NOT EXISTS korva_mat.fornecedor (
  codigo_fornecedor   numeric(10)  NOT NULL,
  id_entidade         numeric(10)  NOT NULL,
  razao_social        varchar(100) NOT NULL,
  nome_fantasia       varchar(100),
  tipo_pessoa         varchar(1)   NOT NULL DEFAULT 'J',
  cgc                 varchar(20),            -- CNPJ or CPF, digits only
  inscricao_estadual  varchar(20),
  endereco            varchar(100),
  numero              varchar(10),
  bairro              varchar(60),
  codigo_cidade       numeric(7),
  cep                 varchar(9),
  fone                varchar(20),
  fax                 varchar(20),
  e_mail              varchar(100),
  nome_vendedor       varchar(60),
  situacao            varchar(1)   NOT NULL DEFAULT 'A',
  forma_envio_cotacao varchar(1),
  CONSTRAINT pk_fornecedor PRIMARY KEY (codigo_fornecedor),
  CONSTRAINT ck_fornecedor_situacao CHECK (situacao IN ('A', 'B', 'I')),
  CONSTRAINT ck_fornecedor_tipo_pessoa CHECK (tipo_pessoa IN ('F', 'J'))
);
CREATE INDEX IF NOT EXISTS ix_fornecedor_entidade ON korva_mat.fornecedor (id_entidade);

-- Materials a supplier supplies, with the supplier's own name and code.
CREATE TABLE IF NOT EXISTS korva_mat.material_fornecedor (
  codigo_material     numeric(10)  NOT NULL,
  codigo_fornecedor   numeric(10)  NOT NULL,
  nome_material       varchar(250),
  codigo_referencia   varchar(30),
  CONSTRAINT pk_material_fornecedor PRIMARY KEY (codigo_material, codigo_fornecedor),
  CONSTRAINT fk_material_fornecedor_material FOREIGN KEY (codigo_material)
    REFERENCES korva_mat.material (codigo_material) ON DELETE CASCADE,
  CONSTRAINT fk_material_fornecedor_fornecedor FOREIGN KEY (codigo_fornecedor)
    REFERENCES korva_mat.fornecedor (codigo_fornecedor) ON DELETE CASCADE
);

-- Families and groups a supplier supplies.
CREATE TABLE IF NOT EXISTS korva_mat.grupo_fornecedor (
  codigo_fornecedor numeric(10) NOT NULL,
  codigo_familia    numeric(4)  NOT NULL,
  codigo_grupo      numeric(4)  NOT NULL,
  CONSTRAINT pk_grupo_fornecedor PRIMARY KEY (codigo_fornecedor, codigo_familia, codigo_grupo),
  CONSTRAINT fk_grupo_fornecedor_fornecedor FOREIGN KEY (codigo_fornecedor)
    REFERENCES korva_mat.fornecedor (codigo_fornecedor) ON DELETE CASCADE,
  CONSTRAINT fk_grupo_fornecedor_grupo FOREIGN KEY (codigo_familia, codigo_grupo)
    REFERENCES korva_mat.grupo (codigo_familia, codigo_grupo)
);

-- Groups a database user may request materials of.
CREATE TABLE IF NOT EXISTS korva_mat.grupo_usuario (
  usuario         varchar(128) NOT NULL,
  codigo_familia  numeric(4)   NOT NULL,
  codigo_grupo    numeric(4)   NOT NULL,
  solicita_compra numeric(1)   NOT NULL DEFAULT 1,
  CONSTRAINT pk_grupo_usuario PRIMARY KEY (usuario, codigo_familia, codigo_grupo),
  CONSTRAINT fk_grupo_usuario_grupo FOREIGN KEY (codigo_familia, codigo_grupo)
    REFERENCES korva_mat.grupo (codigo_familia, codigo_grupo)
);

-- Accounts a group admits for consumption, each with an optional default
-- cost object.
CREATE TABLE IF NOT EXISTS korva_mat.grupo_objeto_empenho (
  codigo_familia      numeric(4)  NOT NULL,
  codigo_grupo        numeric(4)  NOT NULL,
  codigo_empenho      varchar(30) NOT NULL,
  codigo_objeto_custo numeric(10),
  CONSTRAINT pk_grupo_objeto_empenho PRIMARY KEY (codigo_familia, codigo_grupo, codigo_empenho),
  CONSTRAINT fk_grupo_objeto_empenho_grupo FOREIGN KEY (codigo_familia, codigo_grupo)
    REFERENCES korva_mat.grupo (codigo_familia, codigo_grupo)
);

-- Stock account of a group per company (codigo_conta_contabil).
CREATE TABLE IF NOT EXISTS korva_mat.grupo_conta_contabil (
  codigo_familia numeric(4)  NOT NULL,
  codigo_grupo   numeric(4)  NOT NULL,
  codigo_empresa numeric(4)  NOT NULL,
  conta_estoque  numeric(10) NOT NULL,
  CONSTRAINT pk_grupo_conta_contabil PRIMARY KEY (codigo_familia, codigo_grupo, codigo_empresa),
  CONSTRAINT fk_grupo_conta_contabil_grupo FOREIGN KEY (codigo_familia, codigo_grupo)
    REFERENCES korva_mat.grupo (codigo_familia, codigo_grupo)
);

-- Delivery places; exactly one is the default of new purchase processes.
CREATE TABLE IF NOT EXISTS korva_mat.local_entrega (
  sequencial_local_entrega numeric(6)   NOT NULL,
  descricao_local          varchar(100) NOT NULL,
  codigo_empresa           numeric(4),
  endereco                 varchar(100),
  numero                   varchar(10),
  bairro                   varchar(60),
  codigo_cidade            numeric(7),
  cep                      varchar(9),
  cgc                      varchar(20),
  inscricao_estadual       varchar(20),
  local_default            numeric(1)   NOT NULL DEFAULT 0,
  CONSTRAINT pk_local_entrega PRIMARY KEY (sequencial_local_entrega),
  CONSTRAINT ck_local_entrega_default CHECK (local_default IN (0, 1))
);
CREATE UNIQUE INDEX IF NOT EXISTS uk_local_entrega_default
  ON korva_mat.local_entrega (local_default) WHERE local_default = 1;

-- Payment forms: "dias" after which an instalment falls due; data = 1 when
-- an instalment of this form carries a date typed by the user; tipo 'VI'
-- marks cash payment.
CREATE TABLE IF NOT EXISTS korva_mat.forma_pagamento (
  codigo_forma_pagamento numeric(6)  NOT NULL,
  descricao              varchar(60) NOT NULL,
  dias                   numeric(4)  NOT NULL DEFAULT 0,
  data                   numeric(1)  NOT NULL DEFAULT 0,
  tipo                   varchar(2),
  CONSTRAINT pk_forma_pagamento PRIMARY KEY (codigo_forma_pagamento)
);

-- Purchase payment terms, global (no supplier) or of one supplier.
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_condicao_pagamento_compra;
CREATE TABLE IF NOT EXISTS korva_mat.condicao_pagamento_compra (
  id_condicao_pagamento_compra numeric(10)  NOT NULL DEFAULT nextval('korva_mat.sq_condicao_pagamento_compra'),
  descricao                    varchar(100) NOT NULL,
  desconto                     numeric(7,4) NOT NULL DEFAULT 0,   -- percent
  codigo_fornecedor            numeric(10),
  CONSTRAINT pk_condicao_pagamento_compra PRIMARY KEY (id_condicao_pagamento_compra),
  CONSTRAINT fk_condicao_pagamento_compra_fornecedor FOREIGN KEY (codigo_fornecedor)
    REFERENCES korva_mat.fornecedor (codigo_fornecedor)
);

CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_condicao_pagamento_compra_i;
CREATE TABLE IF NOT EXISTS korva_mat.condicao_pagamento_compra_item (
  id_condicao_pagamento_compra_i numeric(10)  NOT NULL DEFAULT nextval('korva_mat.sq_condicao_pagamento_compra_i'),
  id_condicao_pagamento_compra   numeric(10)  NOT NULL,
  codigo_forma_pagamento         numeric(6)   NOT NULL,
  data                           date,
  percentual_pagamento           numeric(7,4) NOT NULL DEFAULT 0,
  gerar_adiantamento             numeric(1)   NOT NULL DEFAULT 0,
  CONSTRAINT pk_condicao_pagamento_compra_item PRIMARY KEY (id_condicao_pagamento_compra_i),
  CONSTRAINT fk_condicao_pagamento_compra_item_condicao FOREIGN KEY (id_condicao_pagamento_compra)
    REFERENCES korva_mat.condicao_pagamento_compra (id_condicao_pagamento_compra) ON DELETE CASCADE,
  CONSTRAINT fk_condicao_pagamento_compra_item_forma FOREIGN KEY (codigo_forma_pagamento)
    REFERENCES korva_mat.forma_pagamento (codigo_forma_pagamento),
  CONSTRAINT ck_condicao_pagamento_compra_item_percentual
    CHECK (percentual_pagamento >= 0 AND percentual_pagamento <= 100)
);
CREATE INDEX IF NOT EXISTS ix_condicao_pagamento_compra_item_condicao
  ON korva_mat.condicao_pagamento_compra_item (id_condicao_pagamento_compra);

-- BRC homologation of a supplier (situacao 'V' valid, 'S' suspended,
-- 'C' cancelled) and the material types it covers.
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_brc_homolog_fornecedor;
CREATE TABLE IF NOT EXISTS korva_mat.brc_homolog_fornecedor (
  id_homolog_fornecedor numeric(10) NOT NULL DEFAULT nextval('korva_mat.sq_brc_homolog_fornecedor'),
  codigo_fornecedor     numeric(10) NOT NULL,
  data_inicial          date        NOT NULL,
  data_final            date        NOT NULL,
  situacao              varchar(1)  NOT NULL DEFAULT 'V',
  CONSTRAINT pk_brc_homolog_fornecedor PRIMARY KEY (id_homolog_fornecedor),
  CONSTRAINT fk_brc_homolog_fornecedor_fornecedor FOREIGN KEY (codigo_fornecedor)
    REFERENCES korva_mat.fornecedor (codigo_fornecedor),
  CONSTRAINT ck_brc_homolog_fornecedor_situacao CHECK (situacao IN ('V', 'S', 'C'))
);

CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_brc_homolog_fornec_material;
CREATE TABLE IF NOT EXISTS korva_mat.brc_homolog_fornec_material (
  id_homolog_fornec_material numeric(10) NOT NULL DEFAULT nextval('korva_mat.sq_brc_homolog_fornec_material'),
  id_homolog_fornecedor      numeric(10) NOT NULL,
  id_tipo_material_brc       numeric(6)  NOT NULL,
  CONSTRAINT pk_brc_homolog_fornec_material PRIMARY KEY (id_homolog_fornec_material),
  CONSTRAINT uk_brc_homolog_fornec_material UNIQUE (id_homolog_fornecedor, id_tipo_material_brc),
  CONSTRAINT fk_brc_homolog_fornec_material_homolog FOREIGN KEY (id_homolog_fornecedor)
    REFERENCES korva_mat.brc_homolog_fornecedor (id_homolog_fornecedor) ON DELETE CASCADE,
  CONSTRAINT fk_brc_homolog_fornec_material_tipo FOREIGN KEY (id_tipo_material_brc)
    REFERENCES korva_mat.brc_tipo_material (id_tipo_material_brc)
);

-- Purchase parameters, one row per company.
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_parametro_materiais;
CREATE TABLE IF NOT EXISTS korva_mat.parametro_materiais (
  id_parametro_materiais       numeric(6)    NOT NULL DEFAULT nextval('korva_mat.sq_parametro_materiais'),
  codigo_empresa               numeric(4)    NOT NULL,
  permite_varios_vencedores    numeric(1)    NOT NULL DEFAULT 0,
  utiliza_processo_web         numeric(1)    NOT NULL DEFAULT 0,
  url_processo_web             varchar(500),          -- suppliers' web page, the token is appended
  url_criptografia_cotacao     varchar(500),          -- web link service, the participant key is appended
  link_cotacao_web             varchar(500),          -- generic link put in invitations
  tipo_tolerancia_prazo_pagto  varchar(1),            -- 'D' days, else percent of the average term
  valor_tolerancia_prazo_pagto numeric(7,2),
  ativa_validacao_pagamento_oc numeric(1),
  metodo_calc_prazo_entrega_oc varchar(1),            -- 'E' issue, 'A' approval, 'V' sending date
  utiliza_normativa_brc        numeric(1)    NOT NULL DEFAULT 0,
  ativar_alcadas_compras       numeric(1)    NOT NULL DEFAULT 0,
  id_auto_texto_cotacao        numeric(10),
  id_auto_texto_ordem_compra   numeric(10),
  id_auto_texto_processo_web   numeric(10),
  assunto_mail_ordem_compra    varchar(500),
  mensagem_mail_ordem_compra   text,
  tamanho_maximo_anexo         numeric(5)    NOT NULL DEFAULT 5,   -- megabytes per attached file
  imprime_prazo_pgto_oc        varchar(1),            -- 'D' print due dates on orders, else days
  CONSTRAINT pk_parametro_materiais PRIMARY KEY (id_parametro_materiais),
  CONSTRAINT uk_parametro_materiais_empresa UNIQUE (codigo_empresa)
);

-- Minimum number of participants by the highest proposal total.
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_param_cotacao_participante;
CREATE TABLE IF NOT EXISTS korva_mat.parametro_cotacao_participante (
  id_param_cotacao_participante numeric(10)   NOT NULL DEFAULT nextval('korva_mat.sq_param_cotacao_participante'),
  id_parametro_materiais        numeric(6)    NOT NULL,
  valor_inicial                 numeric(15,2) NOT NULL,
  valor_final                   numeric(15,2) NOT NULL,
  quantidade_participante       numeric(3)    NOT NULL,
  CONSTRAINT pk_parametro_cotacao_participante PRIMARY KEY (id_param_cotacao_participante),
  CONSTRAINT fk_parametro_cotacao_participante_parametro FOREIGN KEY (id_parametro_materiais)
    REFERENCES korva_mat.parametro_materiais (id_parametro_materiais) ON DELETE CASCADE,
  CONSTRAINT ck_parametro_cotacao_participante_faixa CHECK (valor_inicial <= valor_final)
);

-- General ('G') and special ('E') purchase conditions printed on orders.
CREATE TABLE IF NOT EXISTS korva_mat.condicoes_compra (
  codigo_empresa  numeric(4)   NOT NULL,
  codigo_condicao numeric(6)   NOT NULL,
  tipo            varchar(1)   NOT NULL DEFAULT 'G',
  descricao       varchar(255) NOT NULL,
  CONSTRAINT pk_condicoes_compra PRIMARY KEY (codigo_empresa, codigo_condicao),
  CONSTRAINT ck_condicoes_compra_tipo CHECK (tipo IN ('G', 'E'))
);

-- Authority levels of purchase orders by value, and special levels by
-- material family and group; imprime_condicoes 1 = print the purchase
-- conditions on the order.
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_alcada;
CREATE TABLE IF NOT EXISTS korva_mat.alcada (
  id_alcada         numeric(10)   NOT NULL DEFAULT nextval('korva_mat.sq_alcada'),
  codigo_empresa    numeric(4)    NOT NULL,
  descricao         varchar(100),
  valor_inicial     numeric(15,2) NOT NULL DEFAULT 0,
  valor_final       numeric(15,2),
  codigo_funcionario numeric(10),
  imprime_condicoes numeric(1)    NOT NULL DEFAULT 0,
  CONSTRAINT pk_alcada PRIMARY KEY (id_alcada)
);

CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_alcada_especial;
CREATE TABLE IF NOT EXISTS korva_mat.alcada_especial (
  id_alcada_especial numeric(10) NOT NULL DEFAULT nextval('korva_mat.sq_alcada_especial'),
  codigo_empresa     numeric(4)  NOT NULL,
  codigo_familia     numeric(4)  NOT NULL,
  codigo_grupo       numeric(4)  NOT NULL,
  codigo_funcionario numeric(10),
  imprime_condicoes  numeric(1)  NOT NULL DEFAULT 0,
  CONSTRAINT pk_alcada_especial PRIMARY KEY (id_alcada_especial),
  CONSTRAINT fk_alcada_especial_grupo FOREIGN KEY (codigo_familia, codigo_grupo)
    REFERENCES korva_mat.grupo (codigo_familia, codigo_grupo)
);

-- Supply contracts: prices and terms agreed with a supplier for a company
-- until data_validade; situacao 'A' active; data_baixa set when ended early.
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_contrato_fornecedor;
CREATE TABLE IF NOT EXISTS korva_mat.contrato_fornecedor (
  id_contrato_fornecedor       numeric(10)  NOT NULL DEFAULT nextval('korva_mat.sq_contrato_fornecedor'),
  codigo_fornecedor            numeric(10)  NOT NULL,
  codigo_empresa               numeric(4)   NOT NULL,
  numero_contrato              varchar(30),
  data_inicio                  date,
  data_validade                date         NOT NULL,
  situacao                     varchar(1)   NOT NULL DEFAULT 'A',
  data_baixa                   date,
  tipo_frete                   varchar(1),
  prazo_entrega                numeric(4),
  id_condicao_pagamento_compra numeric(10),
  sequencial_local_entrega     numeric(6),
  observacao                   varchar(1000),
  CONSTRAINT pk_contrato_fornecedor PRIMARY KEY (id_contrato_fornecedor),
  CONSTRAINT fk_contrato_fornecedor_fornecedor FOREIGN KEY (codigo_fornecedor)
    REFERENCES korva_mat.fornecedor (codigo_fornecedor),
  CONSTRAINT fk_contrato_fornecedor_condicao FOREIGN KEY (id_condicao_pagamento_compra)
    REFERENCES korva_mat.condicao_pagamento_compra (id_condicao_pagamento_compra),
  CONSTRAINT fk_contrato_fornecedor_local FOREIGN KEY (sequencial_local_entrega)
    REFERENCES korva_mat.local_entrega (sequencial_local_entrega),
  CONSTRAINT ck_contrato_fornecedor_tipo_frete CHECK (tipo_frete IN ('C', 'F', 'R'))
);

CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_contrato_fornecedor_item;
CREATE TABLE IF NOT EXISTS korva_mat.contrato_fornecedor_item (
  id_contrato_fornecedor_item numeric(10)   NOT NULL DEFAULT nextval('korva_mat.sq_contrato_fornecedor_item'),
  id_contrato_fornecedor      numeric(10)   NOT NULL,
  codigo_material             numeric(10)   NOT NULL,
  valor_unitario              numeric(17,5) NOT NULL,
  valor_imposto               numeric(15,4) NOT NULL DEFAULT 0,   -- IPI percent
  CONSTRAINT pk_contrato_fornecedor_item PRIMARY KEY (id_contrato_fornecedor_item),
  CONSTRAINT uk_contrato_fornecedor_item_material UNIQUE (id_contrato_fornecedor, codigo_material),
  CONSTRAINT fk_contrato_fornecedor_item_contrato FOREIGN KEY (id_contrato_fornecedor)
    REFERENCES korva_mat.contrato_fornecedor (id_contrato_fornecedor) ON DELETE CASCADE,
  CONSTRAINT fk_contrato_fornecedor_item_material FOREIGN KEY (codigo_material)
    REFERENCES korva_mat.material (codigo_material)
);
CREATE INDEX IF NOT EXISTS ix_contrato_fornecedor_item_material
  ON korva_mat.contrato_fornecedor_item (codigo_material);
