-- A participant's proposal total is the server's, worked out in the
-- transaction that changes what it is made of: the freight, plus the items'
-- totals as stored, plus the surcharge, less the discount (each a
-- percentage of the items' total or an amount, as its type says). Whatever
-- a client sends for it is replaced, so two buyers saving different items of
-- one participant at once leave a total equal to what its items add up to.
SET client_min_messages = warning;
SET ROLE korva;

CREATE OR REPLACE FUNCTION pkg_cotacao_compra_fornecedor.total_proposta(
    p_itens numeric, p_valor_frete numeric, p_desconto numeric, p_tipo_desconto varchar,
    p_acrescimo numeric, p_tipo_acrescimo varchar)
  RETURNS numeric
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT coalesce(p_valor_frete, 0) + coalesce(p_itens, 0)
         + CASE WHEN coalesce(p_acrescimo, 0) = 0 THEN 0
                WHEN p_tipo_acrescimo = 'P' THEN p_acrescimo * coalesce(p_itens, 0) / 100
                ELSE p_acrescimo END
         - CASE WHEN coalesce(p_desconto, 0) = 0 THEN 0
                WHEN p_tipo_desconto = 'P' THEN p_desconto * coalesce(p_itens, 0) / 100
                ELSE p_desconto END
$$;

-- The participant's row, on its way in: its total from its terms and its
-- stored items. A participant whose total was never worked out (no
-- proposal yet: the minimum of participants counts the totals there are)
-- keeps none until a client asks for one by writing any. Read as the schema
-- owner: the items are the row's own.
CREATE OR REPLACE FUNCTION korva_mat.tg_total_proposta()
  RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  IF NEW.valor_total IS NULL AND (TG_OP = 'INSERT' OR OLD.valor_total IS NULL) THEN
    RETURN NEW;
  END IF;
  NEW.valor_total := pkg_cotacao_compra_fornecedor.total_proposta(
      (SELECT sum(m.valor_total) FROM korva_mat.cotacao_compra_material m
        WHERE m.id_cotacao_compra_fornecedor = NEW.id_cotacao_compra_fornecedor),
      NEW.valor_frete, NEW.desconto, NEW.tipo_desconto, NEW.acrescimo, NEW.tipo_acrescimo);
  RETURN NEW;
END
$$;

DROP TRIGGER IF EXISTS tg_total_proposta ON korva_mat.cotacao_compra_fornecedor;
CREATE TRIGGER tg_total_proposta
  BEFORE INSERT OR UPDATE ON korva_mat.cotacao_compra_fornecedor
  FOR EACH ROW EXECUTE FUNCTION korva_mat.tg_total_proposta();

-- Items written, removed or moved: their participants' totals follow, once
-- per statement and participant (the row trigger above does the sum).
CREATE OR REPLACE FUNCTION korva_mat.tg_total_proposta_itens()
  RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    UPDATE korva_mat.cotacao_compra_fornecedor f SET valor_total = f.valor_total
     WHERE f.valor_total IS NOT NULL
       AND f.id_cotacao_compra_fornecedor IN (SELECT n.id_cotacao_compra_fornecedor FROM novas n);
  ELSIF TG_OP = 'DELETE' THEN
    UPDATE korva_mat.cotacao_compra_fornecedor f SET valor_total = f.valor_total
     WHERE f.valor_total IS NOT NULL
       AND f.id_cotacao_compra_fornecedor IN (SELECT v.id_cotacao_compra_fornecedor FROM velhas v);
  ELSE
    UPDATE korva_mat.cotacao_compra_fornecedor f SET valor_total = f.valor_total
     WHERE f.valor_total IS NOT NULL
       AND f.id_cotacao_compra_fornecedor IN (
             SELECT n.id_cotacao_compra_fornecedor
               FROM novas n JOIN velhas v ON v.id_cotacao_compra_material = n.id_cotacao_compra_material
              WHERE n.valor_total IS DISTINCT FROM v.valor_total
                 OR n.id_cotacao_compra_fornecedor IS DISTINCT FROM v.id_cotacao_compra_fornecedor
             UNION
             SELECT v.id_cotacao_compra_fornecedor
               FROM novas n JOIN velhas v ON v.id_cotacao_compra_material = n.id_cotacao_compra_material
              WHERE n.id_cotacao_compra_fornecedor IS DISTINCT FROM v.id_cotacao_compra_fornecedor);
  END IF;
  RETURN NULL;
END
$$;

DROP TRIGGER IF EXISTS tg_total_proposta_insert ON korva_mat.cotacao_compra_material;
CREATE TRIGGER tg_total_proposta_insert
  AFTER INSERT ON korva_mat.cotacao_compra_material REFERENCING NEW TABLE AS novas
  FOR EACH STATEMENT EXECUTE FUNCTION korva_mat.tg_total_proposta_itens();
DROP TRIGGER IF EXISTS tg_total_proposta_update ON korva_mat.cotacao_compra_material;
CREATE TRIGGER tg_total_proposta_update
  AFTER UPDATE ON korva_mat.cotacao_compra_material REFERENCING NEW TABLE AS novas OLD TABLE AS velhas
  FOR EACH STATEMENT EXECUTE FUNCTION korva_mat.tg_total_proposta_itens();
DROP TRIGGER IF EXISTS tg_total_proposta_delete ON korva_mat.cotacao_compra_material;
CREATE TRIGGER tg_total_proposta_delete
  AFTER DELETE ON korva_mat.cotacao_compra_material REFERENCING OLD TABLE AS velhas
  FOR EACH STATEMENT EXECUTE FUNCTION korva_mat.tg_total_proposta_itens();

RESET ROLE;
