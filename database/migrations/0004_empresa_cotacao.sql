-- The quotation, its participants and their offers carry the company of
-- their process: the column, filled in from the parents, and foreign keys
-- that include it (the keys keep their names; the quotation's key to its
-- process now follows a change of the process's company).
SET client_min_messages = warning;
-- Copying the company changes nothing the tables' own triggers keep (the
-- facts of the quotation list, the offers' change log): they stay quiet.
SET LOCAL session_replication_role = replica;
SET ROLE korva;

ALTER TABLE korva_mat.cotacao_compra ADD COLUMN codigo_empresa numeric(4);
ALTER TABLE korva_mat.cotacao_compra_fornecedor ADD COLUMN codigo_empresa numeric(4);
ALTER TABLE korva_mat.cotacao_compra_material ADD COLUMN codigo_empresa numeric(4);

UPDATE korva_mat.cotacao_compra c
   SET codigo_empresa = p.codigo_empresa
  FROM korva_mat.processo_compra p
 WHERE p.ano_processo = c.ano_processo AND p.numero_processo = c.numero_processo;
UPDATE korva_mat.cotacao_compra_fornecedor f
   SET codigo_empresa = c.codigo_empresa
  FROM korva_mat.cotacao_compra c
 WHERE c.id_cotacao_compra = f.id_cotacao_compra;
UPDATE korva_mat.cotacao_compra_material m
   SET codigo_empresa = f.codigo_empresa
  FROM korva_mat.cotacao_compra_fornecedor f
 WHERE f.id_cotacao_compra_fornecedor = m.id_cotacao_compra_fornecedor;

ALTER TABLE korva_mat.cotacao_compra ALTER COLUMN codigo_empresa SET NOT NULL;
ALTER TABLE korva_mat.cotacao_compra_fornecedor ALTER COLUMN codigo_empresa SET NOT NULL;
ALTER TABLE korva_mat.cotacao_compra_material ALTER COLUMN codigo_empresa SET NOT NULL;

ALTER TABLE korva_mat.processo_compra
  ADD CONSTRAINT uk_processo_compra_empresa UNIQUE (ano_processo, numero_processo, codigo_empresa);
ALTER TABLE korva_mat.cotacao_compra
  ADD CONSTRAINT uk_cotacao_compra_empresa UNIQUE (id_cotacao_compra, codigo_empresa);
ALTER TABLE korva_mat.cotacao_compra_fornecedor
  ADD CONSTRAINT uk_cotacao_compra_fornecedor_empresa UNIQUE (id_cotacao_compra_fornecedor, codigo_empresa);

ALTER TABLE korva_mat.cotacao_compra
  DROP CONSTRAINT fk_cotacao_compra_processo,
  ADD CONSTRAINT fk_cotacao_compra_processo FOREIGN KEY (ano_processo, numero_processo, codigo_empresa)
    REFERENCES korva_mat.processo_compra (ano_processo, numero_processo, codigo_empresa) ON UPDATE CASCADE;
ALTER TABLE korva_mat.cotacao_compra_fornecedor
  DROP CONSTRAINT fk_cotacao_compra_fornecedor_cotacao,
  ADD CONSTRAINT fk_cotacao_compra_fornecedor_cotacao FOREIGN KEY (id_cotacao_compra, codigo_empresa)
    REFERENCES korva_mat.cotacao_compra (id_cotacao_compra, codigo_empresa) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE korva_mat.cotacao_compra_material
  DROP CONSTRAINT fk_cotacao_compra_material_fornecedor,
  ADD CONSTRAINT fk_cotacao_compra_material_fornecedor FOREIGN KEY (id_cotacao_compra_fornecedor, codigo_empresa)
    REFERENCES korva_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, codigo_empresa)
    ON UPDATE CASCADE ON DELETE CASCADE;

RESET ROLE;
