-- Business entities (every supplier, customer, carrier and employee is an
-- entity) and their e-mail addresses.
SET client_min_messages = warning;
SET ROLE korva;

CREATE SEQUENCE IF NOT EXISTS korva_ven.sq_entidade;
CREATE TABLE IF NOT EXISTS korva_ven.entidade (
  id_entidade        numeric(10)  NOT NULL DEFAULT nextval('korva_ven.sq_entidade'),
  codigo_entidade    numeric(10)  NOT NULL,   -- code people know the entity by
  nome               varchar(100) NOT NULL,
  fantasia           varchar(100),
  tipo_pessoa        varchar(1)   NOT NULL DEFAULT 'J',  -- 'J' legal, 'F' natural person
  cpf_cnpj           varchar(20),            -- digits only
  inscricao_estadual varchar(20),
  endereco           varchar(100),
  numero             varchar(10),
  bairro             varchar(60),
  codigo_cidade      numeric(7),
  cep                varchar(9),
  fone               varchar(20),
  fax                varchar(20),
  e_mail             varchar(100),
  ativa              numeric(1)   NOT NULL DEFAULT 1,    -- 0 = deactivated
  CONSTRAINT pk_entidade PRIMARY KEY (id_entidade),
  CONSTRAINT uk_entidade_codigo UNIQUE (codigo_entidade),
  CONSTRAINT ck_entidade_tipo_pessoa CHECK (tipo_pessoa IN ('F', 'J')),
  CONSTRAINT ck_entidade_ativa CHECK (ativa IN (0, 1))
);

-- Roles an entity can play: 1 customer, 2 representative, 3 supplier,
-- 4 carrier, 7 employee.
CREATE TABLE IF NOT EXISTS korva_ven.tipo_entidade (
  codigo_tipo_entidade numeric(3)  NOT NULL,
  descricao            varchar(60) NOT NULL,
  CONSTRAINT pk_tipo_entidade PRIMARY KEY (codigo_tipo_entidade)
);

CREATE TABLE IF NOT EXISTS korva_ven.relacionamento_entidade (
  id_entidade          numeric(10) NOT NULL,
  codigo_tipo_entidade numeric(3)  NOT NULL,
  CONSTRAINT pk_relacionamento_entidade PRIMARY KEY (id_entidade, codigo_tipo_entidade),
  CONSTRAINT fk_relacionamento_entidade_entidade FOREIGN KEY (id_entidade)
    REFERENCES korva_ven.entidade (id_entidade) ON DELETE CASCADE,
  CONSTRAINT fk_relacionamento_entidade_tipo FOREIGN KEY (codigo_tipo_entidade)
    REFERENCES korva_ven.tipo_entidade (codigo_tipo_entidade)
);

-- E-mail addresses of an entity by type: 'FI' financial, 'FA' billing,
-- 'CO' commercial, 'EX' export, 'PE' personal (also when empty),
-- 'CP' purchasing; purchase mail goes to the 'CP' addresses.
CREATE SEQUENCE IF NOT EXISTS korva_ven.sq_entidade_email;
CREATE TABLE IF NOT EXISTS korva_ven.entidade_email (
  id_entidade_email numeric(10)  NOT NULL DEFAULT nextval('korva_ven.sq_entidade_email'),
  id_entidade       numeric(10)  NOT NULL,
  tipo_mail         varchar(2),
  email             varchar(255) NOT NULL,
  CONSTRAINT pk_entidade_email PRIMARY KEY (id_entidade_email),
  CONSTRAINT fk_entidade_email_entidade FOREIGN KEY (id_entidade)
    REFERENCES korva_ven.entidade (id_entidade) ON DELETE CASCADE
);
-- One address once per entity and type, whatever its letter case.
CREATE UNIQUE INDEX IF NOT EXISTS uk_entidade_email_endereco
  ON korva_ven.entidade_email (id_entidade, COALESCE(tipo_mail, 'PE'), lower(email));

CREATE SEQUENCE IF NOT EXISTS korva_ven.sq_transportadora;
CREATE TABLE IF NOT EXISTS korva_ven.transportadora (
  codigo_transportadora numeric(10)  NOT NULL DEFAULT nextval('korva_ven.sq_transportadora'),
  id_entidade           numeric(10)  NOT NULL,
  razao_social          varchar(100) NOT NULL,
  telefone              varchar(20),
  fax                   varchar(20),
  CONSTRAINT pk_transportadora PRIMARY KEY (codigo_transportadora),
  CONSTRAINT fk_transportadora_entidade FOREIGN KEY (id_entidade)
    REFERENCES korva_ven.entidade (id_entidade)
);
