-- A pending purchase of bakery inputs in the middle of its quotation: six
-- requested items, three participants side by side. The sugar mill has
-- closed its proposal, the grain importer quotes in dollars and finished
-- typing on the web page, the wholesaler was sent the printed form and has
-- priced only part of the items. Dates are counted from the day the demo is
-- loaded.
SET client_min_messages = warning;
SET ROLE korva;

BEGIN;
INSERT INTO korva_mat.processo_compra (ano_processo, numero_processo, data_abertura, descricao, situacao,
       codigo_usuario, codigo_empresa, sequencial_local_entrega, redespacho)
VALUES (2026, 15, current_date - 2, 'INSUMOS DE PANIFICAÇÃO - COMPRA QUINZENAL', 'D', 'ana_souza', 1, 1, 0)
ON CONFLICT DO NOTHING;

INSERT INTO korva_mat.cotacao_compra (ano_processo, numero_processo)
SELECT 2026, 15
 WHERE NOT EXISTS (SELECT 1 FROM korva_mat.cotacao_compra c
                    WHERE c.ano_processo = 2026 AND c.numero_processo = 15);

-- The requests the items come from (approved, bound to the process).
INSERT INTO korva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, id_solicitacao_compra, codigo_empresa,
       tipo, forma, origem, data, codigo_material, quantidade, codigo_unidade_medida, marca, observacao,
       previsao_entrega, prioridade, codigo_funcionario, codigo_almoxarifado, codigo_objeto_custo,
       codigo_objeto_custo_orcamento, codigo_empenho, aprovado, data_aprovacao, codigo_usuario,
       ano_processo, numero_processo)
SELECT 2026, r.numero, r.numero, 1, 1, 1, 'P', (current_date - 4)::timestamp + interval '9 hours',
       r.material, r.quantidade, m.codigo_unidade_medida, r.marca, r.observacao,
       current_date + 12, 0, 3, 1, 200, 200, '1.1.04.01', 'S', current_date - 3, 'ana_souza', 2026, 15
  FROM (VALUES (17, 1005, 3000, NULL, 'PRODUÇÃO DE BISCOITOS AMANTEIGADOS.'),
               (18, 1006, 1200, NULL, NULL),
               (19, 1048, 150, 'FLEISCHMANN OU DR. OETKER', 'VALIDADE MÍNIMA DE 6 MESES NA ENTREGA.'),
               (20, 1049, 60, NULL, NULL),
               (21, 1008, 800, 'SOYA OU LIZA', NULL),
               (22, 1004, 400, NULL, 'FLOCOS FINOS.')) AS r(numero, material, quantidade, marca, observacao)
  JOIN korva_mat.material m ON m.codigo_material = r.material
ON CONFLICT DO NOTHING;

-- The participants: closed, finished on the web (in dollars), invited.
INSERT INTO korva_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda,
       tipo_frete, valor_frete, desconto, tipo_desconto, acrescimo, tipo_acrescimo, prazo_entrega,
       encerrada, encerrada_web, data_validade, observacao_fornecedor, enviou_proposta,
       sequencial_local_entrega, id_condicao_pagamento_compra, formato_envio)
SELECT c.id_cotacao_compra, p.fornecedor, p.ordem, p.moeda, p.frete, p.valor_frete, p.desconto, 'P', 0, 'P',
       p.prazo, p.encerrada, p.web, current_date + p.validade, p.observacao, 1, 1, p.condicao, p.formato
  FROM korva_mat.cotacao_compra c
 CROSS JOIN (VALUES
   (102, 1, 1, 'C', 0.00, 2.0, 7, 1, 0, 20, 'PREÇOS VÁLIDOS PARA RETIRADA DA SAFRA ATUAL.', 4, 'E'),
   (112, 2, 2, 'F', 180.00, 0.0, 15, 0, 1, 10, 'COTAÇÃO EM DÓLAR, CONVERTIDA PELA PTAX DO FATURAMENTO.', 3, 'W'),
   (113, 3, 1, 'R', 0.00, 0.0, 5, 0, 0, 15, NULL, 2, 'I'))
   AS p(fornecedor, ordem, moeda, frete, valor_frete, desconto, prazo, encerrada, web, validade,
        observacao, condicao, formato)
 WHERE c.ano_processo = 2026 AND c.numero_processo = 15
   AND NOT EXISTS (SELECT 1 FROM korva_mat.cotacao_compra_fornecedor x
                    WHERE x.id_cotacao_compra = c.id_cotacao_compra);

-- Unit prices in each participant's currency; 0 where nothing was typed yet.
INSERT INTO korva_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material,
       codigo_unidade_medida, quantidade, quantidade_compra, valor_unitario, valor_total, vencedor,
       prazo_entrega, marca)
SELECT f.id_cotacao_compra_fornecedor, s.codigo_material, s.codigo_unidade_medida, s.quantidade, s.quantidade,
       pr.preco, pr.preco * s.quantidade, 0, f.prazo_entrega,
       CASE WHEN pr.preco > 0 THEN pr.marca END
  FROM korva_mat.cotacao_compra c
  JOIN korva_mat.cotacao_compra_fornecedor f ON f.id_cotacao_compra = c.id_cotacao_compra
  JOIN korva_mat.solicitacao_compra s ON s.ano_processo = c.ano_processo AND s.numero_processo = c.numero_processo
  JOIN (VALUES (1, 1005, 3.18000, 'VALE DO IVAÍ'), (1, 1006, 3.65000, 'VALE DO IVAÍ'),
               (1, 1048, 24.90000, 'FLEISCHMANN'), (1, 1049, 18.75000, 'DUAS RODAS'),
               (1, 1008, 7.89000, 'SOYA'), (1, 1004, 9.60000, 'QUAKER'),
               (2, 1005, 0.61000, 'IMPORTADO'), (2, 1006, 0.70000, 'IMPORTADO'),
               (2, 1048, 0, NULL), (2, 1049, 3.40000, 'SENSIENT'),
               (2, 1008, 0, NULL), (2, 1004, 1.85000, 'IMPORTADO'),
               (3, 1005, 0, NULL), (3, 1006, 3.59000, 'UNIÃO'),
               (3, 1048, 26.40000, 'DR. OETKER'), (3, 1049, 0, NULL),
               (3, 1008, 0, NULL), (3, 1004, 0, NULL))
       AS pr(ordem, material, preco, marca)
    ON pr.ordem = f.ordem AND pr.material = s.codigo_material
 WHERE c.ano_processo = 2026 AND c.numero_processo = 15
   AND NOT EXISTS (SELECT 1 FROM korva_mat.cotacao_compra_material x
                    WHERE x.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor
                      AND x.codigo_material = s.codigo_material);

-- Proposal totals: the items, the freight, less the discount.
UPDATE korva_mat.cotacao_compra_fornecedor f
   SET valor_total = t.itens + f.valor_frete
                     - CASE WHEN f.tipo_desconto = 'P' THEN t.itens * f.desconto / 100 ELSE f.desconto END
  FROM (SELECT m.id_cotacao_compra_fornecedor, sum(m.valor_total) AS itens
          FROM korva_mat.cotacao_compra_material m GROUP BY 1) t,
       korva_mat.cotacao_compra c
 WHERE t.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor
   AND c.id_cotacao_compra = f.id_cotacao_compra
   AND c.ano_processo = 2026 AND c.numero_processo = 15
   AND f.valor_total IS NULL;
COMMIT;
