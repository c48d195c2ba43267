-- Purchase processes already under way when the demo starts, one in each
-- purchase state, so the buyer's list is not empty: each with its quotation,
-- two participants who quoted two materials, the first one the winner, and
-- for the processes past the award its purchase order to the winner, with
-- lines, deliveries and write-offs as the state asks. Dates are counted from
-- the day the demo is loaded.
SET client_min_messages = warning;
SET ROLE korva;

BEGIN;
CREATE TEMP TABLE demo_processo (
  numero integer, descricao text, situacao char(1), usuario text, empresa integer, local integer,
  vencedor integer, perdedor integer, mat1 integer, mat2 integer, dias integer,
  -- the order: none when aprovado is 'X'
  aprovado text, enviada integer, previsao integer, baixada boolean,
  recebido1 integer, recebido2 integer, entregas integer
) ON COMMIT DROP;

INSERT INTO demo_processo VALUES
  (1, 'MATERIAL DE ESCRITÓRIO - REPOSIÇÃO MENSAL', 'D', 'ana_souza',  1, 1, 101, 104, 1001, 1002, 2,  'X', 0, 0, false, 0, 0, 0),
  (2, 'MANUTENÇÃO PREDIAL - BARRACÃO 3',          'E', 'ana_souza',  1, 3, 105, 106, 1011, 1012, 9,  NULL, 0, 15, false, 0, 0, 0),
  (3, 'UNIFORMES DA PRODUÇÃO',                     'E', 'bruno_lima', 1, 1, 107, 108, 1021, 1022, 12, 'S', 0, 20, false, 0, 0, 0),
  (4, 'FERRAMENTAS MANUAIS',                       'E', 'bruno_lima', 1, 1, 109, 110, 1031, 1032, 14, 'N', 0, 20, false, 0, 0, 0),
  (5, 'EQUIPAMENTOS DE PROTEÇÃO INDIVIDUAL',       'E', 'ana_souza',  1, 1, 111, 112, 1041, 1042, 16, 'S', 1, 10, false, 0, 0, 0),
  (6, 'PRODUTOS DE LIMPEZA',                       'E', 'ana_souza',  1, 1, 101, 113, 1003, 1004, 20, 'S', 1, -3, false, 0, 0, 0),
  (7, 'PEÇAS HIDRÁULICAS',                         'E', 'bruno_lima', 1, 3, 105, 114, 1013, 1014, 23, 'S', 1, -5, false, 4, 10, 1),
  (8, 'SUPRIMENTOS DE INFORMÁTICA',                'E', 'ana_souza',  1, 1, 107, 115, 1023, 1024, 26, 'S', 1, -10, false, 10, 10, 2),
  (9, 'LUBRIFICANTES - PEDIDO CANCELADO',          'E', 'ana_souza',  1, 1, 109, 116, 1033, 1034, 28, 'S', 1, -15, true, 10, 0, 1),
  (10, 'EMBALAGENS PARA EXPEDIÇÃO',                'D', 'ana_souza',  2, 2, 102, 103, 1005, 1006, 4,  'X', 0, 0, false, 0, 0, 0);

INSERT INTO korva_mat.processo_compra (ano_processo, numero_processo, data_abertura, descricao, situacao,
       codigo_usuario, codigo_empresa, sequencial_local_entrega, redespacho)
SELECT 2026, d.numero, current_date - d.dias, d.descricao, d.situacao, d.usuario, d.empresa, d.local, 0
  FROM demo_processo d
ON CONFLICT DO NOTHING;

-- (NOT EXISTS rather than ON CONFLICT: a second load must not draw keys.)
INSERT INTO korva_mat.cotacao_compra (ano_processo, numero_processo)
SELECT 2026, d.numero FROM demo_processo d
 WHERE NOT EXISTS (SELECT 1 FROM korva_mat.cotacao_compra c
                    WHERE c.ano_processo = 2026 AND c.numero_processo = d.numero);

-- Two participants: the winner first. The first process is still collecting
-- proposals (one participant has not closed his yet).
INSERT INTO korva_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem, encerrada,
       prazo_entrega, valor_total, data_validade)
SELECT c.id_cotacao_compra, p.fornecedor, p.ordem,
       CASE WHEN d.numero = 1 AND p.ordem = 2 THEN 0 ELSE 1 END,
       10 + 5 * p.ordem, NULL, current_date + 30
  FROM demo_processo d
  JOIN korva_mat.cotacao_compra c ON c.ano_processo = 2026 AND c.numero_processo = d.numero
 CROSS JOIN LATERAL (VALUES (d.vencedor, 1), (d.perdedor, 2)) AS p(fornecedor, ordem)
 WHERE NOT EXISTS (SELECT 1 FROM korva_mat.cotacao_compra_fornecedor x
                    WHERE x.id_cotacao_compra = c.id_cotacao_compra);

-- Each participant quotes both materials; the loser a little dearer.
INSERT INTO korva_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material,
       codigo_unidade_medida, quantidade, quantidade_compra, valor_unitario, valor_total, vencedor)
SELECT f.id_cotacao_compra_fornecedor, m.material, mt.codigo_unidade_medida, m.quantidade, m.quantidade,
       round(m.preco * (1 + 0.08 * (f.ordem - 1)), 2),
       round(m.preco * (1 + 0.08 * (f.ordem - 1)), 2) * m.quantidade,
       CASE WHEN f.ordem = 1 AND d.numero NOT IN (1, 10) THEN 1 ELSE 0 END
  FROM demo_processo d
  JOIN korva_mat.cotacao_compra c ON c.ano_processo = 2026 AND c.numero_processo = d.numero
  JOIN korva_mat.cotacao_compra_fornecedor f ON f.id_cotacao_compra = c.id_cotacao_compra
 CROSS JOIN LATERAL (VALUES (d.mat1, 10, 12.50 + d.numero), (d.mat2, 4, 89.90 + d.numero)) AS m(material, quantidade, preco)
  JOIN korva_mat.material mt ON mt.codigo_material = m.material
 WHERE NOT EXISTS (SELECT 1 FROM korva_mat.cotacao_compra_material x
                    WHERE x.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor
                      AND x.codigo_material = m.material);

UPDATE korva_mat.cotacao_compra_fornecedor f
   SET valor_total = t.total
  FROM (SELECT id_cotacao_compra_fornecedor, sum(valor_total) total
          FROM korva_mat.cotacao_compra_material GROUP BY 1) t
 WHERE t.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor
   AND f.valor_total IS NULL;

-- The winners' purchase orders.
INSERT INTO korva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, ano_processo, numero_processo,
       codigo_fornecedor, codigo_empresa, sequencial_local_entrega, data_emissao, prazo_entrega,
       previsao_entrega, aprovado, data_aprovado, enviada, data_envio, data_baixa, valor_total)
SELECT 2026, d.numero, 2026, d.numero, d.vencedor, d.empresa, d.local, current_date - d.dias + 3,
       greatest(d.previsao + d.dias - 3, 1), current_date + d.previsao, d.aprovado,
       CASE WHEN d.aprovado IS NOT NULL THEN (current_date - d.dias + 4)::timestamp END,
       d.enviada, CASE WHEN d.enviada = 1 THEN current_date - d.dias + 5 END,
       CASE WHEN d.baixada THEN current_date - 2 END,
       (10 * (12.50 + d.numero)) + (4 * (89.90 + d.numero))
  FROM demo_processo d
 WHERE d.aprovado IS DISTINCT FROM 'X'
   AND NOT EXISTS (SELECT 1 FROM korva_mat.ordem_compra o
                    WHERE o.ano_ordem_compra = 2026 AND o.numero_ordem_compra = d.numero);

INSERT INTO korva_mat.item_compra (ano_ordem_compra, numero_ordem_compra, codigo_material,
       codigo_unidade_medida, quantidade, valor_unitario, valor_total, quantidade_recebida)
SELECT 2026, d.numero, l.material, mt.codigo_unidade_medida, l.quantidade, l.preco, l.preco * l.quantidade,
       l.recebido
  FROM demo_processo d
 CROSS JOIN LATERAL (VALUES (d.mat1, 10, 12.50 + d.numero, d.recebido1),
                            (d.mat2, 4, 89.90 + d.numero, least(d.recebido2, 4))) AS l(material, quantidade, preco, recebido)
  JOIN korva_mat.material mt ON mt.codigo_material = l.material
 WHERE d.aprovado IS DISTINCT FROM 'X'
   AND NOT EXISTS (SELECT 1 FROM korva_mat.item_compra i
                    WHERE i.ano_ordem_compra = 2026 AND i.numero_ordem_compra = d.numero);

INSERT INTO korva_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra, data_entrega)
SELECT 2026, d.numero, current_date - e.n
  FROM demo_processo d
 CROSS JOIN LATERAL generate_series(1, d.entregas) AS e(n)
 WHERE NOT EXISTS (SELECT 1 FROM korva_mat.ordem_compra_entregue x
                    WHERE x.ano_ordem_compra = 2026 AND x.numero_ordem_compra = d.numero);

-- The supplier asked for more time on the protective equipment.
INSERT INTO korva_mat.hist_alt_cotacao_compra (id_cotacao_compra, data_alteracao, usuario, nome_campo,
       valor_anterior, valor_atual)
SELECT c.id_cotacao_compra, (current_date - 10)::timestamp + interval '14 hours', 'ana_souza',
       'PRAZO_ENTREGA', '10', '15'
  FROM korva_mat.cotacao_compra c
 WHERE c.ano_processo = 2026 AND c.numero_processo = 5
   AND NOT EXISTS (SELECT 1 FROM korva_mat.hist_alt_cotacao_compra h
                    WHERE h.id_cotacao_compra = c.id_cotacao_compra);
COMMIT;
