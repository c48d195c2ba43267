-- The audit log's rows carry the company the session worked in, which row
-- security reads. Rows written before are left without one: only the schema
-- owner reads them.
SET client_min_messages = warning;
SET ROLE korva;

ALTER TABLE korva.log_korva ADD COLUMN codigo_empresa numeric(4);

RESET ROLE;
