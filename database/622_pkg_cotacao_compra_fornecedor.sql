-- Participants of a quotation: their positions 1..n stay contiguous, so the
-- window, which shows position n in slot n for n up to the number of
-- participants, never loses one behind a gap.
SET client_min_messages = warning;
SET ROLE korva;

-- Renumbers the participants of a quotation 1..n in their present order,
-- inside the caller's transaction: a removal and its renumbering commit (or
-- go back) together. The quotation row is locked first, so two buyers
-- changing the participants of one quotation take turns, and the second one
-- renumbers what the first committed.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_fornecedor.reorganiza_ordem(p_id_cotacao_compra numeric)
  RETURNS void
  LANGUAGE plpgsql
  SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  PERFORM 1
     FROM korva_mat.cotacao_compra c
    WHERE c.id_cotacao_compra = p_id_cotacao_compra
      FOR UPDATE;
  IF NOT FOUND THEN
    RETURN; -- the quotation went with its process: nobody is left to number
  END IF;

  -- The uniqueness of (quotation, position) is checked at commit, so the
  -- positions may pass over one another here.
  UPDATE korva_mat.cotacao_compra_fornecedor f
     SET ordem = n.nova
    FROM (SELECT x.id_cotacao_compra_fornecedor,
                 row_number() OVER (ORDER BY x.ordem, x.id_cotacao_compra_fornecedor) AS nova
            FROM korva_mat.cotacao_compra_fornecedor x
           WHERE x.id_cotacao_compra = p_id_cotacao_compra) n
   WHERE f.id_cotacao_compra_fornecedor = n.id_cotacao_compra_fornecedor
     AND f.ordem <> n.nova;
END
$$;

-- Whoever removes participants (this module, a later tool, a script), the
-- quotations they belonged to are renumbered in the same statement's
-- transaction. A quotation removed with its process has nothing left.
CREATE OR REPLACE FUNCTION pkg_cotacao_compra_fornecedor.tg_reorganiza_ordem()
  RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_id numeric;
BEGIN
  FOR v_id IN
    SELECT DISTINCT r.id_cotacao_compra FROM removidos r ORDER BY 1
  LOOP
    PERFORM pkg_cotacao_compra_fornecedor.reorganiza_ordem(v_id);
  END LOOP;
  RETURN NULL;
END
$$;

DROP TRIGGER IF EXISTS tg_cotacao_compra_fornecedor_ordem ON korva_mat.cotacao_compra_fornecedor;
CREATE TRIGGER tg_cotacao_compra_fornecedor_ordem
  AFTER DELETE ON korva_mat.cotacao_compra_fornecedor
  REFERENCING OLD TABLE AS removidos
  FOR EACH STATEMENT EXECUTE FUNCTION pkg_cotacao_compra_fornecedor.tg_reorganiza_ordem();
