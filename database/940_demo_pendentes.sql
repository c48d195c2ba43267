-- More pending processes of the head company, opened within the last days, so
-- the buyer's first view ("Pendente", last 30 days) shows what the list can
-- tell: proposals none closed (red), some closed (the first demo process,
-- yellow), all closed (green), a process without participants yet, and one
-- bought under the mill's supply contract (every item from a valid contract).
SET client_min_messages = warning;
SET ROLE korva;

BEGIN;
CREATE TEMP TABLE demo_pendente (
  numero integer, descricao text, usuario text, local integer, dias integer,
  -- participants: supplier, position, proposal closed
  participantes integer[][], materiais integer[], contrato boolean
) ON COMMIT DROP;

INSERT INTO demo_pendente VALUES
  (11, 'CAIXAS DE PAPELÃO PARA A LINHA 2 - EMBALAGEM SECUNDÁRIA', 'bruno_lima', 1, 1,
   ARRAY[[102, 1, 0], [103, 2, 0]], ARRAY[1015, 1016], false),
  (12, 'ÓLEO DE SOJA E GORDURA VEGETAL',                          'ana_souza',  1, 5,
   ARRAY[[101, 1, 1], [104, 2, 1]], ARRAY[1008, 1009], false),
  (13, 'FARINHA DE TRIGO E FUBÁ - CONTRATO CT-2026/014',          'ana_souza',  1, 3,
   ARRAY[[101, 1, 1]], ARRAY[1001, 1002], true),
  (14, 'REPOSIÇÃO DE ROLAMENTOS E CORREIAS',                      'bruno_lima', 3, 7,
   NULL, NULL, false);

INSERT INTO korva_mat.processo_compra (ano_processo, numero_processo, data_abertura, descricao, situacao,
       codigo_usuario, codigo_empresa, sequencial_local_entrega, redespacho)
SELECT 2026, d.numero, current_date - d.dias, d.descricao, 'D', d.usuario, 1, d.local, 0
  FROM demo_pendente d
ON CONFLICT DO NOTHING;

INSERT INTO korva_mat.cotacao_compra (ano_processo, numero_processo)
SELECT 2026, d.numero FROM demo_pendente d
 WHERE NOT EXISTS (SELECT 1 FROM korva_mat.cotacao_compra c
                    WHERE c.ano_processo = 2026 AND c.numero_processo = d.numero);

INSERT INTO korva_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem, encerrada,
       prazo_entrega, valor_total, data_validade)
SELECT c.id_cotacao_compra, d.participantes[i][1], d.participantes[i][2], d.participantes[i][3],
       7 + 3 * d.participantes[i][2], NULL, current_date + 30
  FROM demo_pendente d
  JOIN korva_mat.cotacao_compra c ON c.ano_processo = 2026 AND c.numero_processo = d.numero
 CROSS JOIN LATERAL generate_subscripts(d.participantes, 1) AS i
 WHERE NOT EXISTS (SELECT 1 FROM korva_mat.cotacao_compra_fornecedor x
                    WHERE x.id_cotacao_compra = c.id_cotacao_compra);

-- Each participant quotes every material; under the contract, at its prices.
INSERT INTO korva_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material,
       codigo_unidade_medida, quantidade, quantidade_compra, valor_unitario, valor_total, vencedor,
       id_contrato_fornecedor_item)
SELECT f.id_cotacao_compra_fornecedor, m.codigo_material, m.codigo_unidade_medida, 20, 20,
       coalesce(ci.valor_unitario, round(8.40 * (1 + 0.06 * (f.ordem - 1)) + mi.n, 2)),
       coalesce(ci.valor_unitario, round(8.40 * (1 + 0.06 * (f.ordem - 1)) + mi.n, 2)) * 20,
       0, ci.id_contrato_fornecedor_item
  FROM demo_pendente d
  JOIN korva_mat.cotacao_compra c ON c.ano_processo = 2026 AND c.numero_processo = d.numero
  JOIN korva_mat.cotacao_compra_fornecedor f ON f.id_cotacao_compra = c.id_cotacao_compra
 CROSS JOIN LATERAL unnest(d.materiais) WITH ORDINALITY AS mi(codigo, n)
  JOIN korva_mat.material m ON m.codigo_material = mi.codigo
  LEFT JOIN korva_mat.contrato_fornecedor_item ci
    ON d.contrato AND ci.id_contrato_fornecedor = 1 AND ci.codigo_material = m.codigo_material
 WHERE NOT EXISTS (SELECT 1 FROM korva_mat.cotacao_compra_material x
                    WHERE x.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor
                      AND x.codigo_material = m.codigo_material);
COMMIT;
