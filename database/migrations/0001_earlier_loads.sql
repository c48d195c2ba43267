-- Objects that loads before versioned migrations left behind: the facts of
-- the quotation list once lived in two tables, were kept by row triggers of
-- other names, and the purchase state had a variant with a third argument.
SET client_min_messages = warning;
SET ROLE korva;

DROP TABLE IF EXISTS korva_mat.processo_compra_situacao, korva_mat.cotacao_compra_resumo CASCADE;
DROP FUNCTION IF EXISTS korva_mat.tg_situacao_por_ordem() CASCADE;
DROP FUNCTION IF EXISTS korva_mat.tg_resumo_novo() CASCADE;
DO $$
BEGIN
  IF to_regclass('korva_mat.processo_compra') IS NOT NULL THEN
    DROP TRIGGER IF EXISTS tg_situacao_processo ON korva_mat.processo_compra;
  END IF;
END
$$;
DROP FUNCTION IF EXISTS pkg_cotacao_compra.situacao_compra(numeric, numeric, varchar);
