-- Row security of the tables created after 580_row_security.sql, in its
-- shape.
--
-- The facts of the quotation list (korva_mat.processo_compra_resumo, kept by
-- the triggers of 600_pkg_cotacao_compra_lista.sql) are rows of their
-- process's company: they carry it, as the quotation's rows do, and row
-- security compares it directly (the list reads these facts for every
-- process it shows). The company is the process's, filled in as the schema
-- owner whatever writes the facts, and follows a process moved to another
-- company.
SET client_min_messages = warning;
SET ROLE korva;

ALTER TABLE korva_mat.processo_compra_resumo ADD COLUMN IF NOT EXISTS codigo_empresa numeric(4);

CREATE OR REPLACE FUNCTION korva_mat.tg_resumo_empresa()
  RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  NEW.codigo_empresa := (SELECT p.codigo_empresa FROM korva_mat.processo_compra p
                          WHERE p.ano_processo = NEW.ano_processo AND p.numero_processo = NEW.numero_processo);
  RETURN NEW;
END
$$;

DROP TRIGGER IF EXISTS tg_resumo_empresa ON korva_mat.processo_compra_resumo;
CREATE TRIGGER tg_resumo_empresa
  BEFORE INSERT OR UPDATE OF ano_processo, numero_processo, codigo_empresa ON korva_mat.processo_compra_resumo
  FOR EACH ROW EXECUTE FUNCTION korva_mat.tg_resumo_empresa();

CREATE OR REPLACE FUNCTION korva_mat.tg_processo_empresa_resumo()
  RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  UPDATE korva_mat.processo_compra_resumo s
     SET codigo_empresa = NEW.codigo_empresa
   WHERE s.ano_processo = NEW.ano_processo AND s.numero_processo = NEW.numero_processo;
  RETURN NULL;
END
$$;

DROP TRIGGER IF EXISTS tg_processo_empresa_resumo ON korva_mat.processo_compra;
CREATE TRIGGER tg_processo_empresa_resumo
  AFTER UPDATE OF codigo_empresa ON korva_mat.processo_compra
  FOR EACH ROW WHEN (NEW.codigo_empresa IS DISTINCT FROM OLD.codigo_empresa)
  EXECUTE FUNCTION korva_mat.tg_processo_empresa_resumo();

-- Facts written before the company was carried.
UPDATE korva_mat.processo_compra_resumo s
   SET codigo_empresa = p.codigo_empresa
  FROM korva_mat.processo_compra p
 WHERE p.ano_processo = s.ano_processo AND p.numero_processo = s.numero_processo
   AND s.codigo_empresa IS DISTINCT FROM p.codigo_empresa;

ALTER TABLE korva_mat.processo_compra_resumo ENABLE ROW LEVEL SECURITY;
DROP POLICY IF EXISTS empresa ON korva_mat.processo_compra_resumo;
CREATE POLICY empresa ON korva_mat.processo_compra_resumo
  USING (codigo_empresa = ANY ((SELECT korva.empresas_do_usuario())::numeric[]));

-- Holidays: every company's due dates are worked out from the calendar (a
-- payment of one company is computed by whoever closes its purchase), so
-- everybody reads every holiday; a company's own holidays are written by its
-- users only, the national ones by everybody.
ALTER TABLE korva_fin.feriado ENABLE ROW LEVEL SECURITY;
DROP POLICY IF EXISTS leitura ON korva_fin.feriado;
CREATE POLICY leitura ON korva_fin.feriado FOR SELECT USING (true);
DROP POLICY IF EXISTS empresa ON korva_fin.feriado;
CREATE POLICY empresa ON korva_fin.feriado
  USING (codigo_empresa IS NULL OR codigo_empresa = ANY ((SELECT korva.empresas_do_usuario())::numeric[]));

RESET ROLE;
