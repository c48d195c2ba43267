-- Employees. An employee who works in the ERP names his database role in
-- "username".
SET client_min_messages = warning;
SET ROLE korva;

CREATE TABLE IF NOT EXISTS korva_rh.funcionario (
  codigo_funcionario             numeric(10)  NOT NULL,
  nome                           varchar(100) NOT NULL,
  id_entidade                    numeric(10),
  username                       varchar(128),        -- database role of the employee
  codigo_empresa                 numeric(4),
  codigo_objeto_custo            numeric(10),         -- the employee's own cost object
  permite_prorrogar_entr_venc    numeric(1)   NOT NULL DEFAULT 0, -- may change terms of a closed proposal
  alterar_empenho_solicit_compra numeric(1)   NOT NULL DEFAULT 0, -- may change a request's account
  ativo                          numeric(1)   NOT NULL DEFAULT 1,
  CONSTRAINT pk_funcionario PRIMARY KEY (codigo_funcionario)
);
-- A database role belongs to one employee at most (compared without case).
CREATE UNIQUE INDEX IF NOT EXISTS uk_funcionario_username
  ON korva_rh.funcionario (upper(username)) WHERE username IS NOT NULL;
CREATE INDEX IF NOT EXISTS ix_funcionario_entidade ON korva_rh.funcionario (id_entidade);
