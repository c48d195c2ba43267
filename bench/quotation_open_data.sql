-- Load for the quotation window: three pending processes of company 1,
-- opened today, each item requested once and offered by every participant:
--   2026/870001   5 participants x   200 items
--   2026/870002  50 participants x 1,000 items (every tenth in dollars)
--   2026/870003  10 participants x   200 items (the item save)
-- The materials (880001..881000) and the suppliers past the demo's twenty
-- (880001..880030) are copies of demo rows with codes of their own.
SET client_min_messages = warning;
BEGIN;

INSERT INTO korva_mat.material (codigo_material, nome, codigo_familia, codigo_grupo, codigo_unidade_medida)
SELECT 880000 + g, 'MATERIAL DE CARGA ' || lpad(g::text, 4, '0'), m.codigo_familia, m.codigo_grupo,
       m.codigo_unidade_medida
  FROM korva_mat.material m, generate_series(1, 1000) g
 WHERE m.codigo_material = 1001;

INSERT INTO korva_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, nome_fantasia, tipo_pessoa,
       situacao)
SELECT 880000 + g, f.id_entidade, 'FORNECEDOR DE CARGA ' || g, 'CARGA ' || g, f.tipo_pessoa, 'A'
  FROM korva_mat.fornecedor f, generate_series(1, 30) g
 WHERE f.codigo_fornecedor = 101;

CREATE TEMP TABLE carga (numero numeric, participantes int, itens int);
INSERT INTO carga VALUES (870001, 5, 200), (870002, 50, 1000), (870003, 10, 200);

INSERT INTO korva_mat.processo_compra (ano_processo, numero_processo, data_abertura, descricao, situacao,
       codigo_usuario, codigo_empresa, sequencial_local_entrega, redespacho)
SELECT 2026, numero, current_date, 'CARGA ' || participantes || ' X ' || itens, 'D', 'ana_souza', 1, 1, 0
  FROM carga;
INSERT INTO korva_mat.cotacao_compra (ano_processo, numero_processo) SELECT 2026, numero FROM carga;

INSERT INTO korva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, tipo, forma, origem,
       data, codigo_material, quantidade, codigo_unidade_medida, previsao_entrega, prioridade, codigo_funcionario,
       codigo_almoxarifado, codigo_objeto_custo, codigo_objeto_custo_orcamento, codigo_empenho, aprovado,
       data_aprovacao, codigo_usuario, ano_processo, numero_processo)
SELECT 2026, (c.numero - 870000) * 10000000 + i, s.codigo_empresa, s.tipo, s.forma, s.origem, s.data,
       880000 + i, 10, m.codigo_unidade_medida, s.previsao_entrega, s.prioridade, s.codigo_funcionario,
       s.codigo_almoxarifado, s.codigo_objeto_custo, s.codigo_objeto_custo_orcamento, s.codigo_empenho, 'S',
       s.data_aprovacao, s.codigo_usuario, 2026, c.numero
  FROM carga c
 CROSS JOIN generate_series(1, c.itens) i
  JOIN korva_mat.solicitacao_compra s ON s.numero_solicitacao = 17
  JOIN korva_mat.material m ON m.codigo_material = 880000 + i;

INSERT INTO korva_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda,
       tipo_frete, prazo_entrega, encerrada, enviou_proposta, formato_envio, id_condicao_pagamento_compra)
SELECT k.id_cotacao_compra, CASE WHEN n <= 20 THEN 100 + n ELSE 880000 + n - 20 END, n,
       CASE WHEN n % 10 = 0 AND c.participantes = 50 THEN 2 ELSE 1 END, 'C', 10, 0, 1, 'I', 3
  FROM carga c
  JOIN korva_mat.cotacao_compra k ON k.ano_processo = 2026 AND k.numero_processo = c.numero
 CROSS JOIN generate_series(1, c.participantes) n;

ANALYZE korva_mat.material, korva_mat.fornecedor, korva_mat.processo_compra, korva_mat.cotacao_compra,
        korva_mat.cotacao_compra_fornecedor, korva_mat.solicitacao_compra;

INSERT INTO korva_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material, codigo_unidade_medida,
       quantidade, quantidade_compra, valor_unitario, tipo_imposto, valor_total, prazo_entrega, marca)
SELECT f.id_cotacao_compra_fornecedor, 880000 + i, m.codigo_unidade_medida, 10, 10, p.preco, 'V', p.preco * 10, 10,
       'MARCA ' || f.ordem
  FROM carga c
  JOIN korva_mat.cotacao_compra k ON k.ano_processo = 2026 AND k.numero_processo = c.numero
  JOIN korva_mat.cotacao_compra_fornecedor f ON f.id_cotacao_compra = k.id_cotacao_compra
 CROSS JOIN generate_series(1, c.itens) i
  JOIN korva_mat.material m ON m.codigo_material = 880000 + i
 CROSS JOIN LATERAL (SELECT round(1 + ((i * 7 + f.ordem * 13) % 1000) / 100.0, 5) AS preco) p;

UPDATE korva_mat.cotacao_compra_fornecedor f
   SET valor_total = t.itens
  FROM (SELECT m.id_cotacao_compra_fornecedor, sum(m.valor_total) AS itens
          FROM korva_mat.cotacao_compra_material m GROUP BY 1) t,
       korva_mat.cotacao_compra k
 WHERE t.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor
   AND k.id_cotacao_compra = f.id_cotacao_compra AND k.numero_processo IN (SELECT numero FROM carga);

ANALYZE korva_mat.cotacao_compra_material;
COMMIT;
