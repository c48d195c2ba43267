-- ERP users are database roles.
--   korva        owns every object of the ERP schema (may log in for maintenance).
--   korva_user   group role that carries the rights of the application users;
--                each ERP user is a member of it and inherits its grants.
--   korva_auditor group role whose members read the audit log rows of every
--                user of their companies (everybody else reads only his own).
--   ana_souza    buyer: works in both companies, no program restrictions.
--   bruno_lima   buyer: works in company 1 only; may not delete purchase
--                processes and may not create or delete payment terms.
-- No password is ever stored here: the private cluster authenticates local
-- connections by the operating system; installations set passwords apart.
-- Roles are cluster-wide, so each is created only when it does not exist yet.
SET client_min_messages = warning;
RESET ROLE;

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'korva') THEN
    CREATE ROLE korva LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'korva_user') THEN
    CREATE ROLE korva_user NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'korva_auditor') THEN
    CREATE ROLE korva_auditor NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'ana_souza') THEN
    CREATE ROLE ana_souza LOGIN INHERIT NOSUPERUSER NOCREATEDB NOCREATEROLE;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'bruno_lima') THEN
    CREATE ROLE bruno_lima LOGIN INHERIT NOSUPERUSER NOCREATEDB NOCREATEROLE;
  END IF;
END
$$;

GRANT korva_user TO ana_souza;
GRANT korva_user TO bruno_lima;

-- The schema owner reads the activity of every session: the per-session
-- scratch tables recognise a session by its process and start time.
GRANT pg_read_all_stats TO korva;
