-- Finance: cities, currency indices and their daily values, customers and
-- representatives, payable titles, their settlements and supplier credits.
SET client_min_messages = warning;
SET ROLE korva;

CREATE TABLE IF NOT EXISTS korva_fin.cidade (
  codigo_cidade numeric(7)   NOT NULL,   -- IBGE code of the city
  nome          varchar(100) NOT NULL,
  uf            varchar(2),
  codigo_pais   numeric(5)   NOT NULL DEFAULT 1058,
  CONSTRAINT pk_cidade PRIMARY KEY (codigo_cidade)
);

-- Currencies and other indices; "cifra" is the currency sign.
CREATE TABLE IF NOT EXISTS korva_fin.indice (
  codigo_indice numeric(10)  NOT NULL,
  descricao     varchar(60)  NOT NULL,
  cifra         varchar(5),
  CONSTRAINT pk_indice PRIMARY KEY (codigo_indice)
);

-- Value of an index on a day (for a currency: how many units of the
-- national currency one unit is worth). The rate of a date is the value of
-- the latest day on or before it.
CREATE TABLE IF NOT EXISTS korva_fin.cotacao_indice (
  codigo_indice numeric(10)   NOT NULL,
  data          date          NOT NULL,
  valor         numeric(18,8) NOT NULL,
  CONSTRAINT pk_cotacao_indice PRIMARY KEY (codigo_indice, data),
  CONSTRAINT fk_cotacao_indice_indice FOREIGN KEY (codigo_indice)
    REFERENCES korva_fin.indice (codigo_indice) ON DELETE CASCADE,
  CONSTRAINT ck_cotacao_indice_valor CHECK (valor > 0)
);

CREATE TABLE IF NOT EXISTS korva_fin.cliente (
  codigo_cliente numeric(10)  NOT NULL,
  id_entidade    numeric(10)  NOT NULL,
  razao_social   varchar(100) NOT NULL,
  nome_fantazia  varchar(100),
  fone           varchar(20),
  fax            varchar(20),
  e_mail         varchar(100),
  CONSTRAINT pk_cliente PRIMARY KEY (codigo_cliente)
);

CREATE TABLE IF NOT EXISTS korva_fin.representante (
  codigo_representante numeric(10)  NOT NULL,
  id_entidade          numeric(10)  NOT NULL,
  razao_social         varchar(100) NOT NULL,
  nome_fantasia        varchar(100),
  fone                 varchar(20),
  fax                  varchar(20),
  e_mail               varchar(100),
  CONSTRAINT pk_representante PRIMARY KEY (codigo_representante)
);

CREATE TABLE IF NOT EXISTS korva_fin.especie_titulo (
  codigo_especie varchar(5)  NOT NULL,
  descricao      varchar(60) NOT NULL,
  CONSTRAINT pk_especie_titulo PRIMARY KEY (codigo_especie)
);

-- Kinds of settlement of a title (payment, offset against a credit, ...).
CREATE TABLE IF NOT EXISTS korva_fin.tipo_baixa (
  codigo_tipo_baixa numeric(4)  NOT NULL,
  descricao         varchar(60) NOT NULL,
  CONSTRAINT pk_tipo_baixa PRIMARY KEY (codigo_tipo_baixa)
);

-- Financial parameters per company: for each addition and deduction slot of
-- a settlement, its default ledger account (codigo_conta_contabil), which
-- title charges or discounts it collects, and whether the user may change
-- the account or the amount.
CREATE TABLE IF NOT EXISTS korva_fin.parametros (
  codigo_empresa                 numeric(4)  NOT NULL,
  pag_acrescimo1                 numeric(10),
  pag_acrescimo2                 numeric(10),
  pag_desconto1                  numeric(10),
  pag_desconto2                  numeric(10),
  pag_acrescimo1_multa           numeric(1) NOT NULL DEFAULT 0,
  pag_acrescimo1_mora            numeric(1) NOT NULL DEFAULT 0,
  pag_acrescimo1_outros          numeric(1) NOT NULL DEFAULT 0,
  pag_acrescimo2_multa           numeric(1) NOT NULL DEFAULT 0,
  pag_acrescimo2_mora            numeric(1) NOT NULL DEFAULT 0,
  pag_acrescimo2_outros          numeric(1) NOT NULL DEFAULT 0,
  pag_desconto1_desconto_ate     numeric(1) NOT NULL DEFAULT 0,
  pag_desconto1_abatimento       numeric(1) NOT NULL DEFAULT 0,
  pag_desconto1_desconto_diario  numeric(1) NOT NULL DEFAULT 0,
  pag_desconto2_desconto_ate     numeric(1) NOT NULL DEFAULT 0,
  pag_desconto2_abatimento       numeric(1) NOT NULL DEFAULT 0,
  pag_desconto2_desconto_diario  numeric(1) NOT NULL DEFAULT 0,
  pag_acrescimo1_permite_conta   numeric(1) NOT NULL DEFAULT 0,
  pag_acrescimo2_permite_conta   numeric(1) NOT NULL DEFAULT 0,
  pag_desconto1_permite_conta    numeric(1) NOT NULL DEFAULT 0,
  pag_desconto2_permite_conta    numeric(1) NOT NULL DEFAULT 0,
  pag_acrescimo1_permite_valor   numeric(1) NOT NULL DEFAULT 0,
  pag_acrescimo2_permite_valor   numeric(1) NOT NULL DEFAULT 0,
  pag_desconto1_permite_valor    numeric(1) NOT NULL DEFAULT 0,
  pag_desconto2_permite_valor    numeric(1) NOT NULL DEFAULT 0,
  CONSTRAINT pk_parametros PRIMARY KEY (codigo_empresa)
);

-- Payable titles. codigo_empresa is the company that owes, codigo_empresa_local
-- the company (branch) where the title is settled.
CREATE SEQUENCE IF NOT EXISTS korva_fin.sq_titulo_pagar;
CREATE TABLE IF NOT EXISTS korva_fin.titulo_pagar (
  sequencial_titulo_pagar  numeric(12)   NOT NULL DEFAULT nextval('korva_fin.sq_titulo_pagar'),
  codigo_empresa           numeric(4)    NOT NULL,
  codigo_empresa_local     numeric(4)    NOT NULL,
  codigo_fornecedor        numeric(10)   NOT NULL,
  numero_titulo            varchar(30)   NOT NULL,
  numero_titulo_banco      varchar(60),            -- bar code of the bank slip
  codigo_especie           varchar(5),
  codigo_indice            numeric(10)   NOT NULL,
  valor                    numeric(15,2) NOT NULL,
  data_emissao             date          NOT NULL,
  data_vencimento          date          NOT NULL,
  data_vencimento_original date,                   -- first due date before any extension
  data_baixa               date,                   -- set when fully settled
  despesas                 numeric(15,2),
  valor_juros              numeric(15,2),
  multa                    numeric(15,2),
  mora_diaria              numeric(15,4),
  abatimento               numeric(15,2),
  desconto_diario          numeric(15,4),
  desconto                 numeric(15,2),
  tipo_desconto            varchar(1),             -- 'P' percent, 'V' value
  data_desconto            date,
  CONSTRAINT pk_titulo_pagar PRIMARY KEY (sequencial_titulo_pagar),
  CONSTRAINT fk_titulo_pagar_indice FOREIGN KEY (codigo_indice)
    REFERENCES korva_fin.indice (codigo_indice),
  CONSTRAINT fk_titulo_pagar_especie FOREIGN KEY (codigo_especie)
    REFERENCES korva_fin.especie_titulo (codigo_especie),
  CONSTRAINT ck_titulo_pagar_valor CHECK (valor >= 0)
);
CREATE INDEX IF NOT EXISTS ix_titulo_pagar_fornecedor
  ON korva_fin.titulo_pagar (codigo_fornecedor, codigo_indice, codigo_empresa_local)
  WHERE data_baixa IS NULL;

-- Settlements of payable titles.
CREATE SEQUENCE IF NOT EXISTS korva_fin.sq_pagamento_fatura;
CREATE TABLE IF NOT EXISTS korva_fin.pagamento_fatura (
  id_pagamento_fatura     numeric(12)   NOT NULL DEFAULT nextval('korva_fin.sq_pagamento_fatura'),
  sequencial_titulo_pagar numeric(12)   NOT NULL,
  codigo_tipo_baixa       numeric(4)    NOT NULL,
  data                    date          NOT NULL,
  valor_bruto             numeric(15,2) NOT NULL DEFAULT 0,
  acrescimo1              numeric(15,2) NOT NULL DEFAULT 0,
  acrescimo2              numeric(15,2) NOT NULL DEFAULT 0,
  desconto1               numeric(15,2) NOT NULL DEFAULT 0,
  desconto2               numeric(15,2) NOT NULL DEFAULT 0,
  valor_liquido           numeric(15,2) NOT NULL DEFAULT 0,
  conta_acrescimo1        numeric(10),
  conta_acrescimo2        numeric(10),
  conta_desconto1         numeric(10),
  conta_desconto2         numeric(10),
  CONSTRAINT pk_pagamento_fatura PRIMARY KEY (id_pagamento_fatura),
  CONSTRAINT fk_pagamento_fatura_titulo FOREIGN KEY (sequencial_titulo_pagar)
    REFERENCES korva_fin.titulo_pagar (sequencial_titulo_pagar),
  CONSTRAINT fk_pagamento_fatura_tipo_baixa FOREIGN KEY (codigo_tipo_baixa)
    REFERENCES korva_fin.tipo_baixa (codigo_tipo_baixa)
);
CREATE INDEX IF NOT EXISTS ix_pagamento_fatura_titulo
  ON korva_fin.pagamento_fatura (sequencial_titulo_pagar);

-- Credits of the company with a supplier, born from goods returned to it
-- (korva_mat.nota_devolucao). Identified once settlements of the supplier's
-- titles net to the credit's value.
CREATE SEQUENCE IF NOT EXISTS korva_fin.sq_credito_pagar;
CREATE TABLE IF NOT EXISTS korva_fin.credito_pagar (
  id_credito_pagar      numeric(12)   NOT NULL DEFAULT nextval('korva_fin.sq_credito_pagar'),
  codigo_fornecedor     numeric(10)   NOT NULL,
  codigo_tipo_baixa     numeric(4)    NOT NULL,
  id_nota_devolucao     numeric(12)   NOT NULL,
  data                  date          NOT NULL,
  valor                 numeric(15,2) NOT NULL,
  data_identificacao    date,
  usuario_identificacao varchar(128),
  CONSTRAINT pk_credito_pagar PRIMARY KEY (id_credito_pagar),
  CONSTRAINT fk_credito_pagar_tipo_baixa FOREIGN KEY (codigo_tipo_baixa)
    REFERENCES korva_fin.tipo_baixa (codigo_tipo_baixa),
  CONSTRAINT ck_credito_pagar_valor CHECK (valor > 0)
);
CREATE INDEX IF NOT EXISTS ix_credito_pagar_fornecedor
  ON korva_fin.credito_pagar (codigo_fornecedor, data);

-- Settlements made from a credit; a settlement serves one credit at most.
CREATE SEQUENCE IF NOT EXISTS korva_fin.sq_credito_pagar_identificado;
CREATE TABLE IF NOT EXISTS korva_fin.credito_pagar_identificado (
  id_credito_pagar_identificado numeric(12) NOT NULL DEFAULT nextval('korva_fin.sq_credito_pagar_identificado'),
  id_credito_pagar              numeric(12) NOT NULL,
  id_pagamento_fatura           numeric(12) NOT NULL,
  CONSTRAINT pk_credito_pagar_identificado PRIMARY KEY (id_credito_pagar_identificado),
  CONSTRAINT uk_credito_pagar_identificado_pagamento UNIQUE (id_pagamento_fatura),
  CONSTRAINT fk_credito_pagar_identificado_credito FOREIGN KEY (id_credito_pagar)
    REFERENCES korva_fin.credito_pagar (id_credito_pagar) ON DELETE CASCADE,
  CONSTRAINT fk_credito_pagar_identificado_pagamento FOREIGN KEY (id_pagamento_fatura)
    REFERENCES korva_fin.pagamento_fatura (id_pagamento_fatura) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_credito_pagar_identificado_credito
  ON korva_fin.credito_pagar_identificado (id_credito_pagar);

-- How an entity wants to be paid: its payment preferences and bank data.
-- forma_lancamento 'B' = bank slip (needs no account); tipo_conta 3 = PIX,
-- whose key type '05' (random key) is the only one allowed without a key text.
CREATE TABLE IF NOT EXISTS korva_fin.dados_pagamento_entidade (
  id_entidade      numeric(10)  NOT NULL,
  sequencial       numeric(4)   NOT NULL,
  forma_pagamento  varchar(60)  NOT NULL,
  forma_lancamento varchar(1)   NOT NULL DEFAULT 'C',  -- 'C' credit in account, 'B' bank slip
  codigo_banco     varchar(5),
  agencia          varchar(10),
  digito_agencia   varchar(2),
  conta            varchar(20),
  digito_conta     varchar(2),
  tipo_conta       numeric(1),                         -- 1 checking, 2 savings, 3 PIX
  tipo_chave       varchar(2),                         -- 01 CPF/CNPJ, 02 phone, 03 e-mail, 05 random
  chave_pix        varchar(100),
  favorecido       varchar(100),
  cpf_cnpj         varchar(20),
  tipo_pessoa      varchar(1),
  CONSTRAINT pk_dados_pagamento_entidade PRIMARY KEY (id_entidade, sequencial)
);
