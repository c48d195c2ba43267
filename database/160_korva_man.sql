-- Maintenance: service orders that direct-application purchases are charged to.
SET client_min_messages = warning;
SET ROLE korva;

CREATE SEQUENCE IF NOT EXISTS korva_man.sq_ordem_servico;
CREATE TABLE IF NOT EXISTS korva_man.ordem_servico (
  sequencial_ordem_servico numeric(10)  NOT NULL DEFAULT nextval('korva_man.sq_ordem_servico'),
  codigo_empresa           numeric(4)   NOT NULL,
  data_abertura            date         NOT NULL,
  descricao_ordem_servico  varchar(250) NOT NULL,
  data_pre_encerramento    date,        -- an order is open while both closing dates are empty
  data_encerramento        date,
  CONSTRAINT pk_ordem_servico PRIMARY KEY (sequencial_ordem_servico)
);
